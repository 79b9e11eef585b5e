#include "BoardAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QMenu>
#include <QWidget>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "BoardCursor.h"
#include "BoardSurface.h"
#include "Click.h"
#include "Clock.h"
#include "GameState.h"
#include "Texts.h"

namespace kelvadro {
namespace {

constexpr char kDecorationProperty[] = "kelvadroDecoration";
constexpr char kHoldsDecorationsProperty[] = "kelvadroHoldsDecorations";

QString CellName(std::int16_t value) {
    if (value < 0 || value >= kCellValueCount) {
        return {};
    }
    return QString::fromUtf8(texts::kCellNames[static_cast<std::size_t>(value)]);
}

class BoardAccessible;

// One cell of the board's table; made when first asked for, dropped with the table's size.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    // `said`, when given, is spoken after the cell's content instead of its place.
    CellAccessible(BoardAccessible* table, int col, int row, QString said = {})
        : table_(table), col_(col), row_(row), said_(std::move(said)) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override;
    // A filler rather than a table cell: Orca reads a table cell's whole row and its place in
    // English, and says "table cell"; a filler it reads by its name and description alone.
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

  private:
    BoardAccessible* table_;
    int col_;
    int row_;
    QString said_;
};

// One thing the board says, such as what a play did: a screen reader speaks it as the focus comes
// to it. Each is a new object, so the same words said twice are heard twice, and what is still
// queued for an older one is dropped with it. It is the board's last child, after its cells,
// until the cursor is heard again (Orca takes a focus without a place among its parent's
// children for a dead one).
class MessageAccessible : public QAccessibleInterface {
  public:
    MessageAccessible(QAccessibleInterface* board, QString text)
        : board_(board), text_(std::move(text)) {}

    bool isValid() const override { return board_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_->window(); }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return board_; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? text_ : QString();
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override { return board_->rect(); }
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.focused = true;
        return state;
    }

  private:
    QAccessibleInterface* board_;
    QString text_;
};

// What changed in one cell since it was last announced.
struct CellChange {
    int index;
    std::int16_t before;
    std::int16_t after;
};

// `Picbase` as a table of the drawn board's rows and columns, read row by row. Its role is a
// filler's, like its cells', so that a screen reader reads one cell at a time.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit BoardAccessible(BoardSurface* board) : QAccessibleWidget(board, QAccessible::Client) {
        Remember();
    }
    ~BoardAccessible() override {
        DropCells();
        DropMessage();
    }

    [[nodiscard]] BoardSurface& board() const { return *static_cast<BoardSurface*>(widget()); }
    [[nodiscard]] const GameState& game() const { return board().state(); }
    // The board as drawn: after a size command the old deal shows until the next one.
    [[nodiscard]] int Index(int col, int row) const { return row * columnCount() + col; }
    [[nodiscard]] std::int16_t Cell(int col, int row) const {
        return game().board[static_cast<std::size_t>(Index(col, row))];
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QString::fromUtf8(texts::kBoardName)
                                      : QAccessibleWidget::text(t);
    }
    int childCount() const override { return CellCount() + (messageId_ != 0 ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (index == CellCount() && messageId_ != 0) {
            return QAccessible::accessibleInterface(messageId_);
        }
        if (index < 0 || index >= CellCount()) {
            return nullptr;
        }
        return cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child != nullptr && messageId_ != 0 &&
            child == QAccessible::accessibleInterface(messageId_)) {
            return CellCount();
        }
        const auto* cell = dynamic_cast<const CellAccessible*>(child);
        if (cell == nullptr || cell->table() != this || !cell->isValid()) {
            return -1;
        }
        return Index(cell->columnIndex(), cell->rowIndex());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = board().mapFromGlobal(QPoint(x, y));
        const int col = at.x() / kCellPixels;
        const int row = at.y() / kCellPixels;
        if (at.x() < 0 || at.y() < 0 || col >= columnCount() || row >= rowCount()) {
            return nullptr;
        }
        return cellAt(row, col);
    }
    [[nodiscard]] int CellCount() const { return rowCount() * columnCount(); }

    QAccessibleInterface* focusChild() const override {
        if (!board().hasFocus() || CellCount() == 0) {
            return nullptr;
        }
        return cellAt(board().cursor().row(), board().cursor().col());
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) {
            return nullptr;
        }
        // A deal while no assistive technology listened left cells of the size before.
        if (cellIds_.size() != static_cast<std::size_t>(CellCount())) {
            DropCells();
            cellIds_.resize(static_cast<std::size_t>(CellCount()), 0);
        }
        auto& id = cellIds_[static_cast<std::size_t>(Index(column, row))];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(
                new CellAccessible(const_cast<BoardAccessible*>(this), column, row));
        }
        return QAccessible::accessibleInterface(id);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int /*column*/) const override { return {}; }
    QString rowDescription(int /*row*/) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return board().drawnColumns(); }
    int rowCount() const override { return board().drawnRows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int /*column*/) const override { return false; }
    bool isRowSelected(int /*row*/) const override { return false; }
    bool selectRow(int /*row*/) override { return false; }
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectRow(int /*row*/) override { return false; }
    bool unselectColumn(int /*column*/) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {}

    // A new deal: cells of another size are dropped, and what the player hears starts afresh.
    void Renew() {
        if (cellIds_.size() != static_cast<std::size_t>(CellCount())) {
            DropCells();
        }
        Remember();
    }

    // Cells whose contents differ from what was last announced; they are kept for the next
    // play's announcement too.
    std::vector<int> TakeChanges() {
        std::vector<int> changed;
        for (int i = 0; i < CellCount(); ++i) {
            const auto entry = static_cast<std::size_t>(i);
            if (game().board[entry] != heard_[entry]) {
                unspoken_.push_back({i, heard_[entry], game().board[entry]});
                heard_[entry] = game().board[entry];
                changed.push_back(i);
            }
        }
        return changed;
    }
    // The changes since the last play's announcement.
    std::vector<CellChange> TakePlayed() { return std::exchange(unspoken_, {}); }

    // The cell's object is made anew, so a screen reader hears it as a new focus; the message
    // before it is done with.
    QAccessibleInterface* FreshCell(int col, int row, const QString& said) {
        DropMessage();
        cellAt(row, col);  // sizes the cells to the board
        auto& id = cellIds_[static_cast<std::size_t>(Index(col, row))];
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
        id = QAccessible::registerAccessibleInterface(new CellAccessible(this, col, row, said));
        return QAccessible::accessibleInterface(id);
    }
    // The message replaces the one before.
    QAccessibleInterface* FreshMessage(const QString& text) {
        DropMessage();
        messageId_ = QAccessible::registerAccessibleInterface(new MessageAccessible(this, text));
        return QAccessible::accessibleInterface(messageId_);
    }

    // The time label's colour turns are heard once each.
    bool ColourTurned(LabelColour colour) { return std::exchange(colour_, colour) != colour; }

  private:
    void Remember() {
        heard_ = game().board;
        unspoken_.clear();
        colour_ = LabelColour::kWhite;
        cellIds_.resize(static_cast<std::size_t>(CellCount()), 0);
    }
    void DropMessage() {
        if (messageId_ != 0) {
            QAccessible::deleteAccessibleInterface(messageId_);
            messageId_ = 0;
        }
    }
    void DropCells() const {
        for (const QAccessible::Id id : cellIds_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
        cellIds_.clear();
    }

    mutable std::vector<QAccessible::Id> cellIds_;
    QAccessible::Id messageId_ = 0;
    std::array<std::int16_t, kBoardEntries> heard_{};
    std::vector<CellChange> unspoken_;
    LabelColour colour_ = LabelColour::kWhite;
};

bool CellAccessible::isValid() const {
    return table_->isValid() && col_ < table_->columnCount() && row_ < table_->rowCount();
}

QWindow* CellAccessible::window() const { return table_->window(); }

QAccessibleInterface* CellAccessible::parent() const { return table_; }

QAccessibleInterface* CellAccessible::table() const { return table_; }

QString CellAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Name:
            return CellName(table_->Cell(col_, row_));
        case QAccessible::Description:
            return said_.isEmpty()
                       ? QString::fromUtf8(texts::kCellPlace).arg(row_ + 1).arg(col_ + 1)
                       : said_;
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

// The helpers the toolkit itself keeps out of a widget's children.
bool IsToolkitDetail(const QWidget& child) {
    const QString name = child.objectName();
    return qobject_cast<const QFocusFrame*>(&child) != nullptr ||
           qobject_cast<const QMenu*>(&child) != nullptr ||
           name == QLatin1String("qt_rubberband") ||
           name == QLatin1String("qt_qmainwindow_extended_splitter") ||
           name == QLatin1String("qt_spinbox_lineedit");
}

// A plain container read as the toolkit reads it, less its children flagged as decorations.
class ContainerAccessible : public QAccessibleWidget {
  public:
    explicit ContainerAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> children = Children();
        if (index < 0 || index >= static_cast<int>(children.size())) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QWidget*> children = Children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (child != nullptr && child->object() == children[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

  private:
    [[nodiscard]] std::vector<QWidget*> Children() const {
        std::vector<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child != nullptr && !child->isWindow() && !IsToolkitDetail(*child) &&
                !child->property(kDecorationProperty).toBool()) {
                shown.push_back(child);
            }
        }
        return shown;
    }
};

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (auto* board = qobject_cast<BoardSurface*>(widget)) {
        return new BoardAccessible(board);
    }
    if (widget->property(kHoldsDecorationsProperty).toBool()) {
        return new ContainerAccessible(widget);
    }
    return nullptr;
}

// Nothing is compared or sent while no assistive technology listens. The toolkit may have made
// the board's interface all the same (its own focus events ask for it), so that is no sign.
BoardAccessible* BoardInterface(BoardSurface& board) {
    if (!QAccessible::isActive() && !board.HasAccessibleListener()) {
        return nullptr;
    }
    return dynamic_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&board));
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

void HideFromAccessibility(QWidget& decoration) {
    decoration.setProperty(kDecorationProperty, true);
    if (QWidget* parent = decoration.parentWidget()) {
        parent->setProperty(kHoldsDecorationsProperty, true);
    }
}

void ConnectAnnouncements(BoardSurface& board) {
    QObject::connect(&board, &BoardSurface::dealt, &board, [&board] { AnnounceNewBoard(board); });
    QObject::connect(&board, &BoardSurface::cursorFocused, &board,
                     [&board] { AnnounceCursor(board); });
    QObject::connect(&board, &BoardSurface::refreshed, &board,
                     [&board] { AnnounceChangedCells(board); });
    QObject::connect(&board, &BoardSurface::edgeReached, &board, [&board] { AnnounceEdge(board); });
    QObject::connect(&board, &BoardSurface::timeAsked, &board, [&board] { AnnounceTime(board); });
}

void AnnounceNewBoard(BoardSurface& board) {
    BoardAccessible* table = BoardInterface(board);
    if (table == nullptr) {
        return;
    }
    table->Renew();
    QAccessibleTableModelChangeEvent reset(&board, QAccessibleTableModelChangeEvent::ModelReset);
    board.Announce(&reset);
    AnnounceCursor(board);
}

namespace {

// The board speaks only while the player is on it: not while it is hidden behind its popup, nor
// while a box or a menu has the keys.
BoardAccessible* Speaker(BoardSurface& board) {
    BoardAccessible* table = BoardInterface(board);
    if (table == nullptr || !board.isVisible() || !board.hasFocus() || table->CellCount() == 0) {
        return nullptr;
    }
    return table;
}

void SayThrough(BoardSurface& board, BoardAccessible* table, const QString& text) {
    if (table == nullptr) {
        return;
    }
    QAccessibleEvent focus(table->FreshMessage(text), QAccessible::Focus);
    board.Announce(&focus);
}

void Say(BoardSurface& board, const QString& text) { SayThrough(board, Speaker(board), text); }

QString PlayText(const std::vector<CellChange>& changes, PlayOutcome outcome, const GameState& game,
                 int columns) {
    switch (outcome) {
        case PlayOutcome::kNothing:
            return QString::fromUtf8(texts::kSayNothing);
        case PlayOutcome::kSlid: {
            // The piece went into the cell that was empty.
            const auto into = std::find_if(changes.begin(), changes.end(),
                                           [](const CellChange& c) { return c.before == kEmpty; });
            if (into == changes.end()) {
                return {};  // the board was first read after the press: no cell to tell of
            }
            return QString::fromUtf8(texts::kSaySlid)
                .arg(CellName(into->after))
                .arg(into->index / columns + 1)
                .arg(into->index % columns + 1);
        }
        default:  // an erase, whether or not it ends the game
            return QString::fromUtf8(texts::kSayErased)
                .arg(game.eraseCount)
                .arg(Bonus(game.eraseCount));
    }
}

void SayCursor(BoardSurface& board, const QString& said) {
    BoardAccessible* table = Speaker(board);
    if (table == nullptr) {
        return;
    }
    QAccessibleEvent focus(table->FreshCell(board.cursor().col(), board.cursor().row(), said),
                           QAccessible::Focus);
    board.Announce(&focus);
}

}  // namespace

void AnnounceCursor(BoardSurface& board) { SayCursor(board, {}); }

// The cell is heard again, so that a held arrow ends on it too.
void AnnounceEdge(BoardSurface& board) { SayCursor(board, QString::fromUtf8(texts::kSayEdge)); }

// Said once the board is hidden: hiding it moves the focus, and the toolkit's focus event for that
// would come after the words and be heard instead of them.
void AnnouncePopup(BoardSurface& board) {
    SayThrough(board, BoardInterface(board), QString::fromUtf8(texts::kSayMenu));
}

void AnnouncePlay(BoardSurface& board, PlayOutcome outcome) {
    BoardAccessible* table = BoardInterface(board);
    if (table == nullptr) {
        return;
    }
    const std::vector<CellChange> changes = table->TakePlayed();
    const QString text = PlayText(changes, outcome, board.state(), table->columnCount());
    if (!text.isEmpty()) {
        Say(board, text);
    }
}

void AnnounceTime(BoardSurface& board) {
    const GameState& game = board.state();
    Say(board, game.playing ? QString::fromUtf8(texts::kSayTimeLeft).arg(game.timeLeft)
                            : QString::fromUtf8(texts::kSayGameOver));
}

void AnnounceClock(BoardSurface& board, LabelColour colour) {
    BoardAccessible* table = BoardInterface(board);
    if (table != nullptr && table->ColourTurned(colour) && colour != LabelColour::kWhite) {
        Say(board, QString::fromUtf8(texts::kSayTimeLeft).arg(board.state().timeLeft));
    }
}

void AnnounceTiming(BoardSurface& board, const QString& said) {
    SayThrough(board, BoardInterface(board), said);
}

void AnnounceChangedCells(BoardSurface& board) {
    BoardAccessible* table = BoardInterface(board);
    if (table == nullptr) {
        return;
    }
    for (const int index : table->TakeChanges()) {
        QAccessibleEvent renamed(&board, QAccessible::NameChanged);
        renamed.setChild(index);
        board.Announce(&renamed);
    }
}

}  // namespace kelvadro
