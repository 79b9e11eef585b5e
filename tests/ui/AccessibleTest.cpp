#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <vector>

#include "Texts.h"
#include "WindowFixture.h"

namespace kelvadro::test {
namespace {

struct Heard {
    QAccessible::Event type;
    int child;
};

std::vector<Heard>& heard() {
    static std::vector<Heard> events;
    return events;
}

void Listen(QAccessibleEvent* event) { heard().push_back({event->type(), event->child()}); }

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
            names << QString::fromUtf8(texts::kCellNames.at(static_cast<std::size_t>(*cell - '0')));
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

    QAccessibleInterface& Board() {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&Picbase());
        EXPECT_NE(table, nullptr);
        return *table;
    }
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

TEST_F(AccessibleTest, BoardIsATableOfNamedCells) {
    Window().NewGame();
    QAccessibleInterface& board = Board();
    EXPECT_EQ(board.role(), QAccessible::Table);
    EXPECT_EQ(board.text(QAccessible::Name), QStringLiteral("盤面"));
    QAccessibleTableInterface* table = board.tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->columnCount(), 5);
    ASSERT_EQ(board.childCount(), 25);
    const GameState& state = Window().state();
    for (int i = 0; i < 25; ++i) {
        QAccessibleInterface* cell = board.child(i);
        ASSERT_EQ(cell, table->cellAt(i / 5, i % 5));
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->parent(), &board);
        EXPECT_EQ(board.indexOfChild(cell), i);
        EXPECT_EQ(cell->text(QAccessible::Name),
                  QString::fromUtf8(
                      texts::kCellNames.at(static_cast<std::size_t>(state.Cell(i % 5, i / 5)))));
    }
    QAccessibleInterface* cell = table->cellAt(2, 1);
    EXPECT_EQ(cell->text(QAccessible::Description), QStringLiteral("3行2列"));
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
        dealt << QString::fromUtf8(
            texts::kCellNames.at(static_cast<std::size_t>(state.Cell(i % 10, i / 10))));
    }
    EXPECT_EQ(CellNames(board), dealt);
    EXPECT_EQ(board.tableInterface()->cellAt(9, 9)->text(QAccessible::Description),
              QStringLiteral("10行10列"));
}

TEST_F(AccessibleTest, PlaysRenameTheCellsTheyChange) {
    PlayOn({"22111", "03111", "31111", "11111", "11144"});
    QAccessibleInterface& board = Board();
    Picbase().NewBoard();  // the rigged board is what the player hears from now on
    heard().clear();
    EXPECT_EQ(CellNames(board), NamesOf({"22111", "03111", "31111", "11111", "11144"}));

    Press(0, 2);  // slides a yellow up
    EXPECT_EQ(CellNames(board), NamesOf({"22111", "33111", "01111", "11111", "11144"}));
    EXPECT_EQ(Heard(QAccessible::NameChanged), (std::vector<int>{5, 10}));

    heard().clear();
    Press(1, 1);  // erases both yellows
    EXPECT_EQ(CellNames(board), NamesOf({"22111", "11111", "01111", "11111", "11144"}));
    std::vector<int> renamed = Heard(QAccessible::NameChanged);
    std::sort(renamed.begin(), renamed.end());
    EXPECT_EQ(renamed, (std::vector<int>{5, 6}));

    heard().clear();
    Press(0, 0);  // the blues
    EXPECT_EQ(CellNames(board), NamesOf({"11111", "11111", "01111", "11111", "11144"}));
    EXPECT_EQ(Heard(QAccessible::NameChanged).size(), 2U);
}

TEST_F(AccessibleTest, CursorMovesTheFocusToItsCell) {
    frmMain& window = Window();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    PlayOn({"02111", "21111", "11111", "11111", "11113"});
    Picbase().NewBoard();
    QAccessibleInterface& board = Board();
    heard().clear();

    QTest::keyClick(window.windowHandle(), Qt::Key_Right);
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    EXPECT_EQ(Heard(QAccessible::Focus), (std::vector<int>{1, 6}));
    QAccessibleInterface* focused = board.focusChild();
    ASSERT_EQ(focused, board.child(6));
    EXPECT_TRUE(focused->state().focused);
    EXPECT_FALSE(board.child(5)->state().focused);

    heard().clear();
    QTest::keyClick(window.windowHandle(), Qt::Key_Up);
    QTest::keyClick(window.windowHandle(), Qt::Key_Up);  // at the edge: no move, nothing said
    EXPECT_EQ(Heard(QAccessible::Focus), (std::vector<int>{1}));
}

TEST_F(AccessibleTest, WindowReadsItsLabelsAndNotTheFrame) {
    frmMain& window = Window();
    window.NewGame();
    QAccessibleInterface* time = QAccessible::queryAccessibleInterface(&dtime());
    EXPECT_EQ(time->text(QAccessible::Name), QStringLiteral("0030"));
    EXPECT_EQ(time->text(QAccessible::Description), QStringLiteral("残り時間"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&Image1())->text(QAccessible::Name),
              QStringLiteral("Kelvadro"));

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
