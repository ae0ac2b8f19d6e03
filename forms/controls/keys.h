// Keys that the controls take alike.
#pragma once

#include <QtCore/qnamespace.h>

namespace forms {

// Return on the main keyboard or Enter on the keypad.
constexpr bool IsReturnKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace forms
