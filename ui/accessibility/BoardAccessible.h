#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QElapsedTimer>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace kelvadro {

class BoardSurface;
class BoardAccessible;
struct GameState;
enum class LabelColour;

// One cell of the board's table; made when first asked for, dropped with the table's size.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    // `said`, when given, is spoken after the cell's content instead of its place (nothing when
    // empty): a cell the cursor came to is heard as the announcement made it.
    CellAccessible(BoardAccessible* table, int col, int row,
                   std::optional<QString> said = std::nullopt);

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
    std::optional<QString> said_;
};

// One thing the board says, such as what a play did: a screen reader speaks it as the focus comes
// to it. Each is a new object, so the same words said twice are heard twice, and what is still
// queued for an older one is dropped with it. It is the board's last child, after its cells,
// until the cursor is heard again (Orca takes a focus without a place among its parent's
// children for a dead one).
class MessageAccessible : public QAccessibleInterface {
  public:
    MessageAccessible(QAccessibleInterface* board, QString text);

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
    QAccessible::State state() const override;

  private:
    QAccessibleInterface* board_;
    QString text_;
};

// `Picbase` as a table of the drawn board's rows and columns, read row by row. Its role is a
// filler's, like its cells', so that a screen reader reads one cell at a time.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit BoardAccessible(BoardSurface* board);
    ~BoardAccessible() override;

    [[nodiscard]] BoardSurface& board() const;
    // The board as drawn: after a size command the old deal shows until the next one.
    [[nodiscard]] int Index(int col, int row) const { return row * columnCount() + col; }
    [[nodiscard]] std::int16_t Cell(int col, int row) const;
    [[nodiscard]] int CellCount() const { return rowCount() * columnCount(); }

    QString text(QAccessible::Text t) const override;
    int childCount() const override { return CellCount() + (messageId_ != 0 ? 1 : 0); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int /*column*/) const override { return {}; }
    QString rowDescription(int /*row*/) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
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
    void Renew();
    // The cell's object is made anew, so a screen reader hears it as a new focus; the message
    // before it is done with.
    QAccessibleInterface* FreshCell(int col, int row, const QString& said);
    // Whether the deal has not been heard yet, once: its first cursor cell tells the size.
    bool TakeNewDeal() { return std::exchange(newDeal_, false); }
    // The message replaces the one before.
    QAccessibleInterface* FreshMessage(const QString& text);

    // The time label's colour turns are heard once each.
    bool ColourTurned(LabelColour colour);

    // The play's words just said, kept while nothing else is said and the player may still be
    // hearing them: a clock turn then says them again before its own, as it cuts them.
    void PlaySaid(const QString& words);
    [[nodiscard]] QString PlayBeingHeard() const;

  private:
    void DropMessage();
    void DropCells() const;

    mutable std::vector<QAccessible::Id> cellIds_;
    QAccessible::Id messageId_ = 0;
    LabelColour colour_;
    bool newDeal_ = true;
    QString playWords_;
    QElapsedTimer playSaid_;
};

}  // namespace kelvadro
