#include "forms/x11/session_connection.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "forms/core/process_end.h"

// The X libraries' macros (Bool, Status...) clash with Qt's names: last.
#include <X11/ICE/ICElib.h>

namespace forms {
namespace {

constexpr const char* kContext = "forms::SessionConnection";

// Closes the connection's socket, keeping its number. The toolkit watches
// the socket for as long as its session connection lives, which is until
// the program ends, and a socket whose peer has gone is readable for ever:
// each time, the library finds the connection broken and returns at once,
// and the program would spin a whole CPU. An endpoint that never becomes
// readable takes the number over; the library, which marks the connection
// broken and no longer reads or writes it, closes the number at the end.
void CloseKeepingNumber(IceConn connection) {
    const int socket = IceConnectionNumber(connection);
    const int quiet = eventfd(0, EFD_CLOEXEC);
    if (socket < 0 || quiet < 0) {
        return;
    }
    dup3(quiet, socket, O_CLOEXEC);
    close(quiet);
}

// Called once for each connection, when the library first finds it broken.
void ConnectionLost(IceConn connection) {
    CloseKeepingNumber(connection);
    WriteMessage(QCoreApplication::translate(
        "forms::SessionConnection",
        "the connection to the session manager was lost; going on without it"));
}

// How long a session manager may take to answer a new connection.
constexpr std::chrono::seconds kAnswerTime(5);

// Why a connection to the session manager failed; empty when it answered.
using Failure = std::string;

// Opens an ICE connection to the session manager and closes it again, on a
// thread of its own: the library waits for each answer without a bound. The
// result arrives within kAnswerTime or not at all; a thread still waiting
// then is left to its wait, and ends should the answer ever come.
std::future<Failure> AskSessionManager(std::string address) {
    std::promise<Failure> answer;
    std::future<Failure> answered = answer.get_future();
    std::thread([address = std::move(address), answer = std::move(answer)]() mutable {
        char error[256] = "";
        IceConn connection =
            IceOpenConnection(address.data(), nullptr, False, 0, sizeof error, error);
        if (connection == nullptr) {
            answer.set_value(*error != '\0' ? error : "no connection");
            return;
        }
        IceSetShutdownNegotiation(connection, False);
        IceCloseConnection(connection);
        answer.set_value({});
    }).detach();
    return answered;
}

// The toolkit connects to the session manager that SESSION_MANAGER names in
// its start, and waits for each answer without a bound. The program asks
// first, and leaves the toolkit none to connect to when it gets no answer.
// It asks for the connection only, not to register as a client: a session
// manager that answers the connection but never the registration still holds
// the toolkit's start, which gives the program no way to bound that wait.
void ForgetUnansweringSessionManager(const StartTranslator& translate) {
    const char* address = std::getenv("SESSION_MANAGER");
    if (address == nullptr || *address == '\0') {
        return;
    }
    const QString name = QString::fromLocal8Bit(address);
    std::future<Failure> answered = AskSessionManager(address);
    if (answered.wait_for(kAnswerTime) != std::future_status::ready) {
        WriteMessage(translate(kContext, QT_TRANSLATE_NOOP("forms::SessionConnection",
                                                           "the session manager \"%1\" did not "
                                                           "answer within %2 seconds; going on "
                                                           "without session management"))
                         .arg(name)
                         .arg(kAnswerTime.count()));
    } else if (const Failure failure = answered.get(); !failure.empty()) {
        WriteMessage(translate(kContext, QT_TRANSLATE_NOOP("forms::SessionConnection",
                                                           "cannot connect to the session "
                                                           "manager \"%1\" (%2); going on "
                                                           "without session management"))
                         .arg(name, QString::fromLocal8Bit(failure.c_str())));
    } else {
        return;
    }
    unsetenv("SESSION_MANAGER");
}

}  // namespace

void KeepRunningWithoutSessionManager(const StartTranslator& translate) {
    IceSetIOErrorHandler(ConnectionLost);
    ForgetUnansweringSessionManager(translate);
}

}  // namespace forms
