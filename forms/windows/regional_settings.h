// The decimal separator of the user's regional settings, followed while the
// program runs: Windows broadcasts WM_SETTINGCHANGE for "intl" to every
// top-level window after the user changed them.
#pragma once

namespace forms {

// From now on each such broadcast reads the user's separator again and
// announces it to the number texts (rtl::AnnounceDecimalSeparator): the
// texts formatted after it use the new one. Needs the toolkit's
// application, and lasts as long as it does.
void FollowRegionalSettings();

}  // namespace forms
