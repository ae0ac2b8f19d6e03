#include "forms/x11/session_connection.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>

#include "forms/core/process_end.h"

// The X libraries' macros (Bool, Status...) clash with Qt's names: last.
#include <X11/ICE/ICElib.h>

namespace forms {
namespace {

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
        "forms", "the connection to the session manager was lost; going on without it"));
}

}  // namespace

void KeepRunningWithoutSessionManager() {
    IceSetIOErrorHandler(ConnectionLost);
}

}  // namespace forms
