/*
 * Counts each beep before sounding it, in one counter for the process.
 */
#include "forms/core/beep.h"

#include <QApplication>

namespace forms {
namespace {

std::size_t beeps = 0;

}  // namespace

void Beep() {
    ++beeps;
    QApplication::beep();
}

std::size_t BeepCount() {
    return beeps;
}

}  // namespace forms
