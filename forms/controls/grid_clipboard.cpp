/*
 * Turns grid cells into plain text, with tabs between cells and newlines between rows, and puts
 * text on the clipboard. The selection and the whole table both go through one routine that walks
 * a rectangle of cells; they differ in the rectangle and in whether unselected cells are blanked.
 */
#include "forms/controls/grid_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <QTableWidgetSelectionRange>
#include <algorithm>

#include "forms/controls/string_grid.h"

namespace forms {
namespace {

// Cells outside the selection but inside its bounding rectangle stay empty,
// so every line has the same number of cells.
QString RangeText(const TStringGrid& grid, const QTableWidgetSelectionRange& range,
                  bool selectedOnly) {
    QStringList lines;
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        QStringList cells;
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            const QTableWidgetItem* cell = grid.item(row, column);
            // A cell that has no item yet counts as empty but still takes its place in the line.
            const bool taken = cell != nullptr && (!selectedOnly || cell->isSelected());
            cells.append(taken ? cell->text() : QString());
        }
        lines.append(cells.join(u'\t'));
    }
    return lines.join(u'\n');
}

}  // namespace

QString SelectionText(const TStringGrid& grid) {
    const QList<QTableWidgetSelectionRange> ranges = grid.selectedRanges();
    if (ranges.isEmpty()) {
        return grid.CellUnicode(grid.currentColumn(), grid.currentRow());
    }
    int top = ranges.front().topRow();
    int left = ranges.front().leftColumn();
    int bottom = ranges.front().bottomRow();
    int right = ranges.front().rightColumn();
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = std::min(top, range.topRow());
        left = std::min(left, range.leftColumn());
        bottom = std::max(bottom, range.bottomRow());
        right = std::max(right, range.rightColumn());
    }
    // A single range fills its bounding rectangle, so only several ranges need the check per cell.
    // With "a" at row 1, column 0 and "b" at row 2, column 1 selected, the lines are "a", tab,
    // nothing and then nothing, tab, "b".
    return RangeText(grid, QTableWidgetSelectionRange(top, left, bottom, right),
                     /*selectedOnly=*/ranges.size() > 1);
}

QString TableText(const TStringGrid& grid) {
    if (grid.rowCount() <= TStringGrid::kFixedRows || grid.columnCount() == 0) {
        return {};
    }
    // Starts below the fixed rows but at column 0, so fixed columns are included.
    return RangeText(grid,
                     QTableWidgetSelectionRange(TStringGrid::kFixedRows, 0, grid.rowCount() - 1,
                                                grid.columnCount() - 1),
                     /*selectedOnly=*/false);
}

void CopyToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

}  // namespace forms
