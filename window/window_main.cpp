#include "window/window_main.h"

#include <QString>

#include "forms/application/application.h"
#include "window/mainPlorex.h"

using forms::Application;

// The application reads the process's own command line (forms/platform.h).
int plorex_window_main(int /*argc*/, char** /*argv*/) {
    Application->SetDesktopFileName(QStringLiteral(PLOREX_APP_ID));
    Application->Initialize();
    Application->CreateForm<TmainPlorexForm>(mainPlorexForm);
    Application->Run();
    return 0;
}
