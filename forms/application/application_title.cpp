/*
 * Cuts the title out as views into the path and copies only the final name.
 */
#include "forms/application/application_title.h"

namespace forms {

QString ApplicationTitle(QStringView executablePath) {
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole text.
    QStringView name = executablePath.mid(executablePath.lastIndexOf(u'/') + 1);
    if (const auto dot = name.indexOf(u'.'); dot >= 0) {
        name = name.left(dot);
    }
    if (name.isEmpty()) {
        return {};
    }
    return name.left(1).toString() + name.mid(1).toString().toLower();
}

}  // namespace forms
