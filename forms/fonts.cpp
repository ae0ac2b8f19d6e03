#include "forms/fonts.h"

#include <QFont>
#include <QStringList>

namespace forms {

void InstallFontSubstitutes() {
    // Liberation Sans has the metrics of the Windows sans; DejaVu Sans is there
    // on every Debian desktop.
    static const bool installed = [] {
        QFont::insertSubstitutions(
            QStringLiteral("MS Sans Serif"),
            {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)installed;
}

}  // namespace forms
