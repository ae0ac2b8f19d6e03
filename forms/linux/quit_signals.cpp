#include "forms/linux/quit_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace forms {
namespace {

constexpr std::array<int, 3> kQuitSignals = {SIGTERM, SIGHUP, SIGINT};

// The write end while the event loop watches, else -1; a plain int is all a
// handler may touch.
volatile std::sig_atomic_t writeEnd = -1;

}  // namespace

QuitSignals::QuitSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipe_.data()) != 0) {
        throw std::runtime_error("cannot create the signal pipe");
    }
    struct sigaction action = {};
    action.sa_handler = &QuitSignals::OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kQuitSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

QuitSignals::~QuitSignals() {
    writeEnd = -1;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void QuitSignals::WatchFromEventLoop() {
    if (notifier_ != nullptr) {
        return;
    }
    notifier_ = new QSocketNotifier(pipe_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::Quit);
    writeEnd = pipe_[0];
}

// A signal handler may call only async-signal-safe functions, so it cannot
// share ExitWithMessage (stdio, the toolkit's strings): before the loop
// watches it ends the process with _exit, which is safe, and writes nothing;
// after, it only writes a byte to the pipe.
void QuitSignals::OnSignal(int signal) {
    const int end = writeEnd;
    if (end < 0) {
        ::_exit(EXIT_SUCCESS);
    }
    const int savedErrno = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const auto written = ::write(end, &byte, 1);
    errno = savedErrno;
}

void QuitSignals::Quit() {
    char buffer[16];
    while (::read(pipe_[1], buffer, sizeof buffer) > 0) {
    }
    QCoreApplication::quit();
}

}  // namespace forms
