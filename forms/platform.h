// What the form layer needs of the system it runs on beyond the toolkit, in
// one interface: the process's arguments, the window system's steps around
// the toolkit's start and around each window, the show command the system
// started the process with, and the requests to quit that come from outside
// the window. Each system implements it in a folder of its
// own, which CMake picks: linux/ (X11 and Wayland, with x11/ below it) and
// windows/. The application object (application/) is its only user.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace forms {

// How the main form first appears, asked for by the system's start-up show
// command or by the program's options (application/show_command.h).
enum class ShowCommand { Normal, Maximized, Minimized };

}  // namespace forms

namespace forms::platform {

// The process's arguments, taken from the system so that the main block
// need not pass argc and argv along, in the 8-bit form the toolkit's
// constructor takes; never empty.
std::vector<std::string> ProcessArguments();

// One of those arguments as text (the executable's path for the title).
QString ArgumentText(std::string_view argument);

// Before the toolkit starts.
void PrepareToolkit();

// Once the toolkit runs, before any window is created. On Windows it also
// starts following the user's regional settings: after a change the number
// texts take the decimal separator the system announced.
void JoinWindowSystem();

// The show command the system started the process with, mapped onto the
// form's three ways of appearing; nothing when the system gives none.
std::optional<ShowCommand> StartUpShowCommand();

// Whether FollowWindow (below) writes each window's icon itself, once the
// toolkit runs: on X, from pixels made at build time; the toolkit is then
// given no icon. Elsewhere the toolkit shows the application's icon.
bool WritesWindowIcons();

// For each form and each box the application shows, for as long as it lives.
void FollowWindow(QWidget& window);

// Requests to quit from outside the window: a desktop logging off, a
// terminal's or console's interrupt. Until the event loop watches, one ends
// the process at once with exit code 0 (no window is shown yet, and nothing
// is kept); from then on it ends the event loop, as closing the window does.
class QuitRequests {
public:
    virtual ~QuitRequests() = default;
    // Needs the toolkit's application.
    virtual void WatchFromEventLoop() = 0;
};

// Starts listening for them; only one may exist at a time. From here to the
// process's end a request before or after the loop still ends it with exit
// code 0.
std::unique_ptr<QuitRequests> ListenForQuitRequests();

}  // namespace forms::platform
