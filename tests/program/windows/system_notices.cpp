// The notices that Windows sends a running program, sent the way the system
// sends them, for the window tests:
//   system_notices settings-changed SECTION
//       broadcasts WM_SETTINGCHANGE for SECTION ("intl": the regional
//       settings), as the Control Panel does after a change;
//   system_notices end-session CAPTION
//       sends the window captioned CAPTION WM_QUERYENDSESSION and, when it
//       agrees, WM_ENDSESSION(TRUE), as a log-off does.
// Exits with 0 once the messages were handled, 1 on a bad use, 2 when no
// window has the caption, 3 when the window refused to end the session.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr UINT kPatienceMs = 5000;

std::vector<std::wstring> Arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    for (int index = 0; wide != nullptr && index < count; ++index) {
        arguments.emplace_back(wide[index]);
    }
    LocalFree(wide);
    return arguments;
}

int BroadcastSettingsChange(const std::wstring& section) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>(section.c_str()), SMTO_ABORTIFHUNG, kPatienceMs,
                        &answer);
    return 0;
}

int EndSession(const std::wstring& caption) {
    HWND window = FindWindowW(nullptr, caption.c_str());
    if (window == nullptr) {
        std::fputs("no window with that caption\n", stderr);
        return 2;
    }
    DWORD_PTR agrees = 0;
    if (SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                            kPatienceMs, &agrees) == 0 ||
        agrees == 0) {
        std::fputs("the window refused to end the session\n", stderr);
        return 3;
    }
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                        kPatienceMs, &ignored);
    return 0;
}

}  // namespace

int main() {
    const std::vector<std::wstring> arguments = Arguments();
    if (arguments.size() == 3 && arguments[1] == L"settings-changed") {
        return BroadcastSettingsChange(arguments[2]);
    }
    if (arguments.size() == 3 && arguments[1] == L"end-session") {
        return EndSession(arguments[2]);
    }
    std::fputs("usage: system_notices settings-changed SECTION | end-session CAPTION\n", stderr);
    return 1;
}
