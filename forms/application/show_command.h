// How the main form first appears. X programs take it from their arguments.
#pragma once

#include <QStringList>

class QWidget;

namespace forms {

enum class ShowCommand { Normal, Maximized, Minimized };

// Returns the show command that the arguments ask for: "--maximized",
// "--minimized" or the X toolkit's "-iconic"; any other argument is ignored.
ShowCommand ShowCommandFromArguments(const QStringList& arguments);

// Shows the form as the command says. A minimised form stays an icon until
// the user restores it; it is not activated before.
void ShowForm(QWidget& form, ShowCommand command);

}  // namespace forms
