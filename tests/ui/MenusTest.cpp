/*
 * Checks which menu items are enabled, visible or checked in each state of the game, and what the
 * commands behind them do. The tests run the window's operations or trigger menu actions directly,
 * then compare flags, widget visibility, logged boxes and the text of the settings file. Popup
 * choices are queued in the log before the right press that opens the popup. Quitting is counted,
 * except in one test that lets it end a child process.
 */
#include <QMenu>
#include <functional>

#include "WindowFixture.h"

namespace kelvadro::test {
namespace {

// The order of the fields matters, because Read and the expected rows fill them by position. The
// first five say whether an item is enabled, the last three whether a popup item is visible.
struct Flags {
    bool mnew, gup, xy, mhiscore, mhelp, mgiveup, mcontinue, pnew;
};

Flags Read(const Menus& m) {
    return {m.mnew->isEnabled(),
            m.gup->isEnabled(),
            m.xy->menuAction()->isEnabled(),
            m.mhiscore->menuAction()->isEnabled(),
            m.mhelp->menuAction()->isEnabled(),
            m.mgiveup->isVisible(),
            m.mcontinue->isVisible(),
            m.pnew->isVisible()};
}

// Compared field by field, so a failure names the item that is wrong.
void ExpectFlags(const Menus& m, const Flags& want) {
    const Flags got = Read(m);
    EXPECT_EQ(got.mnew, want.mnew);
    EXPECT_EQ(got.gup, want.gup);
    EXPECT_EQ(got.xy, want.xy);
    EXPECT_EQ(got.mhiscore, want.mhiscore);
    EXPECT_EQ(got.mhelp, want.mhelp);
    EXPECT_EQ(got.mgiveup, want.mgiveup);
    EXPECT_EQ(got.mcontinue, want.mcontinue);
    EXPECT_EQ(got.pnew, want.pnew);
}

TEST_F(WindowTest, StartUpFlagsOfTheMenus) {
    Menus& m = Window().menus();
    // Before the first game the popup's give-up, continue and start items are all visible, a mix
    // that neither the playing state nor the state after a give-up has.
    ExpectFlags(m, {true, false, true, true, true, true, true, true});
    EXPECT_FALSE(m.mtime->menuAction()->isVisible());
    EXPECT_FALSE(m.mnewgame->isVisible());
    EXPECT_TRUE(m.itime[3]->isChecked());
    EXPECT_TRUE(m.bonus[3]->isChecked());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(m.itime[static_cast<std::size_t>(i)]->isChecked());
        EXPECT_FALSE(m.bonus[static_cast<std::size_t>(i)]->isChecked());
    }
    // No settings file: the 5 x 5 size.
    EXPECT_TRUE(m.xyz[0]->isChecked());
    EXPECT_FALSE(m.xyz[1]->isChecked());
    EXPECT_FALSE(m.xyz[2]->isChecked());
}

// Each of the window's operations enters its state, and a state writes only its own column: the
// start's two steps around its deal end in the whole playing state.
TEST_F(WindowTest, EachOperationEntersItsCommandState) {
    frmMain& window = Window();
    const Flags playing = {false, true, false, false, false, true, true, false};
    const struct {
        const char* name;
        std::function<void()> operation;
        Flags want;
    } cases[] = {
        {"start", [&] { window.NewGame(); }, playing},
        {"give-up", [&] { window.GiveUp(); }, {true, false, true, true, true, false, false, true}},
        {"start from idle", [&] { window.NewGame(); }, playing},
        // The menu-bar idle state leaves the popup as the playing state left it.
        {"time-up",
         [&] {
             // One unit of time is left, so a single tick ends the game.
             window.state().timeLeft = 1;
             window.ClockTick();
         },
         {true, false, true, true, true, true, true, false}},
    };
    // The rows build on one another and must keep their order: the give-up ends the game of the
    // first row, and the time-up needs the one started in the third.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.operation();
        ExpectFlags(window.menus(), c.want);
    }
}

TEST_F(WindowTest, RadioRuleKeepsExactlyTheClickedItem) {
    Menus& m = Window().menus();
    m.itime[1]->trigger();
    EXPECT_TRUE(m.itime[1]->isChecked());
    EXPECT_FALSE(m.itime[3]->isChecked());
    m.itime[1]->trigger();  // a checked item stays checked
    EXPECT_TRUE(m.itime[1]->isChecked());
    // The count also covers the items not looked at above, so a second checked item cannot go
    // unnoticed.
    int checked = 0;
    for (QAction* item : m.itime) {
        checked += item->isChecked() ? 1 : 0;
    }
    EXPECT_EQ(checked, 1);
}

TEST_F(WindowTest, SizeCommandWritesTheLevelAndShowsTheTitle) {
    frmMain& window = Window();
    // A game started and given up leaves the board in view, so the checks below can see the size
    // command hide it.
    window.NewGame();
    window.GiveUp();
    ASSERT_TRUE(Picbase().isVisibleTo(&Inner()));
    window.menus().xyz[2]->trigger();
    EXPECT_TRUE(window.menus().xyz[2]->isChecked());
    EXPECT_FALSE(window.menus().xyz[0]->isChecked());
    EXPECT_EQ(window.state().boardWidth, 10);
    EXPECT_EQ(window.state().boardHeight, 10);
    // The whole text is compared, which shows that the command writes the level and nothing else.
    EXPECT_EQ(IniText(), "[Game]\r\nLevel=2\r\n");
    EXPECT_FALSE(Picbase().isVisibleTo(&Inner()));
    EXPECT_FALSE(waku().isVisibleTo(&Inner()));
    EXPECT_FALSE(dtime().isVisibleTo(&Inner()));
    EXPECT_TRUE(Image1().isVisibleTo(&Inner()));
    EXPECT_EQ(window.width(), 448);
}

TEST_F(WindowTest, SizeCommandOnTheCheckedItemDoesNothing) {
    frmMain& window = Window();
    window.NewGame();
    window.GiveUp();
    window.menus().xyz[0]->trigger();
    EXPECT_TRUE(window.menus().xyz[0]->isChecked());
    // The 5 x 5 size is the one in use, so the command must stop before it writes the level or
    // hides the board.
    EXPECT_FALSE(IniExists());
    EXPECT_TRUE(Picbase().isVisibleTo(&Inner()));
}

TEST_F(WindowTest, PopupListsTheItemsOfEachState) {
    frmMain& window = Window();
    const QStringList all = {QString::fromUtf8("あきらめる"), QString::fromUtf8("開始"),
                             QString::fromUtf8("つづける"), QString::fromUtf8("Kelvadroの終了")};
    const QStringList playing = {QString::fromUtf8("あきらめる"), QString::fromUtf8("つづける"),
                                 QString::fromUtf8("Kelvadroの終了")};
    const QStringList idle = {QString::fromUtf8("開始"), QString::fromUtf8("Kelvadroの終了")};

    window.BackgroundPress();
    Press(0, 0, Qt::RightButton);
    window.NewGame();
    Press(0, 0, Qt::RightButton);
    window.GiveUp();
    Press(0, 0, Qt::RightButton);
    // The presses came before the first game, during a game and after a give-up, and the lists
    // below follow that order.
    ASSERT_EQ(log_.popups.size(), 3U);
    EXPECT_EQ(log_.popups[0], all);
    EXPECT_EQ(log_.popups[1], playing);
    EXPECT_EQ(log_.popups[2], idle);
}

TEST_F(WindowTest, RightPressHidesTheBoardUntilContinueOrABackgroundPress) {
    frmMain& window = Window();
    window.NewGame();
    // Each popup uses up one entry, so the first press needs one of its own to leave the continue
    // item for the second.
    log_.popupChoices = {QString(), QString::fromUtf8("つづける")};
    Press(1, 1, Qt::RightButton);  // closed without a choice
    EXPECT_FALSE(Picbase().isVisibleTo(&Inner()));
    EXPECT_TRUE(waku().isVisibleTo(&Inner()));
    EXPECT_TRUE(dtime().isVisibleTo(&Inner()));
    window.BackgroundPress();
    EXPECT_TRUE(Picbase().isVisibleTo(&Inner()));
    Press(1, 1, Qt::RightButton);
    EXPECT_TRUE(Picbase().isVisibleTo(&Inner()));
    EXPECT_EQ(window.state().clockStarted, 0);  // the right press played nothing
}

TEST_F(WindowTest, PopupGiveUpAtStartUpRunsTheWholeGiveUp) {
    frmMain& window = Window();
    window.BackgroundPress();
    // The item can be chosen although no game has started, and it must still show the message,
    // mask the time and switch the popup items.
    log_.popupChoices = {QString::fromUtf8("あきらめる")};
    Press(0, 0, Qt::RightButton);
    ASSERT_EQ(log_.messages.size(), 1U);
    EXPECT_EQ(log_.messages[0], "あきらめました....");
    EXPECT_EQ(dtime().text(), QStringLiteral("****"));
    EXPECT_TRUE(Picbase().isVisibleTo(&Inner()));
    EXPECT_TRUE(window.menus().pnew->isVisible());
    EXPECT_FALSE(window.menus().mgiveup->isVisible());
}

// Closing the window writes its location to the settings file, so the absence of that file shows
// that neither way of quitting went through the close handler.
TEST_F(WindowTest, QuitRunsNoCloseHandler) {
    frmMain& window = Window();
    window.show();
    window.menus().mend->trigger();
    EXPECT_EQ(quits_, 1);
    log_.popupChoices = {QString::fromUtf8("Kelvadroの終了")};
    Press(0, 0, Qt::RightButton);
    EXPECT_EQ(quits_, 2);
    EXPECT_FALSE(IniExists());
}

// The give-up opens a message, and the hook triggers the quit item while that box is up. If the
// call came back, the abort would end the child by a signal and the expected exit code 0 would not
// be met.
TEST_F(WindowTest, RealQuitEndsTheProcessFromInsideAMessageBox) {
    // The real ending, in a child process: the message box's handler never gets to run on.
    EXPECT_EXIT(
        {
            quit_ = nullptr;
            frmMain& window = Window();
            window.show();
            log_.onMessage = [&window](const std::string&) { window.menus().mend->trigger(); };
            window.NewGame();
            window.GiveUp();
            std::abort();  // not reached when quit ended the process
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(IniExists());
}

TEST_F(WindowTest, HiscoreCommandsShowAndClearTheTable) {
    WriteIni("[Hiscore]\r\nScore0=37\r\nName0=ABC\r\n");
    frmMain& window = Window();
    window.menus().hdisp->trigger();
    ASSERT_EQ(log_.messages.size(), 1U);
    EXPECT_EQ(log_.tables, 1);
    // The columns keep their widths when a score is missing: ABC with 20 spaces fills the same 23
    // places as an empty name, and the score with its leading spaces takes four.
    EXPECT_EQ(log_.messages[0], "初級 :  37点   ABC" + std::string(20, ' ') +
                                    "\r\n中級 :    点   " + std::string(23, ' ') +
                                    "\r\n上級 :    点   " + std::string(23, ' '));
    // Clearing writes all three sizes although the file held only the first, and it leaves the
    // scores empty instead of setting them to 0.
    window.menus().hclear->trigger();
    EXPECT_EQ(log_.messages.back(), "最高得点をクリアしました！");
    EXPECT_EQ(log_.tables, 1);  // the clear command shows no table
    // "なし" in code page 932, as the file holds it.
    EXPECT_EQ(IniText(),
              "[Hiscore]\r\nScore0=\r\nName0=\x82\xc8\x82\xb5\r\nScore1=\r\n"
              "Name1=\x82\xc8\x82\xb5\r\nScore2=\r\nName2=\x82\xc8\x82\xb5\r\n");
}

}  // namespace
}  // namespace kelvadro::test
