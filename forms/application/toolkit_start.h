// Starting the toolkit where no window system can be reached.
#pragma once

#include <memory>

namespace forms {

class MessageFilterScope;
class Translations;

// Holds the toolkit's messages back while it starts. Should it fail (no
// display can be reached, no platform plugin can be loaded), the program ends
// with one line on stderr that names what failed and why (each platform
// plugin tried, with the toolkit's reasons) and a failure exit code, instead
// of the toolkit's abort and core dump; once it has started, the held
// messages go out as usual. The line is in the language of translations,
// which must outlive the guard.
class ToolkitStartGuard {
public:
    explicit ToolkitStartGuard(const Translations& translations);
    ~ToolkitStartGuard();
    ToolkitStartGuard(const ToolkitStartGuard&) = delete;
    ToolkitStartGuard& operator=(const ToolkitStartGuard&) = delete;

private:
    std::unique_ptr<MessageFilterScope> holding_;
};

}  // namespace forms
