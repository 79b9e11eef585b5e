/*
 * Checks the slow clock from the key press to the saved file: which timing a game runs on, what is
 * announced, and which records it writes. The fixture shows an active window and collects the
 * names of focused objects in one static list, which tests empty by calling Heard. Games are
 * played by real key events on a rigged board, and ticks are given by hand so that the scores are
 * exact.
 */
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "Texts.h"
#include "WindowFixture.h"

namespace kelvadro::test {
namespace {

// The accessibility listener is a plain function and can capture nothing, so it shares this static
// list with the fixture. The list outlives a test, which is why SetUp clears it.
QStringList& said() {
    static QStringList texts;
    return texts;
}

// Other events are dropped. The name is taken at the moment of the focus event, so later changes
// do not alter what was recorded.
void Listen(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) {
        said() << event->accessibleInterface()->text(QAccessible::Name);
    }
}

::testing::AssertionResult Begins(const std::string& text, const std::string& start) {
    if (text.starts_with(start)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "\"" << text << "\" does not begin with \"" << start << "\"";
}

// The window shown and active, so keys go where the focus is; the board's speech to a listener.
class TimingTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // An empty wait lets the celebration run through without real delays.
        Window().SetPacingWait([] {});
        Picbase().SetAccessibleListener(&Listen);
        Window().show();
        QApplication::setActiveWindow(&Window());
        // Keys reach the board only in an active window, and activation is asynchronous. Showing
        // and activating may produce speech of their own, so the list is cleared after this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        said().clear();
    }

    // Two slides and two erases win it with 34 seconds left, the first key starting the clock.
    void DealTheWinnableBoard() {
        PlayOn({"33111", "02111", "21111", "11111", "11111"});
        Picbase().NewBoard();
        // Delivers what dealing the board has queued, so that its speech is dropped here and not
        // heard by the test.
        QCoreApplication::processEvents();
        said().clear();
    }
    void Type(std::initializer_list<Qt::Key> keys) {
        for (const Qt::Key key : keys) {
            // Sent to the window and not to a widget, so the toolkit itself picks the receiver by
            // focus.
            QTest::keyClick(Window().windowHandle(), key);
        }
        QCoreApplication::processEvents();
    }
    // Stops one erase short of winning, so that the clock is running and can be examined;
    // LastErase then ends the game.
    void Win() { Type({Qt::Key_Down, Qt::Key_Space, Qt::Key_Up, Qt::Key_Right, Qt::Key_Space}); }
    void LastErase() { Type({Qt::Key_Up, Qt::Key_Space}); }
    // What the board said since the last call.
    static QStringList Heard() { return std::exchange(said(), {}); }
    bool SlowChosen() { return Window().menus().mslow->isChecked(); }
};

TEST_F(TimingTest, TheClockTakesTheTimingChosenWhenItStartsAndKeepsItToTheEnd) {
    frmMain& window = Window();
    DealTheWinnableBoard();
    Type({Qt::Key_T});  // before the first play: this game is slow
    EXPECT_TRUE(SlowChosen());
    EXPECT_EQ(Heard(), QStringList{"ゆっくりモード オン"});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kelvadro ゆっくりモード"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->text(QAccessible::Name),
              QStringLiteral("ケルバドロ ゆっくりモード"));
    // The choice is saved as soon as it is made, before any record exists.
    EXPECT_EQ(IniText(), "[SlowClock]\r\nOn=1\r\n");

    Win();
    ASSERT_TRUE(Timer1().isActive());
    // Ten times the standard interval of 1000 ms.
    EXPECT_EQ(Timer1().interval(), 10000);
    window.ClockTick();  // one tick, ten real seconds: one second of the game's clock
    EXPECT_EQ(dtime().text(), QStringLiteral("0031"));

    // Drops what was said during play, so the next check sees the announcement of the switch
    // alone.
    Heard();
    Type({Qt::Key_T});  // while the slow clock runs: the standard one from the next game
    EXPECT_FALSE(SlowChosen());
    EXPECT_EQ(Heard(), QStringList{"ゆっくりモード オフ、つぎの ゲームから"});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kelvadro (つぎの ゲームから)"));
    EXPECT_EQ(Timer1().interval(), 10000);

    log_.names = {"ゆう"};
    LastErase();
    ASSERT_FALSE(window.state().playing);
    EXPECT_EQ(log_.prompts, std::vector<std::string>{RecordPromptText(0)});
    // The display stood at 31 after the one tick and the last erase brings it to 33. The slow
    // table is told apart by its heading line.
    EXPECT_TRUE(Begins(log_.messages.back(), "ゆっくりモード\r\n初級 :  33点"));
    // On=0 comes from the switch made during play, yet the score goes to the slow section, because
    // the game kept the timing it started with. The name is stored in Shift-JIS, two bytes for
    // each kana.
    EXPECT_EQ(IniText(),
              "[SlowClock]\r\nOn=0\r\nScore0=33\r\nName0=\x82\xe4\x82\xa4\r\nScore1=\r\n"
              "Name1=\r\nScore2=\r\nName2=\r\n");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kelvadro"));

    // The next game is standard, and so are its clock and its records.
    const std::string slowKeys = IniText();
    DealTheWinnableBoard();
    Win();
    EXPECT_EQ(Timer1().interval(), 1000);
    log_.names = {"ABC"};
    LastErase();
    // No tick was given in this game, so it scores 34 where the slow one scored 33.
    EXPECT_TRUE(Begins(log_.messages.back(), "初級 :  34点"));
    // The standard records get their own section after the slow one, whose text must stay as it
    // was.
    EXPECT_EQ(IniText(), slowKeys +
                             "[Hiscore]\r\nScore0=34\r\nName0=ABC\r\nScore1=\r\nName1=\r\n"
                             "Score2=\r\nName2=\r\n");
}

TEST_F(TimingTest, SwitchedByTheMenuAndOnTheTitleScreenAndRestoredAtStartUp) {
    frmMain& window = Window();
    ASSERT_TRUE(Picbase().isHidden());  // the title screen
    Type({Qt::Key_T});
    EXPECT_TRUE(SlowChosen());
    // With no clock running the switch takes effect at once, so the announcement lacks the words
    // about the next game.
    EXPECT_EQ(Heard(), QStringList{"ゆっくりモード オン"});

    QAction& item = *window.menus().mslow;
    EXPECT_EQ(item.text(), QStringLiteral("ゆっくりモード(&L)"));
    EXPECT_EQ(item.parent(), &Control<QMenu>("mmenu"));
    item.trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(SlowChosen());
    EXPECT_EQ(Heard(), QStringList{"ゆっくりモード オフ"});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kelvadro"));

    window.NewGame();  // the item stays on offer through the game's command states
    EXPECT_TRUE(item.isEnabled());
    EXPECT_TRUE(item.isVisible());
    item.trigger();
    EXPECT_EQ(IniText(), "[SlowClock]\r\nOn=1\r\n");

    // The old window is destroyed, and the next use of Window() starts a new one that must find
    // On=1 in the file. The references window and item are invalid from here on.
    window_.reset();
    EXPECT_TRUE(SlowChosen());
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Kelvadro ゆっくりモード"));
}

TEST_F(TimingTest, TheTableCommandsWorkOnTheChosenTimingsRecords) {
    const std::string file = "[Hiscore]\r\nScore0=40\r\nName0=A\r\n[SlowClock]\r\nScore1=90\r\n";
    // SetUp has already opened the window, so these records show up only because the table command
    // reads the file when it is called.
    WriteIni(file);
    frmMain& window = Window();
    window.ShowHiscoreTable();
    EXPECT_TRUE(Begins(log_.messages.back(), "初級 :  40点"));

    window.SwitchTiming();
    window.ShowHiscoreTable();
    const std::string slowTable = log_.messages.back();
    // Cutting at the third row compares the heading and two rows. A missing score and name appear
    // as spaces, and 90 is padded to three columns.
    EXPECT_EQ(slowTable.substr(0, slowTable.find("\r\n上級")),
              "ゆっくりモード\r\n初級 :    点   " + std::string(23, ' ') + "\r\n中級 :  90点   " +
                  std::string(23, ' '));

    // Clearing empties Score1 in place, within the section of the chosen timing.
    window.ClearHiscoreTable();
    EXPECT_TRUE(
        Begins(IniText(), "[Hiscore]\r\nScore0=40\r\nName0=A\r\n[SlowClock]\r\nScore1=\r\n"))
        << "the standard records stay";
    window.SwitchTiming();
    window.ShowHiscoreTable();
    EXPECT_TRUE(Begins(log_.messages.back(), "初級 :  40点"));
}

}  // namespace
}  // namespace kelvadro::test
