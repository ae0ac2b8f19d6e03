#include "forms/application/show_command.h"

#include <QWidget>

namespace forms {
namespace {

// "--maximized" or a prefix that names it alone among the program's long
// options, as GNU getopt takes it: the command line was read so before
// the toolkit started, and any other prefix of it turned away.
bool Names(const QString& argument, QStringView option) {
    constexpr qsizetype kShortest = 4;  // "--ma", "--mi": "--m" is both
    return argument.size() >= kShortest && option.startsWith(argument);
}

}  // namespace

ShowCommand ShowCommandFromArguments(const QStringList& arguments, ShowCommand otherwise) {
    ShowCommand command = otherwise;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--") {
            break;
        }
        if (Names(argument, u"--maximized")) {
            command = ShowCommand::Maximized;
        } else if (Names(argument, u"--minimized") || argument == u"-iconic") {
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
