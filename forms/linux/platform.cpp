// The form layer on a Linux desktop: X11 (forms/x11) and Wayland.
#include "forms/platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <QWidget>
#include <array>
#include <cerrno>

#include "forms/linux/compositor_watch.h"
#include "forms/linux/quit_signals.h"
#include "forms/x11/clipboard_reader.h"
#include "forms/x11/display_depth.h"
#include "forms/x11/display_watch.h"
#include "forms/x11/session_connection.h"
#include "forms/x11/window_destroyed.h"
#include "forms/x11/window_icon.h"
#include "forms/x11/window_names.h"

namespace forms::platform {
namespace {

// The whole of /proc/self/cmdline. Read with the system's calls: a file
// stream would bring in the C++ library's locale machinery, some 300 KB of
// pages the window has no other use for.
std::string CommandLine() {
    std::string all;
    const int file = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return all;
    }
    std::array<char, 4096> chunk;
    for (ssize_t count; (count = ::read(file, chunk.data(), chunk.size())) != 0;) {
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        all.append(chunk.data(), static_cast<std::size_t>(count));
    }
    ::close(file);
    return all;
}

}  // namespace

// The arguments as the kernel holds them, in the locale's encoding.
std::vector<std::string> ProcessArguments() {
    const std::string all = CommandLine();
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = all.find('\0', start);
        arguments.push_back(all.substr(start, end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    if (arguments.empty()) {
        arguments.emplace_back("plorex");
    }
    return arguments;
}

QString ArgumentText(std::string_view argument) {
    return QString::fromLocal8Bit(argument.data(), static_cast<qsizetype>(argument.size()));
}

void PrepareToolkit() {
    TakeSessionManagerFromToolkit();
}

void JoinWindowSystem() {
    WatchDisplayConnection();
    WatchCompositorConnection();
    ReadClipboardWithoutWaiting();
    JoinSession();
    RequireDrawableDisplay();  // before any window
}

// X and Wayland hand a program no show command: it comes from the arguments.
std::optional<ShowCommand> StartUpShowCommand() {
    return std::nullopt;
}

// On X the windows' icons are written as each is shown (window_icon.h). On
// Wayland the toolkit has the icon, where the compositor takes one from the
// program; shells find the desktop entry's icon by the application's id.
bool WritesWindowIcons() {
    return forms::WritesWindowIcons();
}

void FollowWindow(QWidget& window) {
    FollowWindowIcon(window);
    FollowWindowNames(window);
    CloseWhenDestroyedFromOutside(window);
}

std::unique_ptr<QuitRequests> ListenForQuitRequests() {
    return std::make_unique<QuitSignals>();
}

}  // namespace forms::platform
