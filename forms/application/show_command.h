// How the main form first appears. X programs take it from their arguments;
// on Windows the system hands the process a show command (a shortcut set to
// run minimised, `start /max`), which an option given on the command line
// overrides: the user asked for that one explicitly.
#pragma once

#include <QStringList>

#include "forms/platform.h"

class QWidget;

namespace forms {

// Returns the show command that the arguments ask for: "--maximized",
// "--minimized" (or a prefix that names one of them alone, "--max") or the
// X toolkit's "-iconic", the last one given before any "--"; otherwise when
// they ask for none. Any other argument is ignored.
ShowCommand ShowCommandFromArguments(const QStringList& arguments,
                                     ShowCommand otherwise = ShowCommand::Normal);

// Shows the form as the command says. A minimised form stays an icon until
// the user restores it; it is not activated before.
void ShowForm(QWidget& form, ShowCommand command);

}  // namespace forms
