// A grid of texts with one fixed column and one fixed row.
//
// Fixed cells are grey, raised and take neither the cursor nor an edit; the
// others are edited in place when the options allow it. Column widths and row
// heights count the cell alone, without its 1-pixel grid line. Ctrl+C,
// Ctrl+Insert and the context menu copy the selected cells or the whole
// table as text. The grid tells assistive technology where its focus and
// selection go; forms/accessible reads the grid as a table.
#pragma once

#include <QTableWidget>
#include <string>
#include <string_view>
#include <vector>

#include "forms/core/component.h"

namespace forms {

class TStringGrid : public QTableWidget, public TComponent {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ columnCount WRITE SetColCount)
    Q_PROPERTY(int RowCount READ rowCount WRITE SetRowCount)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
    Q_PROPERTY(QString Options READ Options WRITE SetOptions)

public:
    static constexpr int kGridLineWidth = 1;
    static constexpr int kFixedCols = 1;
    static constexpr int kFixedRows = 1;

    explicit TStringGrid(QWidget* parent = nullptr);

    // The text of a cell, in Windows-1251.
    std::string Cells(int column, int row) const;
    // The text of a cell as the toolkit holds it, in Unicode; empty where there
    // is no cell.
    QString CellUnicode(int column, int row) const;
    void SetCells(int column, int row, std::string_view text);

    int ColWidths(int column) const;
    void SetColWidths(int column, int width);

    void SetColCount(int count);
    void SetRowCount(int count);
    int DefaultColWidth() const;
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int height);

    // The options as "goEditing|goVertLine|...".
    QString Options() const { return options_; }
    void SetOptions(const QString& options);

    bool IsFixed(int column, int row) const { return column < kFixedCols || row < kFixedRows; }
    bool Editing() const { return state() == EditingState; }

    void Loaded() override;

    // The grid's cells are the children of its accessible table, row by row.
    int AccessibleChildIndex(int row, int column) const { return row * columnCount() + column; }

    // Copy the selected cells, or every row with its label, to the clipboard.
    void CopySelection() const;
    void CopyAll() const;

    // Ctrl+A: selects every value cell; the fixed ones are not selectable.
    void selectAll() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    bool HasOption(std::string_view option) const;
    void FillCells();
    void ApplyOptions();
    // The item of an existing cell; throws std::out_of_range for any other.
    QTableWidgetItem& CellItem(int column, int row) const;

    QString options_;
    std::vector<std::string> optionNames_;  // options_ split at the bars
};

}  // namespace forms
