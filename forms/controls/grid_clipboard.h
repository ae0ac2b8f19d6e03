// The texts a string grid puts on the clipboard: cells separated by a tab,
// rows by a line break, as spreadsheets and text editors paste them.
#pragma once

#include <QString>

namespace forms {

class TStringGrid;

// Returns the selected cells' texts; a single cell gives just its text, and
// no selection gives the current cell's.
QString SelectionText(const TStringGrid& grid);

// Returns every row below the fixed row, each with all of its cells: the
// row's label and its values.
QString TableText(const TStringGrid& grid);

// Puts text on the clipboard (not the selection that a mouse selection sets).
void CopyToClipboard(const QString& text);

}  // namespace forms
