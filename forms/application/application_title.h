// The application title, which names the error box and the task-bar entry.
#pragma once

#include <QString>
#include <QStringView>

namespace forms {

// Returns the title for an executable: its file name without the directory,
// cut at the first ".", with every character after the first in lower case
// ("/usr/bin/PLOREX.BIN" gives "Plorex").
QString ApplicationTitle(QStringView executablePath);

}  // namespace forms
