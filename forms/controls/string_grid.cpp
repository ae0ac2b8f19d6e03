#include "forms/controls/string_grid.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

#include "forms/controls/grid_cell_delegate.h"
#include "forms/controls/grid_clipboard.h"
#include "forms/controls/keys.h"
#include "forms/core/form_error.h"
#include "forms/core/windows_1251_text.h"

namespace forms {
namespace {

constexpr int kDefaultCount = 5;
constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;

// The options the grid knows; lines are drawn when any line option is set.
constexpr std::string_view kLineOptions[] = {"goFixedVertLine", "goFixedHorzLine", "goVertLine",
                                             "goHorzLine"};
constexpr std::string_view kRangeSelect = "goRangeSelect";
constexpr std::string_view kEditing = "goEditing";

bool IsCopyKey(const QKeyEvent& event) {
    // Ctrl+Insert is the older copy key; not every platform lists it for Copy.
    return event.matches(QKeySequence::Copy) ||
           (event.key() == Qt::Key_Insert && event.modifiers() == Qt::ControlModifier);
}

bool IsKnownOption(std::string_view name) {
    return name == kRangeSelect || name == kEditing ||
           std::ranges::find(kLineOptions, name) != std::end(kLineOptions);
}

// Sets the size of every cell along a header, and of those added later.
void SetSectionSizes(QHeaderView& header, int size) {
    header.setDefaultSectionSize(size);
    for (int section = 0; section < header.count(); ++section) {
        header.resizeSection(section, size);
    }
}

// Tells assistive technology of an event of a cell; nothing for an invalid one.
void NotifyAccessibility(TStringGrid& grid, QAccessible::Event type, const QModelIndex& cell) {
    if (!QAccessible::isActive() || !cell.isValid()) {
        return;
    }
    QAccessibleEvent event(&grid, type);
    event.setChild(grid.AccessibleChildIndex(cell.row(), cell.column()));
    QAccessible::updateAccessibility(&event);
}

}  // namespace

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent) {
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(kGridLineWidth);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabKeyNavigation(false);  // Tab moves to the next control
    setWordWrap(false);
    setSelectionBehavior(SelectItems);
    setItemDelegate(new GridCellDelegate(this));
    SetDefaultColWidth(kDefaultColWidth);
    SetDefaultRowHeight(kDefaultRowHeight);
    setColumnCount(kDefaultCount);
    setRowCount(kDefaultCount);
    ApplyOptions();  // fills the cells
}

QTableWidgetItem& TStringGrid::CellItem(int column, int row) const {
    QTableWidgetItem* cell = item(row, column);
    if (cell == nullptr) {
        throw std::out_of_range(objectName().toStdString() + ": no cell (" +
                                std::to_string(column) + ", " + std::to_string(row) + ")");
    }
    return *cell;
}

std::string TStringGrid::Cells(int column, int row) const {
    return ToWindows1251(CellItem(column, row).text());
}

QString TStringGrid::CellUnicode(int column, int row) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell != nullptr ? cell->text() : QString();
}

void TStringGrid::SetCells(int column, int row, std::string_view text) {
    CellItem(column, row).setText(FromWindows1251(text));
}

int TStringGrid::ColWidths(int column) const {
    return columnWidth(column) - kGridLineWidth;
}

void TStringGrid::SetColWidths(int column, int width) {
    setColumnWidth(column, width + kGridLineWidth);
}

void TStringGrid::SetColCount(int count) {
    setColumnCount(count);
    FillCells();
}

void TStringGrid::SetRowCount(int count) {
    setRowCount(count);
    FillCells();
}

int TStringGrid::DefaultColWidth() const {
    return horizontalHeader()->defaultSectionSize() - kGridLineWidth;
}

void TStringGrid::SetDefaultColWidth(int width) {
    SetSectionSizes(*horizontalHeader(), width + kGridLineWidth);
}

int TStringGrid::DefaultRowHeight() const {
    return verticalHeader()->defaultSectionSize() - kGridLineWidth;
}

void TStringGrid::SetDefaultRowHeight(int height) {
    SetSectionSizes(*verticalHeader(), height + kGridLineWidth);
}

void TStringGrid::SetOptions(const QString& options) {
    options_ = options;
    optionNames_.clear();
    for (const QString& name : options.split(u'|', Qt::SkipEmptyParts)) {
        optionNames_.push_back(name.trimmed().toStdString());
    }
    ApplyOptions();
}

bool TStringGrid::HasOption(std::string_view option) const {
    return std::ranges::find(optionNames_, option) != optionNames_.end();
}

void TStringGrid::FillCells() {
    const bool editable = HasOption(kEditing);
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            QTableWidgetItem* cell = item(row, column);
            if (cell == nullptr) {
                cell = new QTableWidgetItem;  // the grid owns its items
                setItem(row, column, cell);
            }
            Qt::ItemFlags flags = Qt::ItemIsEnabled;
            if (!IsFixed(column, row)) {
                flags |= Qt::ItemIsSelectable;
                if (editable) {
                    flags |= Qt::ItemIsEditable;
                }
            }
            if (cell->flags() != flags) {  // each change repaints and notifies
                cell->setFlags(flags);
            }
        }
    }
}

void TStringGrid::ApplyOptions() {
    setShowGrid(std::ranges::any_of(kLineOptions,
                                    [this](std::string_view option) { return HasOption(option); }));
    setSelectionMode(HasOption(kRangeSelect) ? ContiguousSelection : SingleSelection);
    setEditTriggers(HasOption(kEditing)
                        ? EditKeyPressed | AnyKeyPressed | SelectedClicked | DoubleClicked
                        : NoEditTriggers);
    FillCells();
}

void TStringGrid::Loaded() {
    for (const std::string& option : optionNames_) {
        if (!IsKnownOption(option)) {
            throw EFormError(objectName().toStdString() + ".Options: unknown option \"" + option +
                             "\"");
        }
    }
    setCurrentCell(kFixedRows, kFixedCols);
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex target = QTableWidget::moveCursor(action, modifiers);
    if (!target.isValid()) {
        return target;
    }
    // The cursor stops at the first value cell instead of entering the fixed ones.
    return model()->index(std::max(target.row(), kFixedRows),
                          std::max(target.column(), kFixedCols));
}

QItemSelectionModel::SelectionFlags TStringGrid::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
    // Shift extends the range from its anchor whatever else is held: Ctrl only
    // makes the move go further (Ctrl+End to the last cell), where the table
    // view would start a new range at the target.
    if (event != nullptr && event->type() == QEvent::KeyPress &&
        selectionMode() == ContiguousSelection) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const Qt::KeyboardModifiers held = key.modifiers();
        if ((held & Qt::ShiftModifier) && (held & Qt::ControlModifier)) {
            const QKeyEvent shifted(QEvent::KeyPress, key.key(), held & ~Qt::ControlModifier,
                                    key.text());
            return QTableWidget::selectionCommand(index, &shifted);
        }
    }
    return QTableWidget::selectionCommand(index, event);
}

void TStringGrid::selectAll() {
    // The table view's own select-all takes the model's whole rectangle from
    // its top left corner, fixed cells and all: the selection's range then
    // holds cells that no other way of selecting can reach, and a copy of it
    // brings the empty fixed row and the labels along.
    const bool ranges = selectionMode() != SingleSelection && selectionMode() != NoSelection;
    if (!ranges || rowCount() <= kFixedRows || columnCount() <= kFixedCols) {
        return;
    }
    selectionModel()->select(QItemSelection(model()->index(kFixedRows, kFixedCols),
                                            model()->index(rowCount() - 1, columnCount() - 1)),
                             QItemSelectionModel::ClearAndSelect);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    if (IsCopyKey(*event)) {
        CopySelection();
        event->accept();
        return;
    }
    // Enter opens the editor on the current cell; Backspace opens it and
    // deletes the selected text.
    const bool opens = IsReturnKey(event->key()) || event->key() == Qt::Key_Backspace;
    if (opens && !Editing() && (editTriggers() & AnyKeyPressed) &&
        edit(currentIndex(), AnyKeyPressed, IsReturnKey(event->key()) ? nullptr : event)) {
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab and Backtab leave the editor for the next or previous control, as
    // they leave the grid, instead of editing the next cell.
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if (next || hint == QAbstractItemDelegate::EditPreviousItem) {
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        focusNextPrevChild(next);
        return;
    }
    QTableWidget::closeEditor(editor, hint);
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && IsFixed(index.column(), index.row())) {
        setFocus(Qt::MouseFocusReason);  // the grid takes the focus, the cursor stays
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void TStringGrid::CopySelection() const {
    CopyToClipboard(SelectionText(*this));
}

void TStringGrid::CopyAll() const {
    CopyToClipboard(TableText(*this, kFixedRows));
}

void TStringGrid::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("Copy"), this, &TStringGrid::CopySelection);
    copy->setShortcut(QKeySequence::Copy);  // shown beside it; the grid handles the key
    menu.addAction(tr("Copy All"), this, &TStringGrid::CopyAll);
    QPoint where = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse) {
        where = viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft());
    }
    menu.exec(where);
    event->accept();
}

void TStringGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // The toolkit announces the grid itself after the focus has moved; a
    // screen reader should end on the current cell.
    if (QAccessible::isActive()) {
        QMetaObject::invokeMethod(
            this, [this] { NotifyAccessibility(*this, QAccessible::Focus, currentIndex()); },
            Qt::QueuedConnection);  // dropped if the grid goes first
    }
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The table view's own notice counts its hidden header views among the
    // cells; the grid's accessible table does not.
    QAbstractItemView::currentChanged(current, previous);
    if (hasFocus()) {
        NotifyAccessibility(*this, QAccessible::Focus, current);
    }
}

void TStringGrid::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);  // as currentChanged
    NotifyAccessibility(*this, QAccessible::SelectionAdd, selected.indexes().value(0));
    NotifyAccessibility(*this, QAccessible::SelectionRemove, deselected.indexes().value(0));
}

}  // namespace forms
