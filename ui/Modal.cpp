#include "Modal.h"

#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>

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
    return QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 4 * square;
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

}  // namespace

void QtModal::Message(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(texts::kBoxCaption), DisplayText(text),
                    QMessageBox::Ok, parent_);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setAccessibleName(SpokenText(text));
    }
    FitCaption(box);
    box.exec();
}

void QtModal::Table(const std::string& text, const std::string& spoken) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(texts::kBoxCaption), DisplayText(text),
                    QMessageBox::Ok, parent_);
    // A fixed-pitch Japanese face: a full-width character takes two places, a digit or a space one.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setFont(QFont(QString::fromUtf8(fonts::kTable)));
        label->setAccessibleName(SpokenText(spoken));
    }
    FitCaption(box);
    box.exec();
}

std::optional<std::string> QtModal::AskName(const std::string& prompt,
                                            const std::string& defaultName) {
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(QString::fromUtf8(texts::kBoxCaption));
    dialog.setLabelText(DisplayText(prompt));
    dialog.setTextValue(QString::fromStdString(defaultName));
    dialog.setMinimumWidth(CaptionWidth(dialog));
    // The prompt is read as the name of the field it labels.
    if (auto* field = dialog.findChild<QLineEdit*>()) {
        field->setAccessibleName(SpokenText(prompt));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue().toStdString();
}

void QtModal::RunDialog(QDialog& dialog) { dialog.exec(); }

void QtModal::Popup(QMenu& menu, QPoint at) { menu.exec(at); }

}  // namespace kelvadro
