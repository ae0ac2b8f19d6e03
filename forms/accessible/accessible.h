// What screen readers meet of the form's controls, through the toolkit's
// accessibility interfaces (AT-SPI on Linux).
//
// The toolkit's own interfaces fit stock widgets; this folder fills in what
// the layer's controls hold differently: a form is a frame named by its
// caption, and a string grid is a table (grid_accessible.h). The spin box
// needs no interface of its own: it offers the properties the toolkit's
// reads. The controls themselves tell the toolkit where their focus and
// selection go; this folder only answers what a reader asks. It uses the
// form core and the controls, and nothing above them.
#pragma once

namespace forms {

// Makes the layer's interfaces the ones the toolkit creates; called before
// any control of the layer is shown, any number of times.
void InstallAccessibleInterfaces();

}  // namespace forms
