// Fonts named by forms that Linux does not have.
#pragma once

#include <QFont>
#include <optional>

namespace forms {

// Maps the forms' "MS Sans Serif" to an installed sans of the same pixel
// height, so that the designed sizes hold. Safe to call more than once.
void InstallFontSubstitutes();

// The font with its first family replaced by the first of that family's
// substitutes that is installed; nothing when it has none installed. A font
// asked for by an installed name is found at once, where one asked for by a
// missing name costs the toolkit a fallback search per script.
std::optional<QFont> WithInstalledSubstitute(const QFont& font);

// The resolution the forms were designed at: their controls' pixel sizes
// were measured for texts at it.
inline constexpr qreal kDesignedDpi = 96;

// Returns the font at the pixel size its point size has at kDesignedDpi on
// a device of logicalDpi. Where the toolkit scales the window for the
// screen, its logical resolution is kDesignedDpi and nothing changes; where
// it does not (scaling switched off on a screen of more), the text keeps the
// size the controls were measured for instead of outgrowing them. A font
// given in pixels is left as it is.
QFont AtDesignedPixelSize(const QFont& font, qreal logicalDpi);

}  // namespace forms
