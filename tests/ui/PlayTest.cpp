/*
 * Plays short games through the window and checks what each press or tick leaves in the state, the
 * time label, the timers, the menus and the recorded messages. PlayOn starts a game and swaps in a
 * known board, in which 0 is the empty cell and 1 a block. Press then plays one cell, and
 * ClockTick is called by hand, so no test waits for real seconds. Answers for the popup and the
 * name box must be in log_ before the press that asks for them.
 */
#include <QPalette>
#include <QTest>

#include "TableRows.h"
#include "WindowFixture.h"

namespace kelvadro::test {
namespace {

using test_support::PrintTo;

const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

QColor TextColour(const QLabel& label) { return label.palette().color(QPalette::WindowText); }

class PlayTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Window() builds the window on its first call, so a test here that writes the settings
        // file or sets realBoxes_ in its body comes too late. The empty function takes the pauses
        // out of the refill after a cleared board.
        Window().SetPacingWait([] {});
    }
    std::int16_t CellAt(int col, int row) { return Window().state().Cell(col, row); }
    QString Label() { return dtime().text(); }
};

// Goes through Qt's mouse events, unlike Press, so it also covers the mapping from pixels to
// cells. The x of 3 * 32 + 31 = 127 is the last pixel that belongs to column 3.
TEST_F(PlayTest, MousePressesOnTheBoardReachThePlayAndThePopup) {
    frmMain& window = Window();
    window.show();
    PlayOn({"22333", "33444", "44555", "55222", "33440"});
    // The last pixel column and the first pixel row of cell (3, 4), beside the empty cell.
    QTest::mousePress(&Picbase(), Qt::LeftButton, Qt::NoModifier, QPoint(3 * 32 + 31, 4 * 32));
    EXPECT_EQ(CellAt(4, 4), 4);
    EXPECT_EQ(CellAt(3, 4), 0);
    EXPECT_TRUE(Timer1().isActive());

    QTest::mousePress(&Picbase(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(log_.popups.size(), 1U);
    EXPECT_FALSE(Picbase().isVisibleTo(&Inner()));
    EXPECT_EQ(CellAt(0, 0), 2);  // the right press played nothing
}

TEST_F(PlayTest, NoPlayWhileNoGameRuns) {
    frmMain& window = Window();
    Press(0, 0);
    EXPECT_EQ(window.state().clockStarted, 0);
    EXPECT_FALSE(Timer1().isActive());
    // The 2 at (0, 0) has an equal neighbour and the empty cell below it, so in a running game the
    // press would change the board.
    PlayOn({"22111", "01111", "11111", "11111", "11113"});
    window.GiveUp();
    Press(0, 0);
    EXPECT_EQ(CellAt(0, 0), 2);
    EXPECT_FALSE(Timer1().isActive());
}

struct FirstPressRow {
    const char* name;
    int col, row;
};

class FirstPressTest : public PlayTest, public ::testing::WithParamInterface<FirstPressRow> {};

TEST_P(FirstPressTest, StartsTheClockWhateverItHits) {
    // None of the pressed cells can move or be erased: (0, 1) is empty, (4, 4) is a block and the
    // 3 at (4, 0) stands alone.
    PlayOn({"22113", "01111", "11111", "11111", "11111"});
    Press(GetParam().col, GetParam().row);
    EXPECT_EQ(Window().state().clockStarted, 1);
    EXPECT_TRUE(Timer1().isActive());
    EXPECT_EQ(Timer1().interval(), 1000);
    EXPECT_EQ(Label(), QStringLiteral("0030"));
}

INSTANTIATE_TEST_SUITE_P(PlayTest, FirstPressTest,
                         ::testing::Values(FirstPressRow{"TheEmptyCell", 0, 1},
                                           FirstPressRow{"ABlock", 4, 4},
                                           FirstPressRow{"ALonePiece", 4, 0}),
                         test_support::RowName());

TEST_F(PlayTest, SlideBeatsEraseAndAddsNoTime) {
    // The 2 at (0, 0) could be erased with the 2 at (1, 0) or slide down to (0, 1). The 2 left at
    // (1, 0) shows that only the slide ran.
    PlayOn({"22111", "01111", "11111", "11111", "11133"});
    Press(0, 0, Qt::MiddleButton);  // a middle press plays like a left one
    EXPECT_EQ(CellAt(0, 1), 2);
    EXPECT_EQ(CellAt(0, 0), 0);
    EXPECT_EQ(CellAt(1, 0), 2);
    EXPECT_EQ(Label(), QStringLiteral("0030"));
    EXPECT_TRUE(Window().state().playing);
}

TEST_F(PlayTest, EraseAddsTheBonusToTheLabelAndKeepsItsColour) {
    PlayOn({"22222", "22111", "30111", "31111", "11133"});
    GameState& state = Window().state();
    Press(0, 2);  // starts the clock with a slide into the empty cell
    ASSERT_EQ(CellAt(1, 2), 3);
    // One tick takes 6 to 5, which is shown in red. The erase then gives 5 + 14 = 19, and the next
    // tick paints 18 white: the tick picks the colour, not the erase.
    state.timeLeft = 6;
    Window().ClockTick();
    ASSERT_EQ(TextColour(dtime()), kRed);
    Press(0, 0);  // a 7-cell group: 14 seconds
    EXPECT_EQ(state.timeLeft, 19);
    EXPECT_EQ(Label(), QStringLiteral("0019"));
    EXPECT_EQ(TextColour(dtime()), kRed);  // until the next tick
    Window().ClockTick();
    EXPECT_EQ(TextColour(dtime()), kWhite);
    EXPECT_TRUE(state.playing);
}

TEST_F(PlayTest, LabelColourAfterATick) {
    const struct {
        std::int16_t after;
        QColor colour;
    } cases[] = {{11, kWhite}, {10, kWhite}, {9, kYellow}, {6, kYellow}, {5, kRed}, {1, kRed}};
    PlayOn({"22222", "22111", "30111", "31111", "11133"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        // The tick takes a second off before it picks the colour, so the start value is one
        // higher. The cases pin both edges: 10 white and 9 yellow, 6 yellow and 5 red.
        Window().state().timeLeft = static_cast<std::int16_t>(c.after + 1);
        Window().ClockTick();
        EXPECT_EQ(Label(), QString::fromStdString(FormatTime(c.after)));
        EXPECT_EQ(TextColour(dtime()), c.colour);
    }
    EXPECT_TRUE(log_.messages.empty());
}

TEST_F(PlayTest, TimeUpEndsInTheMenuBarIdleState) {
    PlayOn({"22111", "01111", "11111", "11111", "11133"});
    frmMain& window = Window();
    // Pressing a block starts the clock and leaves the board as laid out; the 30 ticks below then
    // use up the 30 seconds.
    Press(2, 2);
    for (int second = 0; second < 30; ++second) {
        window.ClockTick();
    }
    ASSERT_EQ(log_.messages, std::vector<std::string>{"時間切れです！"});
    EXPECT_EQ(Label(), QStringLiteral("0000"));
    EXPECT_EQ(TextColour(dtime()), kRed);
    EXPECT_FALSE(Timer1().isActive());
    EXPECT_FALSE(window.state().playing);
    EXPECT_TRUE(window.menus().mnew->isEnabled());
    EXPECT_FALSE(window.menus().gup->isEnabled());
    EXPECT_TRUE(window.menus().mgiveup->isVisible());
    EXPECT_FALSE(window.menus().pnew->isVisible());
    EXPECT_TRUE(purupuruKickTimer().isActive());  // pieces go on wobbling
    window.ClockTick();
    EXPECT_EQ(window.state().timeLeft, 0);
    // The popup's give-up after a time-up is the whole give-up.
    log_.popupChoices = {QString::fromUtf8("あきらめる")};
    Press(0, 0, Qt::RightButton);
    EXPECT_EQ(log_.messages.back(), "あきらめました....");
    EXPECT_EQ(Label(), QStringLiteral("****"));
    EXPECT_TRUE(window.menus().pnew->isVisible());
    EXPECT_FALSE(window.menus().mgiveup->isVisible());
}

TEST_F(PlayTest, GiveUpBeforeTheFirstPress) {
    PlayOn({"22111", "01111", "11111", "11111", "11133"});
    Window().menus().gup->trigger();
    EXPECT_EQ(log_.messages, std::vector<std::string>{"あきらめました...."});
    EXPECT_EQ(Label(), QStringLiteral("****"));
    EXPECT_FALSE(Window().state().playing);
    EXPECT_TRUE(Window().menus().mnew->isEnabled());
    EXPECT_TRUE(purupuruKickTimer().isActive());
}

TEST_F(PlayTest, ALonePieceLeftEndsTheGameWithTheBonusAdded) {
    // Erasing the top pair gives 30 + 2 = 32 seconds and leaves the 2 at (0, 4) without a partner.
    PlayOn({"22311", "31111", "11111", "11111", "20111"});
    Press(0, 0);
    EXPECT_EQ(Window().state().timeLeft, 32);
    EXPECT_EQ(Label(), QStringLiteral("****"));
    ASSERT_EQ(log_.messages.size(), 1U);
    EXPECT_EQ(log_.messages[0], "1つしかないｷｬﾗｸﾀがあります\rあきらめてください...........");
    EXPECT_FALSE(Window().state().playing);
    EXPECT_FALSE(Timer1().isActive());
    EXPECT_TRUE(Window().menus().pnew->isVisible());
    EXPECT_TRUE(purupuruKickTimer().isActive());
}

TEST_F(PlayTest, ClearingTheBoardScoresTheTimeWithTheLastBonus) {
    PlayOn({"22111", "11111", "11111", "11111", "11110"});
    log_.names = {std::string("ABC")};
    Press(0, 0);
    EXPECT_EQ(Label(), QStringLiteral("0032"));
    ASSERT_EQ(log_.messages.size(), 2U);
    EXPECT_EQ(log_.messages[0], "おめでとーございます");
    // The length counts UTF-8 bytes: three Japanese characters of 3 bytes each and 12 single-byte
    // characters make 21.
    EXPECT_EQ(log_.messages[1].substr(0, 21), "初級 :  32点   ABC");
    EXPECT_FALSE(Window().state().playing);
    EXPECT_FALSE(Timer1().isActive());
    EXPECT_FALSE(purupuruKickTimer().isActive());
    EXPECT_TRUE(Window().menus().mnew->isEnabled());
    EXPECT_NE(IniText().find("Score0=32\r\nName0=ABC\r\n"), std::string::npos);
    // The refilled board takes no play presses.
    const auto board = Window().state().board;
    Press(1, 1);
    EXPECT_EQ(Window().state().board, board);
}

}  // namespace
}  // namespace kelvadro::test
