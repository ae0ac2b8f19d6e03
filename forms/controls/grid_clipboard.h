// The texts a table of cells puts on the clipboard: cells separated by a tab,
// rows by a line break, as spreadsheets and text editors paste them.
#pragma once

#include <QString>

class QTableWidget;

namespace forms {

// Returns the selected cells' texts; a single cell gives just its text, and
// no selection gives the current cell's.
QString SelectionText(const QTableWidget& table);

// Returns every row from firstRow down, each with all of its cells (a
// string grid's rows below its fixed one: each row's label and its values).
QString TableText(const QTableWidget& table, int firstRow);

// Puts text on the clipboard (not the selection that a mouse selection sets).
void CopyToClipboard(const QString& text);

}  // namespace forms
