#include "forms/windows/regional_settings.h"

#include <windows.h>

#include <array>
#include <optional>
#include <string_view>

#include "forms/windows/window_messages.h"
#include "rtl/conversions.h"
#include "rtl/windows_1251.h"

namespace forms {
namespace {

// Where Windows keeps the user's own choice, which is what GetLocaleInfo
// reports for the user's locale.
constexpr wchar_t kInternational[] = L"Control Panel\\International";
constexpr wchar_t kDecimal[] = L"sDecimal";

// Windows allows up to three characters for the separator.
using SeparatorText = std::array<wchar_t, 8>;

std::optional<std::wstring_view> FromRegistry(SeparatorText& text) {
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, kInternational, kDecimal, RRF_RT_REG_SZ, nullptr,
                     text.data(), &size) != ERROR_SUCCESS ||
        text[0] == L'\0') {
        return std::nullopt;
    }
    return std::wstring_view(text.data());
}

std::optional<std::wstring_view> FromLocale(SeparatorText& text) {
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text.data(),
                        static_cast<int>(text.size())) == 0 ||
        text[0] == L'\0') {
        return std::nullopt;
    }
    return std::wstring_view(text.data());
}

// The user's separator as it stands now. The registry first: Windows writes
// the new value there before it broadcasts the change, and GetLocaleInfo
// reports it from there, but some systems (Wine) keep GetLocaleInfo's
// answers for the user's locale cached for the life of the process, so that
// asking it again would give the old separator. GetLocaleInfo only when the
// value is absent: a user who never changed the settings may have none.
// Its first character as a Windows-1251 byte, as the number texts take it;
// '.' when that code page lacks it.
char UserDecimalSeparator() {
    SeparatorText text{};
    std::optional<std::wstring_view> separator = FromRegistry(text);
    if (!separator) {
        separator = FromLocale(text);
    }
    if (!separator) {
        return '.';
    }
    const wchar_t first = separator->front();
    if (first >= 0xD800 && first <= 0xDFFF) {  // half of a pair: beyond Windows-1251
        return '.';
    }
    return rtl::EncodeWindows1251(static_cast<char32_t>(first)).value_or('.');
}

bool IsRegionalSettingsChange(const MSG& message) {
    return message.message == WM_SETTINGCHANGE && message.lParam != 0 &&
           std::wstring_view(reinterpret_cast<const wchar_t*>(message.lParam)) == L"intl";
}

}  // namespace

void FollowRegionalSettings() {
    WatchWindowMessages([](const MSG& message) {
        if (IsRegionalSettingsChange(message)) {
            rtl::AnnounceDecimalSeparator(UserDecimalSeparator());
        }
    });
}

}  // namespace forms
