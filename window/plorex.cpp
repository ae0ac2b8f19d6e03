// The program's main block: the table as text when the command line asks for
// it, before anything of the toolkit runs; else the window.
#include "forms/application/application.h"
#include "text/text_mode.h"
#include "window/mainPlorex.h"

using forms::Application;

int main(int argc, char** argv) {
    if (text::AsksForText(argc, argv)) {
        return text::RunTextMode(argc, argv);
    }
    Application->Initialize();
    Application->CreateForm<TmainPlorexForm>(mainPlorexForm);
    Application->Run();
}
