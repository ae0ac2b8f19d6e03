// Ends the event loop on the signals with which a desktop logs off (SIGHUP,
// SIGTERM) and a terminal interrupts (SIGINT), as a close would.
#pragma once

#include <QObject>
#include <array>

class QSocketNotifier;

namespace forms {

class QuitSignals : public QObject {
    Q_OBJECT

public:
    // Installs the handlers; only one QuitSignals may exist at a time.
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

private:
    static void OnSignal(int signal);
    void Quit();

    // A signal handler may only write to a pipe; the loop reads the other end.
    std::array<int, 2> pipe_{-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace forms
