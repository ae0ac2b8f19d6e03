// The user's languages for the program's messages, best first, as the
// system gives them: the text mode picks its catalogue from them
// (catalogue.h), and the window its own, so that both speak the same. Each
// system has its own implementation (posix/, windows/), which CMake picks.
#pragma once

#include <string>
#include <vector>

namespace text {

// On POSIX systems the rule of gettext: where the messages locale (LC_ALL,
// else LC_MESSAGES, else LANG) is C or POSIX, or none is set, the messages
// stay as written and LANGUAGE is ignored; else LANGUAGE's list (a:b:c),
// then the messages locale. On Windows the user's display languages.
std::vector<std::string> UserLanguages();

}  // namespace text
