/*
 * Presents the board to assistive technology as a table whose children are its cells, plus at most
 * one spoken message. Cells are made when first asked for and read their word from the live board;
 * the table keeps their ids in cellIds_, while the toolkit's registry owns the objects. To have
 * something spoken, a caller takes a fresh cell or message and sends a focus event on it, which
 * replaces the message before. The table also remembers the clock colour last told and the words
 * of the latest play.
 */
#include "BoardAccessible.h"

#include <cstddef>
#include <utility>

#include "BoardCursor.h"
#include "BoardSurface.h"
#include "Clock.h"
#include "GameState.h"
#include "Texts.h"
#include "Words.h"

namespace kelvadro {
namespace {

// Orca starts a focus's words 0.25-0.9 s after it, and a play's words last under a second at its
// default rate (docs/speech.md).
constexpr qint64 kPlayHeardMs = 2000;

}  // namespace

CellAccessible::CellAccessible(BoardAccessible* table, int col, int row,
                               std::optional<QString> said)
    : table_(table), col_(col), row_(row), said_(std::move(said)) {}

bool CellAccessible::isValid() const {
    // A reader may still hold a cell of a larger board: column 6 of a 7 x 7 deal is no longer
    // valid once 5 x 5 is drawn.
    return table_->isValid() && col_ < table_->columnCount() && row_ < table_->rowCount();
}

QWindow* CellAccessible::window() const { return table_->window(); }

QAccessibleInterface* CellAccessible::parent() const { return table_; }

QAccessibleInterface* CellAccessible::table() const { return table_; }

QString CellAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name:
            return QString::fromStdString(speech::CellWord(table_->Cell(col_, row_)));
        case QAccessible::Description:
            // An empty said_ is not the same as none: a move along a row passes empty text so that
            // only the cell's word is heard, while a cell without said_ describes its place.
            return said_ ? *said_ : QString::fromStdString(speech::PlaceWords({col_, row_}));
        default:
            return {};
    }
}

QRect CellAccessible::rect() const {
    const QRect cell = CellPixelRect(col_, row_);
    return {table_->board().mapToGlobal(cell.topLeft()), cell.size()};
}

QAccessible::State CellAccessible::state() const {
    QAccessible::State state;
    const BoardSurface& board = table_->board();
    state.focusable = true;
    state.focused =
        board.hasFocus() && board.cursor().col() == col_ && board.cursor().row() == row_;
    state.invisible = !board.isVisible();
    return state;
}

MessageAccessible::MessageAccessible(QAccessibleInterface* board, QString text)
    : board_(board), text_(std::move(text)) {}

QAccessible::State MessageAccessible::state() const {
    QAccessible::State state;
    state.focusable = true;
    // Reported even when the board lacks the keys, since the popup's opening and a size choice are
    // said then too.
    state.focused = true;
    return state;
}

BoardAccessible::BoardAccessible(BoardSurface* board)
    : QAccessibleWidget(board, QAccessible::Client), colour_(LabelColour::kWhite) {
    Renew();
}

BoardAccessible::~BoardAccessible() {
    // Cells and message point back to this table, so they must go before it does.
    DropCells();
    DropMessage();
}

BoardSurface& BoardAccessible::board() const { return *static_cast<BoardSurface*>(widget()); }

std::int16_t BoardAccessible::Cell(int col, int row) const {
    return board().state().board[static_cast<std::size_t>(Index(col, row))];
}

int BoardAccessible::columnCount() const { return board().drawnColumns(); }

int BoardAccessible::rowCount() const { return board().drawnRows(); }

QString BoardAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Name ? QString::fromUtf8(texts::kBoardName)
                                  : QAccessibleWidget::text(t);
}

QAccessibleInterface* BoardAccessible::child(int index) const {
    // The message sits one past the last cell: on a 5 x 5 board the cells are children 0 to 24 and
    // the message is 25. indexOfChild gives the same number back.
    if (index == CellCount() && messageId_ != 0) {
        return QAccessible::accessibleInterface(messageId_);
    }
    if (index < 0 || index >= CellCount()) {
        return nullptr;
    }
    // Children run row by row: with 5 columns, index 7 is row 1, column 2.
    return cellAt(index / columnCount(), index % columnCount());
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child != nullptr && messageId_ != 0 &&
        child == QAccessible::accessibleInterface(messageId_)) {
        return CellCount();
    }
    const auto* cell = dynamic_cast<const CellAccessible*>(child);
    // A cell of another table, or one left outside the present size, has no index here.
    if (cell == nullptr || cell->table() != this || !cell->isValid()) {
        return -1;
    }
    return Index(cell->columnIndex(), cell->rowIndex());
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    const QPoint at = board().mapFromGlobal(QPoint(x, y));
    const int col = at.x() / kCellPixels;
    const int row = at.y() / kCellPixels;
    // The signs are tested on the pixels because division rounds towards zero: a point 5 pixels
    // left of the board would otherwise count as column 0.
    if (at.x() < 0 || at.y() < 0 || col >= columnCount() || row >= rowCount()) {
        return nullptr;
    }
    return cellAt(row, col);
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    if (!board().hasFocus() || CellCount() == 0) {
        return nullptr;
    }
    return cellAt(board().cursor().row(), board().cursor().col());
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) {
        return nullptr;
    }
    // A deal while no assistive technology listened left cells of the size before.
    if (cellIds_.size() != static_cast<std::size_t>(CellCount())) {
        DropCells();
        cellIds_.resize(static_cast<std::size_t>(CellCount()), 0);
    }
    auto& id = cellIds_[static_cast<std::size_t>(Index(column, row))];
    // Id 0 marks a cell not made yet.
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(
            new CellAccessible(const_cast<BoardAccessible*>(this), column, row));
    }
    return QAccessible::accessibleInterface(id);
}

void BoardAccessible::Renew() {
    // A deal of the same size keeps its cells, as they look up their piece whenever they are
    // asked.
    if (cellIds_.size() != static_cast<std::size_t>(CellCount())) {
        DropCells();
    }
    // Back to white, so that the new game's turn to yellow counts as a change even if the last
    // game ended in yellow.
    colour_ = LabelColour::kWhite;
    newDeal_ = true;
    cellIds_.resize(static_cast<std::size_t>(CellCount()), 0);
}

// The place must be on the board, as it indexes cellIds_ directly. The returned cell lasts until
// it is replaced or the cells are dropped, so callers should use it at once.
QAccessibleInterface* BoardAccessible::FreshCell(int col, int row, const QString& said) {
    DropMessage();
    cellAt(row, col);  // sizes the cells to the board
    auto& id = cellIds_[static_cast<std::size_t>(Index(col, row))];
    if (id != 0) {
        QAccessible::deleteAccessibleInterface(id);
    }
    // The words are handed over at construction, so new words need a new cell in the old one's
    // slot.
    id = QAccessible::registerAccessibleInterface(new CellAccessible(this, col, row, said));
    return QAccessible::accessibleInterface(id);
}

QAccessibleInterface* BoardAccessible::FreshMessage(const QString& text) {
    DropMessage();
    messageId_ = QAccessible::registerAccessibleInterface(new MessageAccessible(this, text));
    return QAccessible::accessibleInterface(messageId_);
}

bool BoardAccessible::ColourTurned(LabelColour colour) {
    // Stores the new colour and compares it with the one before: white to yellow is true, yellow
    // again is false.
    return std::exchange(colour_, colour) != colour;
}

// Call this after FreshMessage has made the play's message, because dropping the previous message
// also stops this timer.
void BoardAccessible::PlaySaid(const QString& words) {
    playWords_ = words;
    playSaid_.start();
}

QString BoardAccessible::PlayBeingHeard() const {
    // Words said 1500 ms ago are returned, those said 2000 ms ago are not. Read this before saying
    // anything else, which would end the play's time.
    return playSaid_.isValid() && playSaid_.elapsed() < kPlayHeardMs ? playWords_ : QString();
}

void BoardAccessible::DropMessage() {
    // Done even when there is no message, so a fresh cell or message also ends the time in which a
    // play counts as being heard.
    playSaid_.invalidate();
    if (messageId_ != 0) {
        QAccessible::deleteAccessibleInterface(messageId_);
        messageId_ = 0;
    }
}

void BoardAccessible::DropCells() const {
    for (const QAccessible::Id id : cellIds_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    // The emptied list no longer matches the board's size, which makes the next cellAt fill it
    // with zeros again.
    cellIds_.clear();
}

}  // namespace kelvadro
