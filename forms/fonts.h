// Fonts named by forms that Linux does not have.
#pragma once

namespace forms {

// Maps the forms' "MS Sans Serif" to an installed sans of the same pixel
// height, so that the designed sizes hold. Safe to call more than once.
void InstallFontSubstitutes();

}  // namespace forms
