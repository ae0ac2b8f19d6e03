// What a Windows console does to the program, done from inside the console
// by a console program of its own (the tests run it under Wine):
//
//   plorex_console_helper detached PROGRAM [ARGUMENT...]
//       starts the program with no console and no standard handles, as a
//       program of the graphical subsystem started from cmd.exe is on
//       Windows, and exits with its exit code;
//   plorex_console_helper c PROGRAM [ARGUMENT...]
//       starts the program in this console, waits for its window, sends the
//       console's Ctrl+C to every process of the console, and exits with the
//       program's exit code.
//
// Prints one line naming what failed and exits 250 when it cannot do its part.
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr DWORD kPatience = 60'000;  // milliseconds; the limit only ends a hang
constexpr int kHelperFailed = 250;
const std::wstring_view kCaption = L"\u0420\u0430\u0441\u0447\u0435\u0442 Plorex";

int Fail(const char* what) {
    std::fprintf(stderr, "plorex_console_helper: %s (error %lu)\n", what, GetLastError());
    return kHelperFailed;
}

// The command line from the argument `first` on, quoted as the program's
// start-up code splits it.
std::wstring CommandLineFrom(int first, int count, wchar_t** arguments) {
    std::wstring line;
    for (int index = first; index < count; ++index) {
        line += (index > first ? L" \"" : L"\"") + std::wstring(arguments[index]) + L"\"";
    }
    return line;
}

struct WindowSearch {
    DWORD process;
    bool found;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    if (owner == search.process && IsWindowVisible(window) && kCaption == title) {
        search.found = true;
        return FALSE;
    }
    return TRUE;
}

bool WaitForWindow(const PROCESS_INFORMATION& started) {
    for (DWORD waited = 0; waited < kPatience; waited += 50) {
        WindowSearch search{started.dwProcessId, false};
        EnumWindows(&CheckWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            return true;
        }
        if (WaitForSingleObject(started.hProcess, 50) == WAIT_OBJECT_0) {
            return false;
        }
    }
    return false;
}

// The console's events reach this helper too: it stays to report.
BOOL WINAPI StayOnEvent(DWORD) {
    return TRUE;
}

int ExitCodeOf(const PROCESS_INFORMATION& started) {
    if (WaitForSingleObject(started.hProcess, kPatience) != WAIT_OBJECT_0) {
        TerminateProcess(started.hProcess, kHelperFailed);
        return Fail("the program did not end");
    }
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return static_cast<int>(code);
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count < 3) {
        std::fprintf(stderr, "usage: plorex_console_helper detached|c PROGRAM [ARGUMENT...]\n");
        return kHelperFailed;
    }
    const std::wstring_view mode = arguments[1];
    std::wstring line = CommandLineFrom(2, count, arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    DWORD flags = 0;
    if (mode == L"detached") {
        startup.dwFlags = STARTF_USESTDHANDLES;  // and every one of them null
        flags = DETACHED_PROCESS;
    } else if (mode != L"c") {
        return Fail("no such mode");
    }
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                        &startup, &started)) {
        return Fail("cannot start the program");
    }
    if (mode != L"detached") {
        if (!WaitForWindow(started)) {
            return Fail("the program shows no window");
        }
        SetConsoleCtrlHandler(&StayOnEvent, TRUE);
        if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
            return Fail("cannot send the console's event");
        }
    }
    return ExitCodeOf(started);
}
