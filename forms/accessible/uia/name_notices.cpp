// On Windows screen readers meet the program through the toolkit's UI
// Automation bridge, which answers with each control's name when asked; the
// AT-SPI fault that the notices mend on Linux is not in it, so there is
// nothing to send.
#include "forms/accessible/name_notices.h"

namespace forms {

void InstallNameNotices() {}

bool PassingEventOn() {
    return false;
}

}  // namespace forms
