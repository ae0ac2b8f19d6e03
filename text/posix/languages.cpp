#include "text/languages.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace text {
namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The locale the messages are in, as the C library would pick it.
std::string_view MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const std::string_view value = Variable(name); !value.empty()) {
            return value;
        }
    }
    return "C";
}

}  // namespace

std::vector<std::string> UserLanguages() {
    const std::string_view locale = MessagesLocale();
    // The output of a program in the C locale is the one POSIX describes,
    // and an ASCII locale cannot show another language's letters.
    if (locale == "C" || locale == "POSIX") {
        return {};
    }
    std::vector<std::string> languages;
    const std::string_view list = Variable("LANGUAGE");
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) {
            languages.emplace_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    languages.emplace_back(locale);
    return languages;
}

}  // namespace text
