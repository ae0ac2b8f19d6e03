// The program's main block: the table as text when the command line asks for
// it, with nothing of the toolkit loaded; else the window (window_start.h).
#include "text/catalogue.h"
#include "text/messages.h"
#include "text/text_mode.h"
#include "window/window_start.h"

namespace {

// The text mode speaks the window's language, from the same catalogues.
int RunTextModeTranslated(int argc, char** argv) {
    text::messages::SetTranslator(text::catalogue::UserTranslator());
    const int code = text::RunTextMode(argc, argv);
    text::messages::SetTranslator({});
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (text::AsksForText(argc, argv)) {
        return RunTextModeTranslated(argc, argv);
    }
    return window::StartWindow(argc, argv);
}
