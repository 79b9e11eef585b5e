/*
 * Plays the board by keyboard and checks the drawing of the cursor. The window tests rig a board,
 * send keys to the active window and then read the cursor, the cells, the focus and the log of
 * boxes. One fixture opens real dialogs instead of logged ones, and a timer answers them from
 * inside their event loops. The outline tests need no window: they paint the cursor on images at
 * several scales and measure the pixels.
 */
#include <QApplication>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "BoardCursor.h"
#include "CursorContrast.h"
#include "GameState.h"
#include "Sprites.h"
#include "Texts.h"
#include "WindowFixture.h"

namespace kelvadro::test {
namespace {

// Modifiers default to none, so a plain key can be written as a single value in braces.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Keys go to the window as the window system hands them over, so the focus decides who gets them.
class KeyboardTest : public WindowTest {
  protected:
    // The empty pacing wait lets the refill after a win run without its delays. The window must be
    // active before a test starts, because without the focus on the board the keys would reach
    // nothing.
    void SetUp() override {
        WindowTest::SetUp();
        Window().SetPacingWait([] {});
        Window().show();
        QApplication::setActiveWindow(&Window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }

    // A rigged board with the cursor back on its empty cell, as a deal leaves it.
    void KeysOn(std::initializer_list<const char*> rows) {
        // PlayOn comes first, since NewBoard takes the cursor to the empty cell of the board that
        // is then in place.
        PlayOn(rows);
        Picbase().NewBoard();
    }

    // The target is the native window and not the board widget, so a test also fails when the
    // focus is in the wrong place.
    void Type(std::initializer_list<Key> keys) {
        for (const Key& k : keys) {
            QTest::keyClick(Window().windowHandle(), k.key, k.modifiers);
        }
    }

    [[nodiscard]] QPoint CursorAt() {
        const BoardCursor& cursor = Picbase().cursor();
        return {cursor.col(), cursor.row()};
    }
    std::int16_t CellAt(int col, int row) { return Window().state().Cell(col, row); }
};

// In the rows, 0 is the empty cell, 1 a block, 2 a blue piece and 3 a yellow one. The cursor
// starts on the empty cell at column 0, row 1. Once the blue piece from row 2 has moved up, it
// lies beside the blue at column 1 and the two can be erased.
TEST_F(KeyboardTest, GameWonByKeysAlone) {
    KeysOn({"33111", "02111", "21111", "11111", "11111"});
    frmMain& window = Window();
    ASSERT_EQ(QApplication::focusWidget(), &Picbase());
    ASSERT_EQ(CursorAt(), QPoint(0, 1));

    Type({{Qt::Key_Down}, {Qt::Key_Space}});  // slides the blue piece up
    EXPECT_EQ(CellAt(0, 1), kBlue);
    EXPECT_EQ(CellAt(0, 2), kEmpty);
    EXPECT_TRUE(Timer1().isActive());

    // The cursor stayed on row 2 when the piece slid away, so Up and Right bring it to the blue
    // piece at column 1, row 1.
    Type({{Qt::Key_Up}, {Qt::Key_Right}, {Qt::Key_Return}});  // the two blues
    EXPECT_EQ(CellAt(0, 1), kBlock);
    EXPECT_EQ(CellAt(1, 1), kBlock);
    EXPECT_EQ(dtime().text(), QStringLiteral("0032"));

    Type({{Qt::Key_Up}, {Qt::Key_Enter, Qt::KeypadModifier}});  // the two yellows: cleared
    EXPECT_FALSE(window.state().playing);
    ASSERT_FALSE(log_.messages.empty());
    EXPECT_EQ(log_.messages.front(), texts::kCleared);
    EXPECT_EQ(log_.spoken.front(), "おめでとーございます、 スコア 34");
    // Erasing the second pair raised the 32 shown above by two, and that value is the score the
    // message reads out.
    EXPECT_EQ(window.state().timeLeft, 34);
    EXPECT_EQ(log_.tables, 1);  // the score check ran to its table
    EXPECT_EQ(QApplication::focusWidget(), &Picbase());
}

// Each row starts on the empty cell at 0,0 with blue pieces at 1,0 and 0,1. S visits those two in
// turn, so three presses end on 1,0, and Shift+S starts with the other. Digits count columns from
// 1: the 3 goes to column 2, and neither 0 nor 6 names one of the five columns.
TEST_F(KeyboardTest, CursorStaysOnTheBoard) {
    const struct {
        const char* name;
        std::vector<Key> keys;
        QPoint expected;
    } cases[] = {
        {"left and up stop at the first cell", {{Qt::Key_Left}, {Qt::Key_Up}}, {0, 0}},
        {"end of the row", {{Qt::Key_End}, {Qt::Key_Right}}, {4, 0}},
        {"down stops at the last row",
         {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Down}},
         {0, 4}},
        {"home of a lower row", {{Qt::Key_Down}, {Qt::Key_End}, {Qt::Key_Home}}, {0, 1}},
        {"keypad arrows",
         {{Qt::Key_Right, Qt::KeypadModifier}, {Qt::Key_Down, Qt::KeypadModifier}},
         {1, 1}},
        {"keys held with Alt or Ctrl are not the board's",
         {{Qt::Key_Right, Qt::AltModifier},
          {Qt::Key_Down, Qt::ControlModifier},
          {Qt::Key_Right},
          {Qt::Key_E, Qt::ControlModifier},
          {Qt::Key_C, Qt::ControlModifier}},
         {1, 0}},
        {"E back to the empty cell", {{Qt::Key_Right}, {Qt::Key_Down}, {Qt::Key_E}}, {0, 0}},
        {"S round the pieces beside the empty cell",
         {{Qt::Key_S}, {Qt::Key_S}, {Qt::Key_S}},
         {1, 0}},
        {"Shift+S backwards", {{Qt::Key_S, Qt::ShiftModifier}}, {0, 1}},
        {"C to the next of the kind", {{Qt::Key_Right}, {Qt::Key_C}}, {0, 1}},
        {"G without a group stays", {{Qt::Key_Down}, {Qt::Key_G}}, {0, 1}},
        {"a digit is a column of the row", {{Qt::Key_Down}, {Qt::Key_4}}, {3, 1}},
        {"a column beyond the board stays", {{Qt::Key_3}, {Qt::Key_0}, {Qt::Key_6}}, {2, 0}},
        {"Page Down and Page Up", {{Qt::Key_Right}, {Qt::Key_PageDown}}, {1, 4}},
        {"Page Up", {{Qt::Key_PageDown}, {Qt::Key_PageUp}}, {0, 0}},
    };
    // In the Alt and Ctrl row only the plain Right may count. If Ctrl+E were taken as E, the
    // cursor would go back to 0,0, and Ctrl+C taken as C would move it to 0,1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeysOn({"02111", "21111", "11111", "11111", "11113"});
        for (const Key& k : c.keys) {
            Type({k});
        }
        EXPECT_EQ(CursorAt(), c.expected);
        EXPECT_EQ(Window().state().clockStarted, 0);  // moving is not playing
        EXPECT_EQ(CellAt(0, 0), kEmpty);
        Window().GiveUp();
    }
}

TEST_F(KeyboardTest, NewGamePutsTheUnseenCursorOnTheEmptyCell) {
    KeysOn({"02111", "21111", "11111", "11111", "11113"});
    Type({{Qt::Key_Right}});
    ASSERT_TRUE(Picbase().cursor().shown());
    Window().GiveUp();
    Window().NewGame();
    const BoardCursor& cursor = Picbase().cursor();
    // The test does not fix where the deal leaves the empty cell, so it asks what lies under the
    // cursor.
    EXPECT_EQ(CellAt(cursor.col(), cursor.row()), kEmpty);
    EXPECT_FALSE(cursor.shown());
    EXPECT_EQ(QApplication::focusWidget(), &Picbase());
}

// Up, Right and Return would erase this blue pair in a running game, so both pieces still being
// there shows that the keys were refused.
TEST_F(KeyboardTest, PlayKeysChangeNothingWhileNoGameRuns) {
    KeysOn({"22111", "01111", "11111", "11111", "11113"});
    Window().GiveUp();
    Type({{Qt::Key_Up}, {Qt::Key_Space}, {Qt::Key_Right}, {Qt::Key_Return}});
    EXPECT_EQ(CellAt(0, 0), kBlue);
    EXPECT_EQ(CellAt(1, 0), kBlue);
    EXPECT_EQ(Window().state().clockStarted, 0);
    EXPECT_FALSE(Timer1().isActive());
}

// A Space held down to close a box must not go on playing the board once the box is gone.
TEST_F(KeyboardTest, AHeldPlayKeyPlaysOnce) {
    KeysOn({"33111", "02111", "21111", "11111", "11111"});
    Type({{Qt::Key_Down}});
    // Built by hand because the presses that keyClick makes are not marked as auto-repeats.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                       /*autorep=*/true);
    QApplication::sendEvent(&Picbase(), &repeated);
    EXPECT_EQ(CellAt(0, 2), kBlue);
    EXPECT_FALSE(Timer1().isActive());

    // The fresh press slides the same piece, which proves that the repeat was ignored for being a
    // repeat and not for a cursor in the wrong place.
    Type({{Qt::Key_Space}});
    EXPECT_EQ(CellAt(0, 1), kBlue);
    EXPECT_EQ(CellAt(0, 2), kEmpty);
}

class RealBoxKeyboardTest : public KeyboardTest {
  protected:
    // The flag is set first because the base SetUp already uses the window.
    void SetUp() override {
        realBoxes_ = true;
        KeyboardTest::SetUp();
    }
};

// Return held from the winning move on: the repeats of the key already down when each box of
// the end opens (congratulation, name prompt, table) close none of them, so the record goes
// under the name typed and not the one the prompt offered.
TEST_F(RealBoxKeyboardTest, AHeldReturnSkipsNoBoxOfTheWin) {
    // The win beats a stored score of 1, so the name prompt opens.
    WriteIni("[Hiscore]\r\nScore0=1\r\nName0=OLD\r\n");
    KeysOn({"22111", "01111", "11111", "11111", "11111"});
    QStringList boxes;
    int closedByRepeats = 0;
    QDialog* handled = nullptr;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The variable is set only while this handler runs, so the second test stops a tick that
        // arrives during one of the sends below from handling the same box again.
        if (box == nullptr || box == handled) {
            return;
        }
        handled = box;
        boxes << QString::fromLatin1(box->metaObject()->className());
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                             /*autorep=*/true);
            QApplication::sendEvent(box, &repeat);
        }
        if (!box->isVisible()) {
            ++closedByRepeats;
        } else {
            // The typed name differs from the stored OLD, so the settings file shows at the end
            // whether the prompt's own text was accepted.
            if (auto* prompt = qobject_cast<QInputDialog*>(box)) {
                prompt->setTextValue(QStringLiteral("Ann"));
            }
            QKeyEvent fresh(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(box, &fresh);
        }
        // A box left open would keep its event loop running, and the Type call that led to it
        // would never return.
        if (box->isVisible()) {
            box->reject();  // neither press closed it
        }
        handled = nullptr;  // the next box may take the same place in memory
    });
    // The timer starts before the keys because the last Return does not come back until all the
    // boxes have closed. Until then only the boxes' own event loops can run the handler.
    answer.start(5);
    Type({{Qt::Key_Up}, {Qt::Key_Right}, {Qt::Key_Return}});  // erases the last pair
    EXPECT_EQ(closedByRepeats, 0);
    EXPECT_EQ(boxes, QStringList({"QMessageBox", "QInputDialog", "QMessageBox"}));
    EXPECT_EQ(Window().state().playing, false);
    EXPECT_NE(IniText().find("Name0=Ann"), std::string::npos) << IniText();
}

TEST_F(KeyboardTest, PopupKeysHideTheBoardAndEscapeOrSpaceShowIt) {
    const struct {
        const char* name;
        Key open;
        Key show;
    } cases[] = {
        {"Menu key, Escape", {Qt::Key_Menu}, {Qt::Key_Escape}},
        {"Shift+F10, Space", {Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_Space}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeysOn({"02111", "21111", "11111", "11111", "11113"});
        Type({{Qt::Key_Right}, {Qt::Key_Down}});
        // The log outlives a row, so without this the second row would count the first one's popup
        // too.
        log_.popups.clear();
        log_.popupPlaces.clear();
        Type({c.open});  // closed without a choice
        BoardSurface& board = Picbase();
        ASSERT_EQ(log_.popups.size(), 1U);
        // The popup opens at the middle of the cursor's cell: for column 1 and row 1 with cells of
        // 32 pixels that is 32 + 16 = 48 both ways.
        EXPECT_EQ(log_.popupPlaces.front(), board.mapToGlobal(QPoint(48, 48)));
        EXPECT_TRUE(board.isHidden());
        EXPECT_EQ(Window().state().clockStarted, 0);
        Type({c.show});
        EXPECT_TRUE(board.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), &board);
        EXPECT_EQ(CellAt(1, 1), kBlock);  // the key that showed the board did not play
        Window().GiveUp();
    }
}

TEST_F(KeyboardTest, PopupChoiceGivesTheFocusBack) {
    KeysOn({"02111", "21111", "11111", "11111", "11113"});
    // The fake popup triggers this item before it returns, so the board is back and focused when
    // Type ends.
    log_.popupChoices.push_back(QString::fromUtf8(texts::kPopupContinue));
    Type({{Qt::Key_Menu}});
    EXPECT_TRUE(Picbase().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &Picbase());
}

// What the board shows with the cursor is drawn over the back buffer, never into it.
TEST_F(KeyboardTest, CursorLeavesTheBackBufferAlone) {
    KeysOn({"02111", "21111", "11111", "11111", "11113"});
    BoardSurface& board = Picbase();
    const QImage before = board.backBuffer().toImage();
    Type({{Qt::Key_Right}, {Qt::Key_Down}, {Qt::Key_End}, {Qt::Key_Home}, {Qt::Key_Right}});
    EXPECT_EQ(board.backBuffer().toImage(), before);
    // Images in different formats compare as unequal whatever they show, so the grab takes the
    // buffer's format first.
    const QImage shown = board.grab().toImage().convertToFormat(before.format());
    EXPECT_NE(shown, before);
    // The keys end on column 1, row 1, which spans pixels 32 to 63. The copied part starts at 64
    // and holds the three columns to its right.
    EXPECT_EQ(shown.copy(64, 0, 96, 160), before.copy(64, 0, 96, 160));  // beyond the cursor
    // The click falls on column 4, row 4, a lone yellow piece away from the empty cell. It hides
    // the cursor without changing a cell, so the grab can be compared with the first image again.
    QTest::mouseClick(&board, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    EXPECT_FALSE(board.cursor().shown());
    EXPECT_EQ(board.grab().toImage().convertToFormat(before.format()), before);
}

// White, black, white, each a whole number of device pixels, and nothing drawn beyond them.
TEST(CursorOutlineTest, RingsLieOnWholeDevicePixelsAtEveryScale) {
    const QColor floor(200, 100, 50);
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const CursorRings rings = CursorRingsAt(ratio);
        EXPECT_GE(rings.core, 3.0 * ratio);
        EXPECT_GE(rings.halo, ratio);
        const int side = static_cast<int>(96 * ratio);
        QImage image(side, side, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(floor);
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&image);
            PaintCursorOutline(painter, QRect(32, 32, 32, 32), ratio);
        }
        // Edges are rounded to device pixels: at 1.25 the cell runs from 40 to 79.
        const int cellLeft = static_cast<int>(std::lround(32 * ratio));
        const int cellRight = static_cast<int>(std::lround(64 * ratio)) - 1;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // The distance to the nearest edge of the cell, negative outside it. At 1.25,
                // pixel 42,60 is 2 from the left edge, and that decides its ring.
                const int inset =
                    std::min({x - cellLeft, y - cellLeft, cellRight - x, cellRight - y});
                QColor expected = floor;
                if (inset >= 0 && inset < rings.halo) {
                    expected = Qt::white;
                } else if (inset >= rings.halo && inset < rings.halo + rings.core) {
                    expected = Qt::black;
                } else if (inset >= rings.halo + rings.core &&
                           inset < 2 * rings.halo + rings.core) {
                    expected = Qt::white;
                }
                ASSERT_EQ(image.pixelColor(x, y), expected) << x << "," << y;
            }
        }
    }
}

// On every sprite a cell can show, next to cells of the same sprite, the dark core keeps at
// least 3 : 1 against the pixels on both its sides, and the cursor changes by 3 : 1 at least as
// many pixels as a ring two logical pixels wide along the cell's edge has (240 at 1x).
TEST(CursorOutlineTest, StandsOutOnEverySprite) {
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const Sprites sprites(ratio);
        const CursorRings rings = CursorRingsAt(ratio);
        const int cell = static_cast<int>(std::lround(kCellPixels * ratio));
        // The ring in logical pixels is 32 x 32 - 28 x 28 = 240. Area grows with the square of the
        // scale, so at 1.5 it is 540 device pixels.
        const double leastArea = 240.0 * ratio * ratio;
        for (int sprite = 0; sprite < kSpriteCount; ++sprite) {
            SCOPED_TRACE(testing::Message() << ratio << "x, sprite " << sprite);
            QImage board(3 * cell, 3 * cell, QImage::Format_RGB32);
            board.setDevicePixelRatio(ratio);
            {
                QPainter painter(&board);
                for (int i = 0; i < 9; ++i) {
                    painter.drawPixmap(QPointF((i % 3) * kCellPixels, (i / 3) * kCellPixels),
                                       sprites.Cell(sprite));
                }
            }
            // The plain board is kept, since ChangedArea needs the picture without the cursor to
            // compare with.
            QImage shown = board.copy();
            {
                QPainter painter(&shown);
                PaintCursorOutline(painter, CellPixelRect(1, 1), ratio);
            }
            // The painter above works in logical pixels, but the measure takes device pixels,
            // hence the scaled cell size for the middle cell.
            const vision::CursorMeasure measure = vision::MeasureCursor(
                shown, QRect(cell, cell, cell, cell), {rings.halo, rings.core});
            EXPECT_GE(measure.coreAgainstOuterHalo.least, 3.0);
            EXPECT_GE(measure.coreAgainstInnerHalo.least, 3.0);
            EXPECT_GE(vision::ChangedArea(board, shown), leastArea);
        }
    }
}

}  // namespace
}  // namespace kelvadro::test
