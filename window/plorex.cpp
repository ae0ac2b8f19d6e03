// The program's main block: the table as text when the command line asks for
// it, before anything of the toolkit runs; else the window.
#include <QString>
#include <optional>
#include <string>

#include "forms/application/application.h"
#include "forms/application/translations.h"
#include "forms/core/windows_1251_text.h"
#include "text/messages.h"
#include "text/platform.h"
#include "text/text_mode.h"
#include "window/mainPlorex.h"

using forms::Application;

namespace {

// The text mode speaks the window's language, from the same catalogues.
int RunTextModeTranslated(int argc, char** argv) {
    const forms::Translations translations;
    text::messages::SetTranslator(
        [&translations](const char* context, const char* english) -> std::optional<std::string> {
            if (translations.Language() == u"en") {
                return std::nullopt;
            }
            return forms::ToWindows1251(translations.Translate(context, english));
        });
    const int code = text::RunTextMode(argc, argv);
    text::messages::SetTranslator({});
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    text::platform::KeepStandardDescriptors();
    if (text::AsksForText(argc, argv)) {
        return RunTextModeTranslated(argc, argv);
    }
    Application->SetDesktopFileName(QStringLiteral(PLOREX_APP_ID));
    Application->Initialize();
    Application->CreateForm<TmainPlorexForm>(mainPlorexForm);
    Application->Run();
    return 0;
}
