/*
 * Fetches the user's Windows display languages in two calls, size then names, and returns an empty
 * list if either fails.
 */
#include "text/languages.h"

#include <windows.h>

#include "text/windows/utf8.h"

namespace text {

std::vector<std::string> UserLanguages() {
    // The display languages the user chose, best first: "ru-RU\0en-US\0\0".
    ULONG count = 0;
    ULONG size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) {
        return {};
    }
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
        return {};
    }
    std::vector<std::string> languages;
    // Steps over each name and its null, 6 characters for "ru-RU"; the empty name closing the list
    // stops it.
    for (const wchar_t* name = names.c_str(); *name != L'\0'; name += wcslen(name) + 1) {
        languages.push_back(platform::Utf8(name));
    }
    return languages;
}

}  // namespace text
