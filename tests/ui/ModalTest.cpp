/*
 * Opens the real Qt boxes of QtModal and checks what a player would see, hear and press. Opening a
 * box blocks until it is answered, so a test first queues an inspector through WhenModalOpens and
 * then makes the call. The inspector runs inside the box's own event loop, copies what it finds
 * into locals of the test and closes the box. Once the call has returned, the test compares those
 * locals.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <functional>
#include <vector>

#include "Japanese.h"
#include "Modal.h"
#include "Pictures.h"
#include "frm_Version.h"

namespace kelvadro {
namespace {

// Looks at the real box once it is open, then answers it.
void WhenModalOpens(std::function<void(QWidget&)> inspectAndClose) {
    // A zero timer fires at the next turn of an event loop, which here is the loop of the box. The
    // call must therefore come before the one that opens the box. Locals captured by reference
    // must outlive that second call.
    QTimer::singleShot(0, [inspectAndClose] {
        QWidget* box = QApplication::activeModalWidget();
        // A failed ASSERT_ leaves this lambda and not the test, and the inspector then never runs.
        // Tests notice this by locals that still hold their starting values.
        ASSERT_NE(box, nullptr);
        inspectAndClose(*box);
    });
}

// The carriage return of the game's text must reach the box as a newline: "1つ\r" is shown as
// "1つ\n". The flag is set after the last ASSERT_, so it also proves that the inspection got that
// far.
TEST(QtModal, MessageBoxHasTheGamesCaptionOkAloneAndNoIcon) {
    QWidget owner;
    QtModal modal(&owner);
    bool seen = false;
    WhenModalOpens([&seen](QWidget& widget) {
        // A cast to a reference throws std::bad_cast when the box is of another type, so no null
        // check is needed.
        auto& box = dynamic_cast<QMessageBox&>(widget);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("kelvadro"));
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        // The count is asserted because front() on an empty list is undefined.
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.standardButton(box.buttons().front()), QMessageBox::Ok);
        EXPECT_EQ(box.text(), QString::fromUtf8("1つ\nあきらめて"));
        seen = true;
        box.accept();
    });
    modal.Message("1つ\rあきらめて");
    EXPECT_TRUE(seen);
}

TEST(QtModal, NamePromptOffersTheStoredNameAndCancelGivesNothing) {
    QTranslator translator;
    // The toolkit's own texts must be Japanese before the prompt is built, or its Cancel button
    // would not read キャンセル.
    ASSERT_TRUE(LoadJapaneseToolkitTexts(translator));
    QWidget owner;
    QtModal modal(&owner);
    WhenModalOpens([](QWidget& widget) {
        auto& dialog = dynamic_cast<QInputDialog&>(widget);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("kelvadro"));
        EXPECT_EQ(dialog.labelText(), QString::fromUtf8("< 初級 >\n最高得点!\n\n名前"));
        EXPECT_EQ(dialog.textValue(), QString::fromUtf8("なし"));
        auto* label = dialog.findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        // The label is drawn with kanji, but its accessible name is the kana from SpokenText, so
        // the two are compared separately.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
                  SpokenText("< 初級 >\r最高得点!\r\r名前"));
        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(),
                  QString::fromUtf8("キャンセル"));
        // The answer differs from the offered なし, so the returned name can only come from the
        // field as edited.
        dialog.setTextValue(QString::fromUtf8("山田"));
        dialog.accept();
    });
    EXPECT_EQ(modal.AskName("< 初級 >\r最高得点!\r\r名前", "なし"),
              std::optional<std::string>("山田"));
    // A rejected prompt yields no value, although "x" was given as the name to offer.
    WhenModalOpens([](QWidget& widget) { dynamic_cast<QDialog&>(widget).reject(); });
    EXPECT_EQ(modal.AskName("prompt", "x"), std::nullopt);
    // Translators apply to the whole application, so this one is taken out before another test
    // opens a box.
    QCoreApplication::removeTranslator(&translator);
}

// Return went down before the box opened; what reaches the box of it, each event with its
// moment (ms, as the window system stamps it) and its repeat mark.
struct KeyEventStep {
    QEvent::Type type;
    // A release and a press of equal moment are one repeat of a held key; a press with a later
    // moment than the release is a new one.
    quint64 moment;
    bool markedAsRepeat;
};

// The X server repeats a held key as a release and a press of the same moment; the toolkit marks
// them as repeats only when it finds the press queued behind the release in time.
TEST(QtModal, AKeyHeldWhenTheBoxOpenedClosesItOnlyWhenPressedAfresh) {
    // In the unmarked case the pairs 900/900 and 940/940 differ from real presses by their equal
    // moments alone, and the box must stay open. In the last case 400 ms lie between release and
    // press, so that press closes it.
    const struct {
        const char* name;
        std::vector<KeyEventStep> steps;
        bool closes;
    } cases[] = {
        {"marked repeats", {{QEvent::KeyRelease, 900, true}, {QEvent::KeyPress, 900, true}}, false},
        {"unmarked repeats",
         {{QEvent::KeyRelease, 900, false},
          {QEvent::KeyPress, 900, false},
          {QEvent::KeyRelease, 940, false},
          {QEvent::KeyPress, 940, false}},
         false},
        {"pressed again after its release",
         {{QEvent::KeyRelease, 900, false}, {QEvent::KeyPress, 1300, false}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        QtModal modal(&owner);
        bool closed = false;
        WhenModalOpens([&](QWidget& box) {
            for (const KeyEventStep& step : c.steps) {
                QKeyEvent key(step.type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                              step.markedAsRepeat);
                // A key event built by hand has the timestamp 0. Without this line a fresh press
                // would carry the same moment as its release and look like a repeat.
                key.setTimestamp(step.moment);
                // Keys go to the widget with the focus, as typed ones do; the box takes them
                // itself when nothing has the focus.
                QApplication::sendEvent(QApplication::focusWidget() != nullptr
                                            ? static_cast<QObject*>(QApplication::focusWidget())
                                            : &box,
                                        &key);
            }
            // Read before the reject below, which hides the box too. That reject is needed because
            // Message would otherwise never return.
            closed = !box.isVisible();
            if (!closed) {
                dynamic_cast<QDialog&>(box).reject();
            }
        });
        modal.Message("x");
        EXPECT_EQ(closed, c.closes);
    }
}

TEST(QtModal, EveryBoxIsWideEnoughForItsCaption) {
    QWidget owner;
    QtModal modal(&owner);
    const struct {
        const char* name;
        std::function<void()> open;
    } boxes[] = {
        {"message", [&modal] { modal.Message("あきらめました...."); }},
        {"table", [&modal] { modal.Table("1", "1"); }},
        {"name prompt", [&modal] { modal.AskName("名前", ""); }},
    };
    for (const auto& box : boxes) {
        // Both start at 0 for each box. If the inspector did not run, 0 >= 0 would still hold, so
        // the check that the needed width is above 0 catches it.
        int width = 0;
        int needed = 0;
        WhenModalOpens([&](QWidget& widget) {
            width = widget.width();
            needed = CaptionWidth(widget);
            dynamic_cast<QDialog&>(widget).accept();
        });
        box.open();
        EXPECT_GT(needed, 0) << box.name;
        EXPECT_GE(width, needed) << box.name;
    }
}

// A compositor that cannot be told where a window goes places a transient over its parent, so
// every box and the popup name the game's window as theirs.
TEST(QtModal, EveryBoxAndThePopupAreTransientsOfTheGameWindow) {
    QWidget owner;
    // A widget has no window handle until its native window is created, and showing it does that.
    owner.show();
    ASSERT_NE(owner.windowHandle(), nullptr);
    QtModal modal(&owner);
    frm_Version version(15.0, WindowIcon(), &owner);
    const struct {
        const char* name;
        std::function<void()> open;
    } boxes[] = {
        {"message", [&modal] { modal.Message("あきらめました...."); }},
        {"table", [&modal] { modal.Table("1", "1"); }},
        {"name prompt", [&modal] { modal.AskName("名前", ""); }},
        {"version dialog", [&modal, &version] { modal.RunDialog(version); }},
    };
    for (const auto& box : boxes) {
        // Stays null when a box has no transient parent or was not inspected, and then differs
        // from the owner's handle. The pointer is still valid after the box is gone, as the
        // expected window belongs to the owner.
        const QWindow* parent = nullptr;
        WhenModalOpens([&parent](QWidget& widget) {
            parent = widget.windowHandle()->transientParent();
            dynamic_cast<QDialog&>(widget).accept();
        });
        box.open();
        EXPECT_EQ(parent, owner.windowHandle()) << box.name;
    }
    QMenu popup(&owner);
    popup.addAction(QStringLiteral("つづける"));
    const QWindow* popupParent = nullptr;
    // A menu is a popup and not a modal widget, so WhenModalOpens would not find it. Closing it
    // lets the Popup call return.
    QTimer::singleShot(0, [&popupParent] {
        QWidget* shown = QApplication::activePopupWidget();
        ASSERT_NE(shown, nullptr);
        popupParent = shown->windowHandle()->transientParent();
        shown->close();
    });
    modal.Popup(popup, owner.mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(popupParent, owner.windowHandle());
}

TEST(QtModal, ABoxWiderThanItsCaptionShowsEveryLineWhole) {
    QWidget owner;
    QtModal modal(&owner);
    int labelWidth = 0;
    int textWidth = 0;
    WhenModalOpens([&](QWidget& widget) {
        // This is the object name Qt gives the text label of a QMessageBox.
        const auto* label = widget.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        labelWidth = label->width();
        // The size hint is the width the label asks for; a narrower label could not show its text
        // as laid out.
        textWidth = label->sizeHint().width();
        dynamic_cast<QDialog&>(widget).accept();
    });
    modal.Message(
        "ブロック以外のブロックをすべて消すとクリアです。\r\r残り時間がスコアになります。");
    EXPECT_GT(textWidth, 0);
    EXPECT_GE(labelWidth, textWidth);
}

TEST(QtModal, TableShowsItsColumnsAndIsReadAsSpoken) {
    QWidget owner;
    QtModal modal(&owner);
    QString shown;
    QString read;
    WhenModalOpens([&](QWidget& widget) {
        const auto* label = widget.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        shown = label->text();
        // The accessibility query takes a non-const object, hence the cast; the label is only
        // read.
        read = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label))
                   ->text(QAccessible::Name);
        dynamic_cast<QDialog&>(widget).accept();
    });
    modal.Table("初級 :    点\r\n中級 :  37点", "初級 : きろく なし\r\n中級 : 37点");
    // Each \r\n becomes a single newline, while the padding that lines up the columns stays.
    EXPECT_EQ(shown, QStringLiteral("初級 :    点\n中級 :  37点"));
    // What is read comes from the second argument, turned into kana: 37点 becomes 37てん, with the
    // digits kept.
    EXPECT_EQ(read, QStringLiteral("しょきゅう : きろく なし\nちゅうきゅう : 37てん"));
}

// Besides kanji, SpokenText changes line ends and word gaps: \r becomes \n, and がでました gains a
// space after が. Text already in kana passes through unchanged.
TEST(QtModal, BoxesAreReadInKana) {
    EXPECT_EQ(SpokenText("時間切れです！"), QStringLiteral("じかんぎれです！"));
    EXPECT_EQ(
        SpokenText("< 上級 >\r最高得点がでました!\r\r名前をどーぞっ"),
        QStringLiteral("< じょうきゅう >\nさいこうとくてんが でました!\n\nなまえを どーぞっ"));
    EXPECT_EQ(SpokenText("あきらめました...."), QStringLiteral("あきらめました...."));
}

}  // namespace
}  // namespace kelvadro
