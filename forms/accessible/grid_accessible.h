// A string grid as a screen reader meets it: a table whose fixed column and
// row are its row and column headers, and whose editable cells say so.
#pragma once

#include <QAccessibleInterface>

namespace forms {

class TStringGrid;

// Returns a new accessible table of the grid, for the toolkit to own.
QAccessibleInterface* GridAccessibleInterface(TStringGrid& grid);

}  // namespace forms
