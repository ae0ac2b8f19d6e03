/*
 * Checks how start-up arguments choose the window's first state, with the two minimizing spellings
 * giving the same command.
 */
#include "forms/application/show_command.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

TEST(ShowCommand, ComesFromTheStartUpArguments) {
    using forms::ShowCommand;
    // Arguments that name no state, such as "--verbose" and "7", leave the command Normal, and the
    // first list entry is skipped whatever it says.
    const struct {
        QStringList arguments;
        ShowCommand command;
    } cases[] = {
        {{"plorex"}, ShowCommand::Normal},
        {{"plorex", "--maximized"}, ShowCommand::Maximized},
        {{"plorex", "--minimized"}, ShowCommand::Minimized},
        {{"plorex", "-iconic"}, ShowCommand::Minimized},
        {{"plorex", "--verbose", "7"}, ShowCommand::Normal},
        {{"--maximized"}, ShowCommand::Normal},  // the program's own name is no argument
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forms::ShowCommandFromArguments(c.arguments), c.command)
            << c.arguments.join(' ').toStdString();
    }
}

}  // namespace
