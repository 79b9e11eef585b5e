/*
 * Turns key presses into board commands, keeps the cell the keyboard cursor stands on, and draws
 * the outline round a cell. A key event first becomes a BoardKey; Move then handles the steps, the
 * row and column ends and the digit keys, which need only the board's size. The keys IsJump picks
 * out get no target from Move, so one has to be worked out elsewhere and can be handed to JumpTo.
 * Both keep the cursor within the size last given to Reset, so a board of another size needs a new
 * Reset first.
 */
#include "BoardCursor.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "GameState.h"

namespace kelvadro {

// The keypad flag is masked out, so keypad digits and Enter act like the main ones. Shift+F10 has
// to be tested before the Shift branch, which turns every key but S, G and C into kNone.
BoardKey BoardKeyFor(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_F10 && held == Qt::ShiftModifier) {
        return BoardKey::kPopup;
    }
    if (held == Qt::ShiftModifier) {
        switch (event.key()) {
            case Qt::Key_S:
                return BoardKey::kPreviousSliding;
            case Qt::Key_G:
                return BoardKey::kPreviousGroup;
            case Qt::Key_C:
                return BoardKey::kPreviousOfKind;
            default:
                return BoardKey::kNone;
        }
    }
    if (held != Qt::NoModifier) {
        return BoardKey::kNone;
    }
    if (event.key() >= Qt::Key_1 && event.key() <= Qt::Key_9) {
        // Relies on kColumn1 to kColumn9 being consecutive in the enum: key 3 gives kColumn1 + 2.
        return static_cast<BoardKey>(static_cast<int>(BoardKey::kColumn1) + event.key() -
                                     Qt::Key_1);
    }
    switch (event.key()) {
        case Qt::Key_Left:
            return BoardKey::kLeft;
        case Qt::Key_Right:
            return BoardKey::kRight;
        case Qt::Key_Up:
            return BoardKey::kUp;
        case Qt::Key_Down:
            return BoardKey::kDown;
        case Qt::Key_Home:
            return BoardKey::kRowStart;
        case Qt::Key_End:
            return BoardKey::kRowEnd;
        case Qt::Key_PageUp:
            return BoardKey::kColumnStart;
        case Qt::Key_PageDown:
            return BoardKey::kColumnEnd;
        case Qt::Key_0:
            return BoardKey::kColumn10;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return BoardKey::kPlay;
        case Qt::Key_Menu:
            return BoardKey::kPopup;
        case Qt::Key_N:
            return BoardKey::kTime;
        case Qt::Key_T:
            return BoardKey::kTiming;
        case Qt::Key_E:
            return BoardKey::kEmptyCell;
        case Qt::Key_S:
            return BoardKey::kNextSliding;
        case Qt::Key_G:
            return BoardKey::kNextGroup;
        case Qt::Key_C:
            return BoardKey::kNextOfKind;
        case Qt::Key_P:
            return BoardKey::kPlace;
        case Qt::Key_I:
            return BoardKey::kOverview;
        default:
            return BoardKey::kNone;
    }
}

// Zero-based: kColumn1 gives 0 and kColumn10 gives 9, so kColumn10 must directly follow kColumn9
// in the enum.
std::optional<int> ColumnOf(BoardKey key) {
    const int index = static_cast<int>(key) - static_cast<int>(BoardKey::kColumn1);
    if (index < 0 || key > BoardKey::kColumn10) {
        return std::nullopt;
    }
    return index;
}

bool IsJump(BoardKey key) {
    switch (key) {
        case BoardKey::kEmptyCell:
        case BoardKey::kNextSliding:
        case BoardKey::kPreviousSliding:
        case BoardKey::kNextGroup:
        case BoardKey::kPreviousGroup:
        case BoardKey::kNextOfKind:
        case BoardKey::kPreviousOfKind:
            return true;
        default:
            return false;
    }
}

// The position is stored as given, without the clamping JumpTo does, so it must already lie on the
// board.
void BoardCursor::Reset(int col, int row, int columns, int rows) {
    col_ = col;
    row_ = row;
    columns_ = columns;
    rows_ = rows;
    shown_ = false;
}

// True only if the cursor came to another cell. False means either a stop at an edge, which still
// marks the cursor as shown, or a key that is no movement, which changes nothing.
bool BoardCursor::Move(BoardKey key) {
    if (columns_ <= 0 || rows_ <= 0) {
        return false;
    }
    const int before = row_ * columns_ + col_;
    switch (key) {
        case BoardKey::kLeft:
            col_ = std::max(col_ - 1, 0);
            break;
        case BoardKey::kRight:
            col_ = std::min(col_ + 1, columns_ - 1);
            break;
        case BoardKey::kUp:
            row_ = std::max(row_ - 1, 0);
            break;
        case BoardKey::kDown:
            row_ = std::min(row_ + 1, rows_ - 1);
            break;
        case BoardKey::kRowStart:
            col_ = 0;
            break;
        case BoardKey::kRowEnd:
            col_ = columns_ - 1;
            break;
        case BoardKey::kColumnStart:
            row_ = 0;
            break;
        case BoardKey::kColumnEnd:
            row_ = rows_ - 1;
            break;
        default:
            if (const std::optional<int> col = ColumnOf(key)) {
                // A column beyond the board leaves the cursor where it is, as at an edge.
                col_ = *col < columns_ ? *col : col_;
                break;
            }
            return false;
    }
    shown_ = true;
    return row_ * columns_ + col_ != before;
}

// An empty optional equals no int, so a key that names no column gives false.
bool BoardCursor::OnColumnOf(BoardKey key) const { return ColumnOf(key) == col_; }

void BoardCursor::JumpTo(int col, int row) {
    // The inner max keeps the upper bound from falling below 0 on an empty board, where std::clamp
    // would be undefined.
    col_ = std::clamp(col, 0, std::max(columns_ - 1, 0));
    row_ = std::clamp(row, 0, std::max(rows_ - 1, 0));
    shown_ = true;
}

// BoardAccessible's childAt divides by the same kCellPixels to get back from a point to its cell,
// so the two must change together.
QRect CellPixelRect(int col, int row) {
    return {col * kCellPixels, row * kCellPixels, kCellPixels, kCellPixels};
}

QRect BoardCursor::CellRect() const { return CellPixelRect(col_, row_); }

CursorRings CursorRingsAt(qreal devicePixelRatio) {
    // Rounded up, so that no ring is thinner than asked at a ratio such as 1.25 or 1.5.
    const auto devicePixels = [devicePixelRatio](double logical) {
        // The tiny subtraction keeps floating-point noise just above a whole number from adding a
        // pixel. At 1.5 the widths 1 and 3 become 2 and 5.
        return std::max(1, static_cast<int>(std::ceil(logical * devicePixelRatio - 1e-9)));
    };
    return {devicePixels(1.0), devicePixels(3.0)};
}

void PaintCursorOutline(QPainter& painter, const QRect& cell, qreal devicePixelRatio) {
    // In device pixels, so that no ring straddles a pixel edge at 1.5x.
    const auto toDevice = [devicePixelRatio](int logical) {
        return static_cast<int>(std::lround(logical * devicePixelRatio));
    };
    // QRect's right() and bottom() are the last pixels inside, so the edge one past them is scaled
    // and 1 taken off again. At 1.5, a cell from 10 to 19 covers 15 to 29 and its neighbour starts
    // at 30, with no gap or overlap.
    const QRect device(QPoint(toDevice(cell.left()), toDevice(cell.top())),
                       QPoint(toDevice(cell.right() + 1) - 1, toDevice(cell.bottom() + 1) - 1));
    const CursorRings rings = CursorRingsAt(devicePixelRatio);
    painter.save();
    // Drops the caller's own translation or scaling too, so the cell is measured from the paint
    // device's origin. The scale below then cancels the device's pixel ratio, leaving one unit per
    // device pixel.
    painter.resetTransform();
    painter.scale(1.0 / devicePixelRatio, 1.0 / devicePixelRatio);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Four bands lying wholly inside r. They overlap at the corners, which does not show because
    // the colours are opaque.
    const auto frame = [&painter](const QRect& r, int width, const QColor& colour) {
        painter.fillRect(r.left(), r.top(), r.width(), width, colour);
        painter.fillRect(r.left(), r.bottom() - width + 1, r.width(), width, colour);
        painter.fillRect(r.left(), r.top(), width, r.height(), colour);
        painter.fillRect(r.right() - width + 1, r.top(), width, r.height(), colour);
    };
    const auto inset = [&device](int by) { return device.adjusted(by, by, -by, -by); };
    // White on both sides of the black keeps the outline visible over dark and light cells. With a
    // halo of 2 and a core of 5, the rings start 0, 2 and 7 pixels in and take up 9 on each side.
    frame(device, rings.halo, Qt::white);
    frame(inset(rings.halo), rings.core, Qt::black);
    frame(inset(rings.halo + rings.core), rings.halo, Qt::white);
    painter.restore();
}

}  // namespace kelvadro
