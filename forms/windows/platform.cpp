// The form layer on Windows. The toolkit's own Windows integration names
// the windows and reads the clipboard; what is left is the wide command
// line, the regional settings, the start-up show command, the end of the
// session (session_end.h) and the console's interrupts.
#include "forms/platform.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <QCoreApplication>
#include <atomic>

#include "forms/windows/regional_settings.h"
#include "forms/windows/session_end.h"

namespace forms::platform {
namespace {

std::string Utf8(const wchar_t* wide) {
    return QString::fromWCharArray(wide).toStdString();
}

// Whether the event loop watches for the console's interrupts.
std::atomic<bool> loopWatches = false;

// Runs on a thread of its own that the system starts for each event.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (!loopWatches) {
        ExitProcess(EXIT_SUCCESS);
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        // The system ends the process as soon as this returns: wait for the
        // loop to end it with exit code 0 instead.
        Sleep(INFINITE);
    }
    return TRUE;
}

class ConsoleInterrupts : public QuitRequests {
public:
    ConsoleInterrupts() { SetConsoleCtrlHandler(&OnConsoleEvent, TRUE); }
    ~ConsoleInterrupts() override { loopWatches = false; }
    void WatchFromEventLoop() override { loopWatches = true; }
};

}  // namespace

// The toolkit reads the wide command line itself; these copies in UTF-8
// serve the title.
std::vector<std::string> ProcessArguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int index = 0; wide != nullptr && index < count; ++index) {
        arguments.push_back(Utf8(wide[index]));
    }
    LocalFree(wide);
    if (arguments.empty()) {
        arguments.emplace_back("plorex");
    }
    return arguments;
}

QString ArgumentText(std::string_view argument) {
    return QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size()));
}

// The toolkit's start needs no help on Windows: no session manager can hold it.
void PrepareToolkit() {}

// The toolkit's Windows integration does what the X11 side does by hand
// there, but leaves the number texts to the C library, whose locale does not
// follow a change of the regional settings.
void JoinWindowSystem() {
    FollowRegionalSettings();
    EndWithTheSession();
}

// What the process's creator asked for in STARTUPINFO (a shortcut's "Run:",
// `start /min`): the toolkit shows its first window as asked by the program.
std::optional<ShowCommand> StartUpShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) {
        return std::nullopt;
    }
    switch (startup.wShowWindow) {
        case SW_SHOWMAXIMIZED:
            return ShowCommand::Maximized;
        // Each leaves the program a task-bar button, not activated, until
        // the user restores it.
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE:
            return ShowCommand::Minimized;
        default:
            return ShowCommand::Normal;
    }
}

// The toolkit sets each window's icons (WM_SETICON) from the application's,
// at every size the task bar and the caption ask for.
bool WritesWindowIcons() {
    return false;
}

void FollowWindow(QWidget&) {}

std::unique_ptr<QuitRequests> ListenForQuitRequests() {
    return std::make_unique<ConsoleInterrupts>();
}

}  // namespace forms::platform
