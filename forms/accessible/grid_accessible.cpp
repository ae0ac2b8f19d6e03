#include "forms/accessible/grid_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <map>

#include "forms/accessible/name_notices.h"
#include "forms/controls/string_grid.h"

namespace forms {
namespace {

// What a cell's interface and the one for a cell outside the table share: a
// table cell of the grid's table, with no object and no children of its own.
class GridChildAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    explicit GridChildAccessible(TStringGrid& grid) : grid_(&grid) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return grid_ != nullptr ? grid_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(grid_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }
    QAccessibleInterface* table() const override { return parent(); }

    // Forgets the grid, which is going: its destruction may ask the cell
    // whether it is valid once the grid is no longer a grid.
    void Detach() { grid_.clear(); }

protected:
    QPointer<TStringGrid> grid_;
};

// A cell of a string grid: fixed cells are the headers of their row or
// column, the others plain cells, editable when the grid lets them be.
class GridCellAccessible : public GridChildAccessible {
public:
    GridCellAccessible(TStringGrid& grid, int row, int column)
        : GridChildAccessible(grid), row_(row), column_(column) {}

    bool isValid() const override {
        return grid_ != nullptr && row_ < grid_->rowCount() && column_ < grid_->columnCount();
    }

    QString text(QAccessible::Text kind) const override {
        const QTableWidgetItem* cell = Item();
        return kind == QAccessible::Name && cell != nullptr ? cell->text() : QString();
    }

    QRect rect() const override {
        // visualRect is relative to the viewport, not to the grid's outer frame, so the viewport
        // does the mapping to the screen.
        const QRect cell = grid_->visualRect(grid_->model()->index(row_, column_));
        return QRect(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::Role role() const override {
        // A corner cell lies in a fixed row as well as a fixed column; the row test keeps it out
        // of this branch, and it becomes a column header below.
        if (column_ < TStringGrid::kFixedCols && row_ >= TStringGrid::kFixedRows) {
            return QAccessible::RowHeader;
        }
        if (row_ < TStringGrid::kFixedRows) {
            return QAccessible::ColumnHeader;
        }
        return QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        const QTableWidgetItem* cell = Item();
        // This covers more than isValid(): a place inside the grid that has no item is reported as
        // invalid too.
        if (cell == nullptr) {
            state.invalid = true;
            return state;
        }
        // A cell scrolled wholly out of the viewport counts as invisible; one that is partly in
        // view does not.
        state.invisible = !grid_->isVisible() ||
                          !grid_->viewport()->rect().intersects(grid_->visualItemRect(cell));
        // Cells that cannot be selected never claim focus or selection. The current cell is
        // focused only while the grid itself has the keyboard.
        if (cell->flags() & Qt::ItemIsSelectable) {
            state.focusable = true;
            state.selectable = true;
            state.selected = cell->isSelected();
            state.focused = grid_->hasFocus() && grid_->currentItem() == cell;
        }
        state.editable = (cell->flags() & Qt::ItemIsEditable) != 0;
        return state;
    }

    // The table cell interface.
    bool isSelected() const override {
        const QTableWidgetItem* cell = Item();
        return cell != nullptr && cell->isSelected();
    }
    // A header cell is its own header: the bridge asks the first cell of a
    // row for the row's header.
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {CellOf(0, column_)}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        if (row_ < TStringGrid::kFixedRows) {
            return {};
        }
        return {CellOf(row_, 0)};
    }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }

    int Row() const { return row_; }
    int Column() const { return column_; }

private:
    // Validity is tested first, so a destroyed grid is not dereferenced.
    QTableWidgetItem* Item() const { return isValid() ? grid_->item(row_, column_) : nullptr; }
    QAccessibleInterface* CellOf(int row, int column) const {
        // Goes through the table rather than making a cell, so a header is the same object a
        // reader meets as a child.
        QAccessibleInterface* grid = parent();
        return grid != nullptr ? grid->tableInterface()->cellAt(row, column) : nullptr;
    }

    int row_;
    int column_;
};

// What the table answers for a cell outside it. The toolkit's bridge
// follows the table's cell without looking for every question a screen
// reader asks by row and column (extents, selection, headers), so there is
// always one: no place, no extent, no headers, never selected, and not a
// child of the table.
class NoCellAccessible : public GridChildAccessible {
public:
    explicit NoCellAccessible(TStringGrid& grid) : GridChildAccessible(grid) {}

    bool isValid() const override { return false; }
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invalid = true;
        state.invisible = true;
        return state;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
};

// A string grid as a table. Its children are its cells, row by row; the
// toolkit's own table adds its header views, which the grid hides.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(TStringGrid& grid) : QAccessibleWidget(&grid, QAccessible::Table) {}

    ~GridAccessible() override {
        for (const auto& [index, id] : cells_) {
            DeleteChild(id);
        }
        if (noCell_ != 0) {
            DeleteChild(noCell_);
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return Grid().rowCount() * Grid().columnCount(); }
    QAccessibleInterface* child(int index) const override {
        // This also guards the division below: without columns childCount() is 0 and every index
        // is turned away here.
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        const auto found = cells_.find(index);
        if (found != cells_.end()) {
            return QAccessible::accessibleInterface(found->second);
        }
        const int columns = Grid().columnCount();
        // Children are numbered row by row: with 4 columns, index 6 is row 6 / 4 = 1, column 6 % 4
        // = 2.
        auto* cell = new GridCellAccessible(Grid(), index / columns, index % columns);
        cells_[index] = QAccessible::registerAccessibleInterface(cell);  // the cache owns it
        return cell;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const GridCellAccessible*>(child);
        // Any other interface fails the cast, the placeholder included, and a cell of another grid
        // has another parent; both give -1.
        if (cell == nullptr || cell->parent() != this) {
            return -1;
        }
        return IndexOf(cell->Row(), cell->Column());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex index = Grid().indexAt(Grid().viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = Grid().currentIndex();
        return Grid().hasFocus() && current.isValid() ? Cell(current.row(), current.column())
                                                      : nullptr;
    }

    // The table interface. Never null: outside the table it is the cell
    // that is not there.
    QAccessibleInterface* cellAt(int row, int column) const override {
        // In a table of 5 rows, row 5 finds no cell and the caller gets the placeholder, whose row
        // index is -1 and whose extents are 0.
        QAccessibleInterface* cell = Cell(row, column);
        return cell != nullptr ? cell : NoCell();
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // CellUnicode is given the column first and the row second, the reverse of cellAt.
    QString columnDescription(int column) const override { return Grid().CellUnicode(column, 0); }
    QString rowDescription(int row) const override { return Grid().CellUnicode(0, row); }
    int columnCount() const override { return Grid().columnCount(); }
    int rowCount() const override { return Grid().rowCount(); }
    int selectedCellCount() const override {
        return static_cast<int>(Grid().selectedItems().size());
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : Grid().selectionModel()->selectedIndexes()) {
            cells.append(Cell(index.row(), index.column()));
        }
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    // The fixed cells are never selected, so neither is a whole row or column.
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        // While an update handler is installed the toolkit delivers a table change here twice:
        // once as reported and once more when the handler passes it on. Skipping the second pass
        // keeps each name change from being announced twice.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged ||
            PassingEventOn()) {
            return;  // the cells know their place; nothing is cached by place
        }
        // A cell's text is its name: readers that keep names hear of the change.
        for (int row = std::max(event->firstRow(), 0); row <= event->lastRow(); ++row) {
            // A first row or column of -1 is raised to 0, and places beyond the table yield no
            // cell and are skipped. Rows 2 to 3 of column 1 give two events.
            for (int column = std::max(event->firstColumn(), 0); column <= event->lastColumn();
                 ++column) {
                if (QAccessibleInterface* cell = Cell(row, column)) {
                    QAccessibleEvent changed(cell, QAccessible::NameChanged);
                    QAccessible::updateAccessibility(&changed);
                }
            }
        }
    }

    // The grid's numbering must be the inverse of the split in child(): with 4 columns, row 1 and
    // column 2 have to give 6, or Cell would return a different cell.
    int IndexOf(int row, int column) const { return Grid().AccessibleChildIndex(row, column); }

private:
    TStringGrid& Grid() const { return *static_cast<TStringGrid*>(widget()); }

    // The cell at row and column, or null outside the table.
    QAccessibleInterface* Cell(int row, int column) const {
        // Row and column are tested separately because a flat index would hide an overrun: with 4
        // columns, row 0, column 4 would pass for row 1, column 0.
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) {
            return nullptr;
        }
        return child(IndexOf(row, column));
    }
    QAccessibleInterface* NoCell() const {
        // An id of 0 means not made yet; afterwards one placeholder serves all places outside.
        if (noCell_ == 0) {
            // The cache owns it until the table goes.
            noCell_ = QAccessible::registerAccessibleInterface(new NoCellAccessible(Grid()));
        }
        return QAccessible::accessibleInterface(noCell_);
    }

    static void DeleteChild(QAccessible::Id id) {
        if (QAccessibleInterface* child = QAccessible::accessibleInterface(id)) {
            static_cast<GridChildAccessible*>(child)->Detach();  // every child is one
        }
        QAccessible::deleteAccessibleInterface(id);
    }

    mutable std::map<int, QAccessible::Id> cells_;  // by child index
    mutable QAccessible::Id noCell_ = 0;            // made when first asked for
};

}  // namespace

QAccessibleInterface* GridAccessibleInterface(TStringGrid& grid) {
    return new GridAccessible(grid);
}

}  // namespace forms
