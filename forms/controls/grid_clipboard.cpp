/*
 * Turns table cells into plain text, with tabs between cells and newlines between rows, and sets
 * the clipboard's text. SelectionText and TableText each choose a rectangle and leave the joining
 * to RangeText. Neither touches the clipboard: that is left to CopyToClipboard.
 */
#include "forms/controls/grid_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <QTableWidget>
#include <QTableWidgetSelectionRange>
#include <algorithm>

namespace forms {
namespace {

// Cells outside the selection but inside its bounding rectangle stay empty,
// so every line has the same number of cells.
QString RangeText(const QTableWidget& table, const QTableWidgetSelectionRange& range,
                  bool selectedOnly) {
    QStringList lines;
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        QStringList cells;
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            const QTableWidgetItem* cell = table.item(row, column);
            // A position without an item counts as empty, so later columns keep their places.
            const bool taken = cell != nullptr && (!selectedOnly || cell->isSelected());
            cells.append(taken ? cell->text() : QString());
        }
        lines.append(cells.join(u'\t'));
    }
    return lines.join(u'\n');
}

}  // namespace

QString SelectionText(const QTableWidget& table) {
    const QList<QTableWidgetSelectionRange> ranges = table.selectedRanges();
    if (ranges.isEmpty()) {
        const QTableWidgetItem* current = table.currentItem();
        return current != nullptr ? current->text() : QString();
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
    // A single range is wholly selected; only several can leave gaps in the box. With "A" at row
    // 1, column 1 and "D" at row 2, column 2, the lines are "A", tab and tab, "D".
    return RangeText(table, QTableWidgetSelectionRange(top, left, bottom, right),
                     /*selectedOnly=*/ranges.size() > 1);
}

QString TableText(const QTableWidget& table, int firstRow) {
    // With 5 rows, a firstRow of 1 takes rows 1 to 4, and a firstRow of 5 gives an empty text.
    if (table.rowCount() <= firstRow || table.columnCount() == 0) {
        return {};
    }
    return RangeText(
        table,
        QTableWidgetSelectionRange(firstRow, 0, table.rowCount() - 1, table.columnCount() - 1),
        /*selectedOnly=*/false);
}

void CopyToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

}  // namespace forms
