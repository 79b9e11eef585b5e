#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <vector>

#include "WindowFixture.h"
#include "Words.h"

namespace kelvadro::test {
namespace {

struct Chord {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// One event, copied by value as it arrives, so nothing here refers to the event or its interface
// after Listen returns.
struct Heard {
    QAccessible::Event type;
    int child;
    QString said;  // a focus's name and description, as a screen reader speaks them
};

// Static, because Listen is handed over as a plain function pointer and can carry no state of its
// own. The list outlives each test, so SetUp has to empty it.
std::vector<Heard>& heard() {
    static std::vector<Heard> events;
    return events;
}

void Listen(QAccessibleEvent* event) {
    QString said;
    // The text is read while the event is being delivered, so a later change to the cell can't
    // alter what was heard. Other events keep an empty said and are told apart by type and child.
    if (event->type() == QAccessible::Focus) {
        const QAccessibleInterface* focused = event->accessibleInterface();
        said = focused->text(QAccessible::Name);
        const QString description = focused->text(QAccessible::Description);
        // A cell gives "あお / 1ぎょう 2れつ"; something without a description, such as the time left,
        // gives its name alone with no slash.
        if (!description.isEmpty()) {
            said += QStringLiteral(" / ") + description;
        }
    }
    heard().push_back({event->type(), event->child(), said});
}

// Compares with NamesOf only because children run row by row, which BoardIsAGridOfNamedCells
// checks. A board with no cells gives an empty list.
QStringList CellNames(QAccessibleInterface& table) {
    QStringList names;
    for (int i = 0; i < table.childCount(); ++i) {
        names << table.child(i)->text(QAccessible::Name);
    }
    return names;
}

QStringList NamesOf(std::initializer_list<const char*> rows) {
    QStringList names;
    for (const char* row : rows) {
        for (const char* cell = row; *cell != '\0'; ++cell) {
            names << QString::fromStdString(
                speech::CellWord(static_cast<std::int16_t>(*cell - '0')));
        }
    }
    return names;
}

// The window as an assistive technology reads it, in process; the board's events go to a listener.
class AccessibleTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        heard().clear();
        Picbase().SetAccessibleListener(&Listen);
    }

    // Uses EXPECT because gtest's ASSERT macros need a function that returns void.
    QAccessibleInterface& Board() {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&Picbase());
        EXPECT_NE(table, nullptr);
        return *table;
    }
    // What the focus events since the last call said, in order.
    static QStringList Said() {
        QStringList said;
        for (const auto& event : heard()) {
            if (event.type == QAccessible::Focus) {
                said << event.said;
            }
        }
        // Drops every event, not just the focus ones, so name changes must be read with Heard
        // before this is called.
        heard().clear();
        return said;
    }
    // The window shown and active, so that the board has the keys.
    void ShowOn(std::initializer_list<const char*> rows) {
        frmMain& window = Window();
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        PlayOn(rows);
        Picbase().NewBoard();
        QCoreApplication::processEvents();
        // Forgets what showing the window and the new board raised, so the next Said holds only
        // what the test's own keys caused.
        heard().clear();
    }
    // Sends the key to the native window, which passes it on to the widget with the focus. The
    // handle exists only once the window has been created, so ShowOn has to come first.
    void Key(Qt::Key key) {
        QTest::keyClick(Window().windowHandle(), key);
        QCoreApplication::processEvents();
    }
    // Child indices of one kind of event, in order of arrival. Unlike Said it leaves the list
    // alone, so a test clears it between presses.
    std::vector<int> Heard(QAccessible::Event type) const {
        std::vector<int> children;
        for (const auto& event : heard()) {
            if (event.type == type) {
                children.push_back(event.child);
            }
        }
        return children;
    }
};

TEST_F(AccessibleTest, BoardIsAGridOfNamedCells) {
    Window().NewGame();
    QAccessibleInterface& board = Board();
    // Not a table: Orca reads a table cell's whole row, and its place in English.
    EXPECT_EQ(board.role(), QAccessible::Client);
    EXPECT_EQ(board.text(QAccessible::Name), QStringLiteral("ばんめん"));
    QAccessibleTableInterface* table = board.tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->columnCount(), 5);
    ASSERT_EQ(board.childCount(), 25);
    const GameState& state = Window().state();
    for (int i = 0; i < 25; ++i) {
        QAccessibleInterface* cell = board.child(i);
        ASSERT_EQ(cell, table->cellAt(i / 5, i % 5));
        EXPECT_EQ(cell->role(), QAccessible::Client);
        EXPECT_EQ(cell->parent(), &board);
        EXPECT_EQ(board.indexOfChild(cell), i);
        EXPECT_EQ(cell->text(QAccessible::Name),
                  QString::fromStdString(speech::CellWord(state.Cell(i % 5, i / 5))));
    }
    QAccessibleInterface* cell = table->cellAt(2, 1);
    EXPECT_EQ(cell->text(QAccessible::Description), QStringLiteral("3ぎょう 2れつ"));
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 2);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 1);
    EXPECT_EQ(cell->rect().topLeft(), Picbase().mapToGlobal(QPoint(32, 64)));
}

// The table reads the board that is drawn: a press on the background shows the hidden board as
// it was, the old deal after a size command and nothing before the first game.
TEST_F(AccessibleTest, TableIsTheDrawnBoard) {
    frmMain& window = Window();
    QAccessibleInterface& board = Board();
    window.BackgroundPress();
    ASSERT_FALSE(Picbase().isHidden());
    EXPECT_EQ(board.childCount(), 0);
    EXPECT_EQ(board.tableInterface()->rowCount(), 0);

    PlayOn({"22111", "03111", "31111", "11111", "11144"});
    window.GiveUp();
    window.SizeCommand(2);
    window.BackgroundPress();
    ASSERT_FALSE(Picbase().isHidden());
    EXPECT_EQ(board.tableInterface()->rowCount(), 5);
    EXPECT_EQ(board.tableInterface()->columnCount(), 5);
    EXPECT_EQ(CellNames(board), NamesOf({"22111", "03111", "31111", "11111", "11144"}));

    window.NewGame();
    const GameState& state = window.state();
    QStringList dealt;
    for (int i = 0; i < 100; ++i) {
        dealt << QString::fromStdString(speech::CellWord(state.Cell(i % 10, i / 10)));
    }
    EXPECT_EQ(CellNames(board), dealt);
    EXPECT_EQ(board.tableInterface()->cellAt(9, 9)->text(QAccessible::Description),
              QStringLiteral("10ぎょう 10れつ"));
}

TEST_F(AccessibleTest, PlaysRenameTheCellsTheyChange) {
    PlayOn({"22111", "03111", "31111", "11111", "11144"});
    QAccessibleInterface& board = Board();
    Picbase().NewBoard();  // the rigged board is what the player hears from now on
    heard().clear();
    EXPECT_EQ(CellNames(board), NamesOf({"22111", "03111", "31111", "11111", "11144"}));

    // Press takes the column first. The 3 in column 0, row 2 is child 2 * 5 + 0 = 10, and it moves
    // to the empty cell above, child 5; the cell it leaves becomes 0.
    Press(0, 2);  // slides a yellow up
    EXPECT_EQ(CellNames(board), NamesOf({"22111", "33111", "01111", "11111", "11144"}));
    EXPECT_EQ(Heard(QAccessible::NameChanged), (std::vector<int>{5, 10}));

    heard().clear();
    Press(1, 1);  // erases both yellows
    EXPECT_EQ(CellNames(board), NamesOf({"22111", "11111", "01111", "11111", "11144"}));
    std::vector<int> renamed = Heard(QAccessible::NameChanged);
    // Sorted because the order in which a group's cells are erased is no part of this check.
    // Erased cells turn into blocks, 1, not into empty cells.
    std::sort(renamed.begin(), renamed.end());
    EXPECT_EQ(renamed, (std::vector<int>{5, 6}));

    heard().clear();
    Press(0, 0);  // the blues
    EXPECT_EQ(CellNames(board), NamesOf({"11111", "11111", "01111", "11111", "11144"}));
    EXPECT_EQ(Heard(QAccessible::NameChanged).size(), 2U);
}

TEST_F(AccessibleTest, CursorMovesTheFocusToItsCell) {
    ShowOn({"02111", "21111", "11111", "11111", "11133"});
    QAccessibleInterface& board = Board();
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    QAccessibleInterface* focused = board.focusChild();
    ASSERT_EQ(focused, board.child(6));
    EXPECT_TRUE(focused->state().focused);
    EXPECT_FALSE(board.child(5)->state().focused);
    EXPECT_EQ(Said(), (QStringList{"あお", "ブロック / 2ぎょう"}));
}

// Each key, and what the player hears after it: what is needed first and short (the cell's
// content, a play's result), in kana and digits; the rest after " / ", where the next key cuts it.
TEST_F(AccessibleTest, PlayerHearsEachKeysResult) {
    ShowOn({"02111", "21111", "11111", "11111", "11133"});
    const GameState& state = Window().state();
    const struct {
        Qt::Key key;
        QStringList said;
    } steps[] = {
        {Qt::Key_Right, {"あお"}},
        {Qt::Key_Up,
         {"あお / はし 1ぎょう 2れつ"}},  // the edge, on the cell where the cursor stays
        {Qt::Key_Space, {"ひだりに"}},
        {Qt::Key_Space, {"だめ"}},  // the cell is empty now
        {Qt::Key_Left, {"あお"}},
        {Qt::Key_Down, {"あお / 2ぎょう"}},
        {Qt::Key_P, {"2ぎょう 1れつ"}},
        {Qt::Key_Space, {"2こ"}},
        {Qt::Key_Space, {"だめ"}},  // a block
    };
    for (const auto& step : steps) {
        Key(step.key);
        EXPECT_EQ(Said(), step.said) << QTest::toString(step.key);
    }
    // The time key changes nothing, and is heard each time it is asked.
    const std::int16_t timeLeft = state.timeLeft;
    const QString time = QStringLiteral("のこり %1びょう").arg(timeLeft);
    Key(Qt::Key_N);
    Key(Qt::Key_N);
    EXPECT_EQ(Said(), (QStringList{time, time}));
    EXPECT_EQ(state.timeLeft, timeLeft);
    EXPECT_EQ(Picbase().cursor().CellRect(), CellPixelRect(0, 1));
    // After the end the time is still there, and the board says how to play on.
    Window().GiveUp();
    Key(Qt::Key_N);
    Key(Qt::Key_Space);
    EXPECT_EQ(Said(), (QStringList{QStringLiteral("ゲーム おわり、 のこり %1びょう").arg(timeLeft),
                                   "ゲーム おわり、 オルト ジー エスで つぎ"}));
}

// The keys that go where play happens, each heard as the cell it reached, then what the player
// needs there; a key that finds nothing leaves the cursor and says so.
TEST_F(AccessibleTest, JumpKeysGoWherePlayHappens) {
    ShowOn({"33111", "02211", "21111", "11111", "11144"});
    const struct {
        Chord key;
        QPoint cursor;
        const char* said;
    } steps[] = {
        // Groups from a piece a press erases: the blues from (2,1), as (1,1) would slide.
        {{Qt::Key_G}, {2, 1}, "あお / 2こ 2ぎょう 3れつ"},
        {{Qt::Key_G}, {3, 4}, "みどり / 2こ 5ぎょう 4れつ"},
        {{Qt::Key_G}, {1, 0}, "きいろ / 2こ 1ぎょう 2れつ"},  // round, and (0,0) would slide
        {{Qt::Key_G, Qt::ShiftModifier}, {3, 4}, "みどり / 2こ 5ぎょう 4れつ"},
        {{Qt::Key_E}, {0, 1}, "あき / 2ぎょう 1れつ"},
        {{Qt::Key_S}, {1, 1}, "あお / 2ぎょう 2れつ"},
        {{Qt::Key_S}, {0, 2}, "あお / 3ぎょう 1れつ"},
        {{Qt::Key_S, Qt::ShiftModifier}, {1, 1}, "あお / 2ぎょう 2れつ"},
        {{Qt::Key_C}, {2, 1}, "あお / 2ぎょう 3れつ"},
        {{Qt::Key_C}, {0, 2}, "あお / 3ぎょう 1れつ"},
        {{Qt::Key_C, Qt::ShiftModifier}, {2, 1}, "あお / 2ぎょう 3れつ"},
        {{Qt::Key_I},
         {2, 1},
         "あお 3こ、 きいろ 2こ ちゅうい、 みどり 2こ ちゅうい、 けせる ところ あり、 5かける5"},
        {{Qt::Key_G}, {3, 4}, "みどり / 2こ 5ぎょう 4れつ"},
        {{Qt::Key_Space}, {3, 4}, "2こ"},
        {{Qt::Key_C}, {3, 4}, "なし"},  // a block has no kind
        // A column by its digit, the ends of the column; no tenth column here.
        {{Qt::Key_1}, {0, 4}, "ブロック"},
        {{Qt::Key_1}, {0, 4}, "ブロック"},  // its own column: the cell again, not an edge
        {{Qt::Key_PageUp}, {0, 0}, "きいろ / 1ぎょう"},
        {{Qt::Key_0}, {0, 0}, "きいろ / はし 1ぎょう 1れつ"},
    };
    for (const auto& step : steps) {
        QTest::keyClick(Window().windowHandle(), step.key.key, step.key.modifiers);
        QCoreApplication::processEvents();
        SCOPED_TRACE(step.said);
        EXPECT_EQ(QPoint(Picbase().cursor().col(), Picbase().cursor().row()), step.cursor);
        EXPECT_EQ(Said(), QStringList{step.said});
    }
    Window().GiveUp();
    Window().NewGame();  // the same deal every run
    QCoreApplication::processEvents();
    EXPECT_TRUE(Said().last().startsWith(QStringLiteral("あき / 5かける5 ")));
    // Started from the menu over the board of the game given up: the menu gives the board its
    // focus back as it closes, before the deal's own focus.
    Window().GiveUp();
    QFocusEvent menuClosed(QEvent::FocusIn, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(&Picbase(), &menuClosed);
    Window().NewGame();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Said().last().startsWith(QStringLiteral("あき / 5かける5 ")));
}

TEST_F(AccessibleTest, SizeChoiceAndWinAreHeardWithTheirNumbers) {
    Window().SetPacingWait([] {});
    ShowOn({"22111", "11111", "01111", "11111", "11111"});
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    Key(Qt::Key_Space);  // the last pair
    // The refill changed every cell: the table is read afresh.
    EXPECT_FALSE(Heard(QAccessible::TableModelChanged).empty());
    ASSERT_FALSE(log_.spoken.empty());
    EXPECT_EQ(log_.spoken.front(), "おめでとーございます、 スコア 32");
    heard().clear();
    Window().menus().xyz[1]->trigger();
    QCoreApplication::processEvents();  // said once the menu has closed
    EXPECT_EQ(Said(), QStringList{"7かける7"});
}

TEST_F(AccessibleTest, TimeLabelsTurnsAreHeardOnce) {
    ShowOn({"02111", "21111", "11111", "11111", "11133"});
    // Started by hand, as no move is made here. Eight ticks take the time from 11 to 3, and only
    // the turns at 9 and 5 may speak.
    Window().state().clockStarted = 1;
    Window().state().timeLeft = 11;
    QStringList said;
    for (int tick = 0; tick < 8; ++tick) {  // 10 white, 9 yellow ... 6, 5 red ... 3
        Window().ClockTick();
        said << Said();
    }
    EXPECT_EQ(said, (QStringList{"のこり 9びょう", "のこり 5びょう"}));
}

// A turn while the play's words may still be heard would cut them: they are said again first.
// After other words, the turn is said alone.
TEST_F(AccessibleTest, ClockTurnAfterAPlaySaysThePlayFirst) {
    ShowOn({"02111", "21111", "11111", "11111", "11133"});
    Window().state().clockStarted = 1;
    Window().state().timeLeft = 10;
    Key(Qt::Key_Right);
    Key(Qt::Key_Space);
    Window().ClockTick();  // 9, yellow
    Key(Qt::Key_Left);
    Window().state().timeLeft = 6;
    Window().ClockTick();  // 5, red
    EXPECT_EQ(Said(), (QStringList{"あお", "ひだりに", "ひだりに、 のこり 9びょう", "あお",
                                   "のこり 5びょう"}));
}

TEST_F(AccessibleTest, HiddenBoardSaysOnlyThatThePopupOpened) {
    ShowOn({"02111", "21111", "11111", "11111", "11133"});
    Window().BoardPopup(QPoint(0, 0));  // the fake popup closes at once; the board stays hidden
    // Filtered, since other focus events may come with the popup; what matters is that the menu is
    // announced exactly once.
    EXPECT_EQ(Said().filter(QStringLiteral("メニュー")), QStringList{"メニュー"});
    Key(Qt::Key_N);
    Window().state().timeLeft = 6;
    Window().ClockTick();
    // A shown board answers the time key with のこり, so an empty result means the hidden one kept
    // quiet.
    EXPECT_EQ(Said().filter(QStringLiteral("のこり")), QStringList{});
    Window().BackgroundPress();  // shown again: heard again
    QCoreApplication::processEvents();
    // Only the last focus counts, whatever came before it. The corner cell is 0 in the rigged
    // board and reads あき.
    EXPECT_EQ(Said().last(), QStringLiteral("あき / 1ぎょう 1れつ"));
}

TEST_F(AccessibleTest, WindowReadsItsLabelsAndNotTheFrame) {
    frmMain& window = Window();
    window.NewGame();
    QAccessibleInterface* time = QAccessible::queryAccessibleInterface(&dtime());
    EXPECT_EQ(time->text(QAccessible::Name), QStringLiteral("0030"));
    EXPECT_EQ(time->text(QAccessible::Description), QStringLiteral("のこりじかん"));
    // The game's name as the voice says it, where its letters would be spelt one by one.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&Image1())->text(QAccessible::Name),
              QString::fromUtf8("ケルバドロ"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->text(QAccessible::Name),
              QString::fromUtf8("ケルバドロ"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kelvadro"));

    QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(&Inner());
    QList<QObject*> read;
    for (int i = 0; i < inner->childCount(); ++i) {
        read << inner->child(i)->object();
        EXPECT_EQ(inner->indexOfChild(inner->child(i)), i);
    }
    EXPECT_TRUE(read.contains(&Picbase()));
    EXPECT_TRUE(read.contains(&dtime()));
    EXPECT_TRUE(read.contains(&Image1()));
    EXPECT_FALSE(read.contains(&waku()));
}

}  // namespace
}  // namespace kelvadro::test
