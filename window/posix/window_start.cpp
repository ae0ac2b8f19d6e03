// On Linux the window is the program's private library, loaded only when the
// window is asked for. It is found from the program's own file, at the same
// place relative to it in the build tree as in every installation
// (PLOREX_WINDOW_LIBRARY); the process stays the same, with its pid, its
// command line and its executable, which the toolkit reads for the
// application's name, its qt.conf and the window's class.
#include "window/window_start.h"

#include <dlfcn.h>
#include <unistd.h>

#include <clocale>
#include <string>

#include "text/catalogue.h"
#include "text/messages.h"
#include "text/text_mode.h"

#ifndef PLOREX_WINDOW_LIBRARY
#error "PLOREX_WINDOW_LIBRARY names the window's library relative to the program's folder"
#endif

namespace window {
namespace {

inline constexpr std::string_view kCannotLoad = PLOREX_TRANSLATE_NOOP(
    "plorex-text", "cannot open a window: the program's window library cannot be loaded: {0}");

using WindowMain = int (*)(int, char**);

// The folder of the program's file, with its final "/".
std::string ProgramFolder() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return {};
    }
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

// Tells why the library or its entry point failed, in dlerror's words, read
// before anything else can call into the loader.
[[noreturn]] void FailToLoad(int argc, char** argv, const std::string& library) {
    const char* error = dlerror();
    const std::string why = error != nullptr ? error : library;
    std::setlocale(LC_ALL, "");
    text::messages::SetTranslator(text::catalogue::UserTranslator());
    text::ComplainAsProgram(argc, argv, text::messages::Fill(kCannotLoad, why));
    _exit(1);
}

}  // namespace

int StartWindow(int argc, char** argv) {
    const std::string library = ProgramFolder() + PLOREX_WINDOW_LIBRARY;
    // Bound lazily, as the program's own libraries are; kept to the end of
    // the process, whose exit runs the toolkit's destructors.
    void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) {
        FailToLoad(argc, argv, library);
    }
    const auto run = reinterpret_cast<WindowMain>(dlsym(handle, "plorex_window_main"));
    if (run == nullptr) {
        FailToLoad(argc, argv, library);
    }
    return run(argc, argv);
}

}  // namespace window
