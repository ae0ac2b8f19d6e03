/*
 * Checks how a program path becomes a title: the folders go, the name ends at its first dot, the
 * first letter keeps its case and the rest turns lower case, so "pLOREX" gives "plorex".
 */
#include "forms/application/application_title.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(ApplicationTitle, IsTheExecutablesNameCutAtTheFirstDot) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"plorex", "plorex"},          {"PLOREX.BIN", "Plorex"},
        {"Plorex.tar.gz", "Plorex"},   {"a", "a"},
        {"/usr/bin/pLOREX", "plorex"}, {"./build/window/PloRex.exe", "Plorex"},
        {"/opt/Расчет.bin", "Расчет"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(forms::ApplicationTitle(QString::fromUtf8(c.path)), QString::fromUtf8(c.title))
            << c.path;
    }
}

}  // namespace
