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

}  // namespace forms
