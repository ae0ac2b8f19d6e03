// What screen readers meet of the form's controls, through the toolkit's
// accessibility interfaces (AT-SPI on Linux).
//
// The toolkit's own interfaces fit stock widgets; these fill in what the
// layer's controls hold differently: a form is a frame named by its caption,
// and a string grid is a table whose fixed column and row are its row and
// column headers and whose editable cells say so. The spin box needs no
// interface of its own: it offers the properties the toolkit's reads.
#pragma once

class QModelIndex;

namespace forms {

class TStringGrid;

// Makes the layer's interfaces the ones the toolkit creates; called before
// any control of the layer is shown, any number of times.
void InstallAccessibleInterfaces();

// Tells assistive technology, once the grid's focus-in is over, that its
// current cell has the focus: the toolkit announces the grid itself after
// the focus has moved, and a screen reader should end on the cell.
void NotifyGridFocus(TStringGrid& grid);

// Tells assistive technology that a cell of the grid has the keyboard
// focus: its row header and text are read.
void NotifyCellFocus(TStringGrid& grid, const QModelIndex& cell);

// Tells assistive technology that cells were added to or removed from the
// selection; either index may be invalid.
void NotifySelectionChange(TStringGrid& grid, const QModelIndex& added, const QModelIndex& removed);

}  // namespace forms
