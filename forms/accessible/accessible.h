// The layer's accessible interfaces, installed in the toolkit: a form is a
// frame named by its caption, and a string grid is a table (grid_accessible.h).
#pragma once

namespace forms {

// Makes the layer's interfaces the ones the toolkit creates; called before
// any control of the layer is shown, any number of times.
void InstallAccessibleInterfaces();

}  // namespace forms
