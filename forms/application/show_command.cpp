#include "forms/application/show_command.h"

#include <QWidget>

namespace forms {

ShowCommand ShowCommandFromArguments(const QStringList& arguments, ShowCommand otherwise) {
    ShowCommand command = otherwise;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--maximized") {
            command = ShowCommand::Maximized;
        } else if (argument == u"--minimized" || argument == u"-iconic") {
            command = ShowCommand::Minimized;
        }
    }
    return command;
}

void ShowForm(QWidget& form, ShowCommand command) {
    switch (command) {
        case ShowCommand::Maximized:
            form.showMaximized();
            break;
        case ShowCommand::Minimized:
            form.showMinimized();
            break;
        case ShowCommand::Normal:
            form.show();
            break;
    }
}

}  // namespace forms
