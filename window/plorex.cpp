// The program's main block.
#include "forms/application/application.h"
#include "window/mainPlorex.h"

using forms::Application;

int main() {
    Application->Initialize();
    Application->CreateForm<TmainPlorexForm>(mainPlorexForm);
    Application->Run();
}
