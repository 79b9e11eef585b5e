#include "Modal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QSet>
#include <QStyle>
#include <algorithm>

#include "Fonts.h"
#include "Texts.h"

namespace kelvadro {

QString DisplayText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString SpokenText(const std::string& shown) {
    QString spoken = DisplayText(shown);
    for (const auto& [written, read] : texts::kReadings) {
        spoken.replace(QString::fromUtf8(written), QString::fromUtf8(read));
    }
    return spoken;
}

int CaptionWidth(const QWidget& box) {
    // Title bars mostly write their caption in bold; the buttons are about as wide as the bar
    // is high.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const int square = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int usual = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 4 * square;
    if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) {
        return usual;
    }
    // On a Wayland desktop the toolkit may draw the title bar itself: it centres the caption,
    // in a 14-pixel face, across the whole bar and cuts it at its three buttons on the right
    // (weston showed "kelvadrc"), so the buttons' room is kept on both sides.
    QFont decoration = box.font();
    decoration.setPixelSize(14);
    constexpr int kButtonsRoom = 8 + 3 * 18 + 3 * 5;
    return std::max(
        usual, QFontMetrics(decoration).horizontalAdvance(box.windowTitle()) + 2 * kButtonsRoom);
}

namespace {

// A message box sets its own width from its text when it opens; its text's least width is what
// makes it wider.
void FitCaption(QMessageBox& box) {
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QMargins margins = box.layout()->contentsMargins();
        const int needed = CaptionWidth(box) - margins.left() - margins.right();
        // A least width replaces the width the text asks for, so only a text narrower than
        // the caption gets one; a wider text keeps sizing its box.
        if (needed > label->sizeHint().width()) {
            label->setMinimumWidth(needed);
        }
    }
}

// A key already down when a box opens reaches it only as auto-repeats, which the box drops: a
// Return held on the winning move would otherwise close the congratulation, accept the name
// prompt with the name it offers and close the table. A key pressed while the box is open
// repeats as usual. The X server repeats a key as a release and a press of the same moment,
// which the toolkit marks as a repeat only when it finds the press already queued behind the
// release: a press at the moment of the last release of its key is a repeat whatever its mark,
// and a release of a key the box never saw pressed is nothing to the box.
class FreshKeysOnly : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
            type != QEvent::ShortcutOverride) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool repeat = key->isAutoRepeat() || IsRepeatPair(*key);
        const bool pressedHere = pressedHere_.contains(key->key());
        if (type == QEvent::KeyRelease) {
            if (!key->isAutoRepeat() && key->timestamp() != 0) {
                releasedAt_.insert(key->key(), key->timestamp());
            }
            return !pressedHere;
        }
        if (!repeat && type == QEvent::KeyPress) {
            pressedHere_.insert(key->key());
            return false;
        }
        return repeat && !pressedHere;
    }

  private:
    // Events a program sends itself carry no moment (0); the server's always do.
    [[nodiscard]] bool IsRepeatPair(const QKeyEvent& key) const {
        const auto released = releasedAt_.constFind(key.key());
        return key.timestamp() != 0 && released != releasedAt_.constEnd() &&
               *released == key.timestamp();
    }

    QSet<int> pressedHere_;
    QHash<int, quint64> releasedAt_;
};

// Every box runs here. When it closes, the window it belongs to gets the keyboard back, as a
// window manager would give it: without one the toolkit is left with no focus window, and keys
// reach nothing until a mouse press.
int RunBox(QDialog& box) {
    FreshKeysOnly freshKeys;
    QCoreApplication::instance()->installEventFilter(&freshKeys);
    const int result = box.exec();
    QCoreApplication::instance()->removeEventFilter(&freshKeys);
    QWidget* owner = box.parentWidget() != nullptr ? box.parentWidget()->window() : nullptr;
    if (owner != nullptr && owner->isVisible() && QGuiApplication::focusWindow() == nullptr) {
        owner->activateWindow();
    }
    return result;
}

}  // namespace

void QtModal::Message(const std::string& text) { SpokenMessage(text, text); }

void QtModal::SpokenMessage(const std::string& text, const std::string& spoken) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(texts::kBoxCaption), DisplayText(text),
                    QMessageBox::Ok, parent_);
    box.setAccessibleName(QString::fromUtf8(texts::kSpokenName));
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setAccessibleName(SpokenText(spoken));
    }
    FitCaption(box);
    RunBox(box);
}

void QtModal::Table(const std::string& text, const std::string& spoken) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(texts::kBoxCaption), DisplayText(text),
                    QMessageBox::Ok, parent_);
    box.setAccessibleName(QString::fromUtf8(texts::kSpokenName));
    // A fixed-pitch Japanese face: a full-width character takes two places, a digit or a space one.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setFont(QFont(QString::fromUtf8(fonts::kTable)));
        label->setAccessibleName(SpokenText(spoken));
    }
    FitCaption(box);
    RunBox(box);
}

std::optional<std::string> QtModal::AskName(const std::string& prompt,
                                            const std::string& defaultName) {
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(QString::fromUtf8(texts::kBoxCaption));
    dialog.setAccessibleName(QString::fromUtf8(texts::kSpokenName));
    dialog.setLabelText(DisplayText(prompt));
    dialog.setTextValue(QString::fromStdString(defaultName));
    dialog.setMinimumWidth(CaptionWidth(dialog));
    // The field is read by the label that names it.
    if (auto* label = dialog.findChild<QLabel*>()) {
        label->setAccessibleName(SpokenText(prompt));
    }
    if (RunBox(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue().toStdString();
}

void QtModal::RunDialog(QDialog& dialog) { RunBox(dialog); }

void QtModal::Popup(QMenu& menu, QPoint at) { menu.exec(at); }

}  // namespace kelvadro
