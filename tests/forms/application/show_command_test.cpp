/*
 * Checks how forms::ShowCommandFromArguments turns a start-up argument list into a show command.
 * One table passes the arguments alone, the other adds the system's show command as a second
 * argument.
 */
#include "forms/application/show_command.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

TEST(ShowCommand, ComesFromTheStartUpArguments) {
    using forms::ShowCommand;
    // A long option counts whole or as a beginning that fits just one name: "--maximizedd" runs
    // past the name and gives Normal, as does an option placed after "--".
    const struct {
        QStringList arguments;
        ShowCommand command;
    } cases[] = {
        {{"plorex"}, ShowCommand::Normal},
        {{"plorex", "--maximized"}, ShowCommand::Maximized},
        {{"plorex", "--minimized"}, ShowCommand::Minimized},
        {{"plorex", "-iconic"}, ShowCommand::Minimized},
        {{"plorex", "--verbose", "7"}, ShowCommand::Normal},
        // Shortened as GNU getopt takes a long option; "--m" names both.
        {{"plorex", "--max"}, ShowCommand::Maximized},
        {{"plorex", "--mi"}, ShowCommand::Minimized},
        {{"plorex", "--m"}, ShowCommand::Normal},
        {{"plorex", "--maximizedd"}, ShowCommand::Normal},
        {{"plorex", "--", "--maximized"}, ShowCommand::Normal},
        {{"--maximized"}, ShowCommand::Normal},  // the program's own name is no argument
    };
    for (const auto& c : cases) {
        // The joined arguments name the failing row, and EXPECT lets the rows after it still run.
        EXPECT_EQ(forms::ShowCommandFromArguments(c.arguments), c.command)
            << c.arguments.join(' ').toStdString();
    }
}

// The system's show command holds unless an option asks for another.
TEST(ShowCommand, AnOptionWinsOverTheSystemsShowCommand) {
    using forms::ShowCommand;
    // Where a known option is given, the system asks for the opposite, so the expected result can
    // come only from the option. "--verbose" asks for neither and leaves the system's Maximized.
    const struct {
        QStringList arguments;
        ShowCommand system;
        ShowCommand command;
    } cases[] = {
        {{"plorex"}, ShowCommand::Minimized, ShowCommand::Minimized},
        {{"plorex"}, ShowCommand::Maximized, ShowCommand::Maximized},
        {{"plorex", "--maximized"}, ShowCommand::Minimized, ShowCommand::Maximized},
        {{"plorex", "--minimized"}, ShowCommand::Maximized, ShowCommand::Minimized},
        {{"plorex", "--verbose"}, ShowCommand::Maximized, ShowCommand::Maximized},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forms::ShowCommandFromArguments(c.arguments, c.system), c.command)
            << c.arguments.join(' ').toStdString();
    }
}

}  // namespace
