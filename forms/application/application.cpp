#include "forms/application/application.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <clocale>

#include "forms/accessible/accessible.h"
#include "forms/application/application_icon.h"
#include "forms/application/application_title.h"
#include "forms/application/show_command.h"
#include "forms/application/toolkit_start.h"
#include "forms/application/translations.h"
#include "forms/core/never_destroyed.h"
#include "forms/core/process_end.h"
#include "forms/core/windows_1251_text.h"
#include "forms/platform.h"

namespace forms {
namespace {

// The toolkit's application, with a last net for exceptions: handlers are
// called through Fire, which catches, so only the layer's own event code can
// throw this far.
class ToolkitApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            Application->HandleException(std::current_exception());
            return false;
        }
    }
};

std::string MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "Unknown error";
    }
}

}  // namespace

TApplication::TApplication() = default;
TApplication::~TApplication() = default;

void TApplication::Initialize() {
    // Before anything else: a quit signal during the start ends the process.
    quitRequests_ = platform::ListenForQuitRequests();
    // The number texts follow the user's locale: LC_NUMERIC from the environment.
    std::setlocale(LC_ALL, "");
    TakeArguments();
    NameProgram();
    StartToolkit();
    platform::JoinWindowSystem();
    InstallAccessibleInterfaces();
    SetWindowIcon();
}

void TApplication::TakeArguments() {
    arguments_ = platform::ProcessArguments();
    for (auto& argument : arguments_) {
        argv_.push_back(argument.data());
    }
    argv_.push_back(nullptr);
    argc_ = static_cast<int>(arguments_.size());
}

void TApplication::NameProgram() {
    title_ = ApplicationTitle(platform::ArgumentText(arguments_.front()));
    SetProgramName(title_);
    SetExceptionSink([](std::exception_ptr error) { Application->HandleException(error); });
    // The title names the task-bar entry (the window's class name).
    QCoreApplication::setApplicationName(title_);
    QGuiApplication::setDesktopFileName(desktopFileName_);
}

void TApplication::StartToolkit() {
    // The forms' pixel sizes were designed for the style's metrics (frames,
    // spin buttons) at 96 pixels per inch, the resolution the toolkit scales
    // the window to; where scaling is switched off on a screen of more, the
    // style would widen them past the controls' sizes. (The forms keep their
    // fonts at the designed size themselves.)
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    // The language is picked before the toolkit starts, whose failure the
    // program reports in it.
    translations_ = std::make_unique<Translations>();
    platform::PrepareToolkit();
    {
        const ToolkitStartGuard guard(*translations_);
        toolkit_ = std::make_unique<ToolkitApplication>(argc_, argv_.data());
    }
    translations_->Install();
}

void TApplication::SetWindowIcon() {
    if (platform::WritesWindowIcons()) {
        return;  // each window's is written: no icon is made for the toolkit
    }
    if (const QIcon icon = ApplicationIcon(); !icon.isNull()) {
        QApplication::setWindowIcon(icon);
    }
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
    platform::FollowWindow(*form);
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
    }
    forms_.push_back(std::move(form));
}

void TApplication::FailToStart(std::string_view what) {
    Shutdown();
    ExitWithMessage(
        QCoreApplication::translate("forms::TApplication", "cannot create the window: %1")
            .arg(QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size()))));
}

void TApplication::Run() {
    if (mainForm_ != nullptr) {
        if (quitRequests_ != nullptr) {
            quitRequests_->WatchFromEventLoop();
        }
        // An option on the command line wins over the system's show command.
        const ShowCommand system = platform::StartUpShowCommand().value_or(ShowCommand::Normal);
        ShowForm(*mainForm_, ShowCommandFromArguments(QCoreApplication::arguments(), system));
        QApplication::exec();
    }
    Shutdown();
}

void TApplication::Shutdown() {
    forms_.clear();
    mainForm_ = nullptr;
    quitRequests_.reset();
    toolkit_.reset();
    translations_.reset();
}

void TApplication::HandleException(std::exception_ptr error) {
    ShowException(MessageOf(error));
}

void TApplication::ShowException(std::string_view message) {
    std::string text(message);
    if (!text.empty() &&
        static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
        text += '.';
    }
    // Afterwards the window that was active is active again, with the focus
    // where it was: not every window manager (nor none) gives it back.
    const QPointer<QWidget> window = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    {
        QMessageBox box(QMessageBox::Critical, title_, FromWindows1251(text), QMessageBox::Ok,
                        window);
        // A window of the program's like the forms: its names, its icon.
        platform::FollowWindow(box);
        box.exec();
    }
    if (window) {
        window->activateWindow();
        if (focus) {
            focus->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
}

namespace {

// The application object is never destroyed by a static destructor: when the
// process ends through exit() (the toolkit does so itself on some failures),
// the toolkit's own static storage is gone first, and windows destroyed after
// it would crash. Every orderly end destroys the forms and then the toolkit
// explicitly (Shutdown); any other end leaves them to the process's end, as
// objects on main's stack would be.
NeverDestroyed<TApplication> storage;

}  // namespace

TApplication* const Application = &storage.object;

}  // namespace forms
