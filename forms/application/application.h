// The application's life: the top of the form layer. The application object
// brings up the toolkit (toolkit_start.h), sets the title (application_title.h)
// and the icon (application_icon.h), owns the forms, shows the main form as
// the start-up asks (show_command.h), runs the event loop until the form
// closes or a request to quit comes from outside, and shows the errors that
// escape event handlers. It wires the other folders together: the screen
// readers' interfaces (forms/accessible), the system's part of the start and
// of each window (forms/platform.h: X11 and Wayland, or Windows), and the
// form core's exception sink.
//
// The program's entry point for its window gives the application its
// identity, then makes three calls: Application->Initialize(),
// Application->CreateForm<TSomeForm>(someForm), Application->Run().
#pragma once

#include <QString>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "forms/core/form.h"
#include "forms/platform.h"

class QApplication;

namespace forms {

class Translations;

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Names the program's desktop entry, without ".desktop", before
    // Initialize: a Wayland shell finds the entry, with its name and icon, by
    // the window's app_id, which the toolkit takes from this name. The
    // program's own target knows it; without it the toolkit makes one up.
    void SetDesktopFileName(const QString& name) { desktopFileName_ = name; }

    // Brings up the toolkit from the process's arguments and the user's
    // locale, in the user's language (translations.h), and sets the title
    // from the executable's name.
    void Initialize();

    // Creates a form hidden, stores it in reference and keeps it; the first
    // form created is the main form. A form that cannot be loaded ends the
    // program with a message on stderr.
    template <class Form>
    void CreateForm(Form*& reference);

    // Shows the main form and runs the event loop until it closes, then
    // destroys every form and the toolkit.
    void Run();

    // Destroys every form and the toolkit; Run ends with this.
    void Shutdown();

    // Returns the application title (the executable's name).
    const QString& Title() const { return title_; }

    // Shows an exception in the error box: the stop icon, the title, the
    // message with "." appended when its last byte sorts after ".".
    void HandleException(std::exception_ptr error);
    void ShowException(std::string_view message);

private:
    // The steps of Initialize, in their order.
    void TakeArguments();
    void NameProgram();
    void StartToolkit();
    void SetWindowIcon();

    void AddForm(std::unique_ptr<TForm> form);
    [[noreturn]] void FailToStart(std::string_view what);

    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
    int argc_ = 0;
    std::unique_ptr<platform::QuitRequests> quitRequests_;
    std::unique_ptr<Translations> translations_;
    std::unique_ptr<QApplication> toolkit_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    QString title_;
    QString desktopFileName_;
};

// The one application object of the process.
extern TApplication* const Application;

template <class Form>
void TApplication::CreateForm(Form*& reference) {
    try {
        auto form = std::make_unique<Form>();
        reference = form.get();
        AddForm(std::move(form));
    } catch (const std::exception& error) {
        FailToStart(error.what());
    }
}

}  // namespace forms
