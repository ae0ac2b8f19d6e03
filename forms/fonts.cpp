#include "forms/fonts.h"

#include <QFont>
#include <QStringList>

namespace forms {

void InstallFontSubstitutes() {
    // DejaVu Sans is the desktop's own sans on Debian, so the window loads no
    // second font file; Liberation Sans stands in where it is missing.
    static const bool installed = [] {
        QFont::insertSubstitutions(
            QStringLiteral("MS Sans Serif"),
            {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
        return true;
    }();
    (void)installed;
}

}  // namespace forms
