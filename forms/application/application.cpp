#include "forms/application/application.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QSessionManager>
#include <array>
#include <cerrno>
#include <clocale>

#include "forms/accessible/accessible.h"
#include "forms/application/application_icon.h"
#include "forms/application/application_title.h"
#include "forms/application/compositor_watch.h"
#include "forms/application/quit_signals.h"
#include "forms/application/show_command.h"
#include "forms/application/toolkit_start.h"
#include "forms/application/translations.h"
#include "forms/core/never_destroyed.h"
#include "forms/core/process_end.h"
#include "forms/core/windows_1251_text.h"
#include "forms/x11/clipboard_reader.h"
#include "forms/x11/display_depth.h"
#include "forms/x11/display_watch.h"
#include "forms/x11/session_connection.h"
#include "forms/x11/window_destroyed.h"
#include "forms/x11/window_names.h"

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

// The whole of /proc/self/cmdline. Read with the system's calls: a file
// stream would bring in the C++ library's locale machinery, some 300 KB of
// pages the window has no other use for.
std::string CommandLine() {
    std::string all;
    const int file = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return all;
    }
    std::array<char, 4096> chunk;
    for (ssize_t count; (count = ::read(file, chunk.data(), chunk.size())) != 0;) {
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        all.append(chunk.data(), static_cast<std::size_t>(count));
    }
    ::close(file);
    return all;
}

// The process's arguments as the kernel holds them, so that the main block
// need not pass argc and argv along.
std::vector<std::string> ProcessArguments() {
    const std::string all = CommandLine();
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = all.find('\0', start);
        arguments.push_back(all.substr(start, end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    if (arguments.empty()) {
        arguments.emplace_back("plorex");
    }
    return arguments;
}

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
    quitSignals_ = std::make_unique<QuitSignals>();
    // The number texts follow the user's locale: LC_NUMERIC from the environment.
    std::setlocale(LC_ALL, "");
    TakeArguments();
    NameProgram();
    StartToolkit();
    JoinWindowSystem();
    InstallAccessibleInterfaces();
    NeverRestartWithSession();
    SetWindowIcon();
}

void TApplication::TakeArguments() {
    arguments_ = ProcessArguments();
    for (auto& argument : arguments_) {
        argv_.push_back(argument.data());
    }
    argv_.push_back(nullptr);
    argc_ = static_cast<int>(arguments_.size());
}

void TApplication::NameProgram() {
    title_ = ApplicationTitle(QString::fromLocal8Bit(arguments_.front()));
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
    PrepareWindowSystem();
    {
        const ToolkitStartGuard guard(*translations_);
        toolkit_ = std::make_unique<ToolkitApplication>(argc_, argv_.data());
    }
    translations_->Install();
}

void TApplication::NeverRestartWithSession() {
    // The program keeps no state: a session manager need not start it again
    // at the next log-in, and a log-off asks nothing (no handler asks to
    // interact).
    QObject::connect(
        toolkit_.get(), &QGuiApplication::saveStateRequest,
        [](QSessionManager& session) { session.setRestartHint(QSessionManager::RestartNever); });
}

void TApplication::SetWindowIcon() {
    if (const QIcon icon = ApplicationIcon(); !icon.isNull()) {
        QApplication::setWindowIcon(icon);
    }
}

// The window system's steps, the X11 ones (forms/x11) among them.

void TApplication::PrepareWindowSystem() {
    KeepRunningWithoutSessionManager([this](const char* context, const char* source) {
        return translations_->Translate(context, source);
    });
}

void TApplication::JoinWindowSystem() {
    WatchDisplayConnection();
    WatchCompositorConnection();
    ReadClipboardWithoutWaiting();
    RequireDrawableDisplay();  // before any window
}

void TApplication::FollowInWindowSystem(TForm& form) {
    FollowWindowNames(form);
    CloseWhenDestroyedFromOutside(form);
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
    FollowInWindowSystem(*form);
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
        if (quitSignals_ != nullptr) {
            quitSignals_->WatchFromEventLoop();
        }
        ShowForm(*mainForm_, ShowCommandFromArguments(QCoreApplication::arguments()));
        QApplication::exec();
    }
    Shutdown();
}

void TApplication::Shutdown() {
    forms_.clear();
    mainForm_ = nullptr;
    quitSignals_.reset();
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
