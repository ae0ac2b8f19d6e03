// The signals with which a desktop logs off (SIGHUP, SIGTERM) and a terminal
// interrupts (SIGINT) end the program with exit code 0, at any moment.
#pragma once

#include <QObject>
#include <array>

#include "forms/platform.h"

class QSocketNotifier;

namespace forms {

class QuitSignals : public QObject, public platform::QuitRequests {
    Q_OBJECT

public:
    // Installs the handlers; only one QuitSignals may exist at a time. Until
    // the event loop watches, a quit signal ends the process at once with
    // exit code 0: no window is shown yet, and nothing is kept. This holds
    // while the toolkit connects to the display, which can take seconds.
    QuitSignals();
    // The handlers stay: from here to the process's end a quit signal still
    // ends it at once with exit code 0.
    ~QuitSignals() override;

    // From now on a quit signal ends the event loop, as closing the window
    // does. Needs the toolkit's application.
    void WatchFromEventLoop() override;

private:
    static void OnSignal(int signal);
    void Quit();

    // A signal handler may only write to a pipe; the loop reads the other end.
    std::array<int, 2> pipe_{-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace forms
