#include "forms/core/fonts.h"

#include <QFontDatabase>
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

QFont AtDesignedPixelSize(const QFont& font, qreal logicalDpi) {
    if (font.pointSizeF() <= 0 || logicalDpi <= 0 || qFuzzyCompare(logicalDpi, kDesignedDpi)) {
        return font;
    }
    QFont fitted = font;
    fitted.setPointSizeF(font.pointSizeF() * kDesignedDpi / logicalDpi);
    return fitted;
}

std::optional<QFont> WithInstalledSubstitute(const QFont& font) {
    const QStringList families = font.families();
    if (families.isEmpty()) {
        return std::nullopt;
    }
    for (const QString& substitute : QFont::substitutes(families.front())) {
        if (QFontDatabase::hasFamily(substitute)) {
            QFont resolved = font;
            resolved.setFamilies({substitute});
            return resolved;
        }
    }
    return std::nullopt;
}

}  // namespace forms
