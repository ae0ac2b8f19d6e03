// A small X session manager (XSMP on libSM and libICE) for the log-off test.
//
// Usage: session_manager STATE_DIR [MODE]
//
// Listens for clients and writes the SESSION_MANAGER address to
// STATE_DIR/address. Once STATE_DIR/logoff exists it logs the session off as
// a desktop does: it asks every client to save itself with shutdown set and
// any interaction allowed, and tells each to die once it has saved. It notes
// what happens, one line each, on stdout and exits when the last client has
// gone: 0 if every client saved and went, 1 if the log-off did not complete
// within a minute. Once STATE_DIR/drop exists it drops every client's
// connection without a word, as a session manager that crashes, and exits 0.
//
// A MODE makes it a broken session manager, which keeps every connection
// open until it is killed and says what it did on stdout:
//   never-register  never answers a client's registration ("ignored");
//   partial         once a client has registered, sends the header of a
//                   message that claims 800 bytes more, and never the rest;
//   garbage         sends 4 KiB of garbage instead;
//   long            sends a request to save of 100 KiB, whole;
//   ice-error       sends an ICE error of fatal severity;
//   flood           sends 20,000 requests to save and never reads again;
//   flood-read      sends 1,000 requests to save, one each time round its
//                   loop, reading the answers between them (its library
//                   reports errors to a client that answers them all);
// then "sent".
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

std::string stateDir;
std::vector<IceConn> connections;
std::vector<SmsConn> clients;
std::set<IceConn> registeredConnections;  // a connection is a client once it registers
int registered = 0;
int gone = 0;
bool loggingOff = false;
std::string mode;
bool sent = false;                          // the broken mode's message went out
std::set<IceConn> unreadConnections;        // no longer read (flood)
int floodLeft = 0;                          // requests still to send (flood-read)
IceConn flooded = nullptr;                  // on which connection (flood-read)
volatile std::sig_atomic_t terminated = 0;  // SIGTERM, as the test's end sends it

// The listening sockets, closed on every way out: libICE puts them in the
// shared /tmp/.ICE-unix and removes each as it closes it.
class Listeners {
public:
    bool Listen(char* error, int errorSize) {
        return IceListenForConnections(&count_, &objects_, errorSize, error) != 0;
    }
    ~Listeners() {
        if (objects_ != nullptr) {
            IceFreeListenObjs(count_, objects_);
        }
    }
    int Count() const { return count_; }
    IceListenObj operator[](int i) const { return objects_[i]; }

private:
    int count_ = 0;
    IceListenObj* objects_ = nullptr;
};

void Note(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

bool Exists(const std::string& name) {
    return access((stateDir + "/" + name).c_str(), F_OK) == 0;
}

Status RegisterClient(SmsConn client, SmPointer, char* previousId) {
    if (mode == "never-register") {
        Note("ignored");
        free(previousId);
        return 1;
    }
    char* id = SmsGenerateClientID(client);
    Note(std::string("registered") + (previousId != nullptr ? " again" : ""));
    free(previousId);
    const Status status = SmsRegisterClientReply(client, id);
    free(id);
    ++registered;
    registeredConnections.insert(SmsGetIceConnection(client));
    return status;
}

void InteractRequest(SmsConn client, SmPointer, int dialogType) {
    Note(dialogType == SmDialogError ? "interact-request error" : "interact-request normal");
    SmsInteract(client);
}

void InteractDone(SmsConn, SmPointer, Bool cancelShutdown) {
    Note(cancelShutdown ? "interact-done cancel-shutdown" : "interact-done");
}

void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {
    Note("save-yourself-request");
}

void SaveYourselfPhase2Request(SmsConn client, SmPointer) {
    Note("save-yourself-phase2-request");
    SmsSaveYourselfPhase2(client);
}

void SaveYourselfDone(SmsConn client, SmPointer, Bool success) {
    Note(success ? "save-yourself-done success" : "save-yourself-done failure");
    if (loggingOff) {
        SmsDie(client);
        Note("die sent");
    }
}

void CloseConnection(SmsConn client, SmPointer, int count, char** reasons) {
    Note("close-connection");
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(client);
    SmsCleanUp(client);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    std::erase(connections, ice);
    registeredConnections.erase(ice);
    ++gone;
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) {
        const SmProp& property = *properties[i];
        if (std::strcmp(property.name, SmRestartStyleHint) == 0 && property.num_vals > 0 &&
            property.vals[0].length > 0) {
            const int hint = static_cast<const unsigned char*>(property.vals[0].value)[0];
            Note("restart-style-hint " + std::to_string(hint));
        }
        SmFreeProperty(properties[i]);
    }
    free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) {
        free(names[i]);
    }
    free(names);
}

void GetProperties(SmsConn client, SmPointer) {
    SmsReturnProperties(client, 0, nullptr);
}

Status NewClient(SmsConn client, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    clients.push_back(client);
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    return 1;
}

// Clients on this machine's local socket only: the test's own programs.
Bool AcceptLocalHost(char* hostName /* the library frees it */) {
    return std::strncmp(hostName, "local/", 6) == 0 ? True : False;
}

// A client that goes away unasked is noted, not fatal.
void IgnoreIoError(IceConn) {}

// The connections closed at once, with no message and no shutdown negotiation.
void DropAll() {
    for (IceConn connection : connections) {
        IceSetShutdownNegotiation(connection, False);
        IceCloseConnection(connection);
    }
    connections.clear();
    Note("dropped");
}

bool Connected(IceConn connection) {
    return std::find(connections.begin(), connections.end(), connection) != connections.end();
}

// Whether more of a message has come than the library has read.
bool Pending(IceConn connection) {
    int count = 0;
    return ioctl(IceConnectionNumber(connection), FIONREAD, &count) == 0 && count > 0;
}

// Writes bytes on the connection as they are, after what the library holds.
void WriteRaw(IceConn connection, const std::vector<unsigned char>& bytes) {
    IceFlush(connection);
    [[maybe_unused]] const auto written =
        write(IceConnectionNumber(connection), bytes.data(), bytes.size());
}

// What a broken session manager sends a client once it has registered.
void Misbehave(SmsConn client) {
    IceConn connection = SmsGetIceConnection(client);
    if (mode == "partial") {
        // SM's opcode, a request to save, and 100 units of 8 bytes to come.
        WriteRaw(connection, {1, 3, 0, 0, 100, 0, 0, 0});
    } else if (mode == "garbage") {
        std::vector<unsigned char> garbage(4096);
        for (std::size_t i = 0; i < garbage.size(); ++i) {
            garbage[i] = static_cast<unsigned char>(i * 37 % 251);
        }
        WriteRaw(connection, garbage);
    } else if (mode == "long") {
        // 12,800 units of 8 bytes after the header, all sent.
        std::vector<unsigned char> message(8 + 12800 * 8);
        message[0] = 1;
        message[1] = 3;
        message[5] = 0x32;
        WriteRaw(connection, message);
    } else if (mode == "ice-error") {
        // ICE's Error: BadState of the client's message 1, fatal to the connection.
        WriteRaw(connection, {0, 0, 0x01, 0x80, 1, 0, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0});
    } else if (mode == "flood") {
        unreadConnections.insert(connection);
        for (int i = 0; i < 20000; ++i) {
            SmsSaveYourself(client, SmSaveLocal, False, SmInteractStyleNone, False);
        }
        IceFlush(connection);
    } else if (mode == "flood-read") {
        floodLeft = 1000;
        flooded = connection;
        return;  // "sent" once the last has gone
    }
    Note("sent");
}

void LogOff() {
    loggingOff = true;
    Note("log-off");
    for (SmsConn client : clients) {
        SmsSaveYourself(client, SmSaveBoth, True, SmInteractStyleAny, False);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: session_manager STATE_DIR [MODE]\n");
        return 2;
    }
    stateDir = argv[1];
    mode = argc == 3 ? argv[2] : "";
    // A client that drops the connection while it floods is no end.
    std::signal(SIGPIPE, SIG_IGN);
    IceSetIOErrorHandler(IgnoreIoError);
    char error[256] = "";
    if (!SmsInitialize("plorex-test", "1.0", NewClient, nullptr, AcceptLocalHost, sizeof error,
                       error)) {
        std::fprintf(stderr, "session_manager: %s\n", error);
        return 2;
    }
    std::signal(SIGTERM, [](int) { terminated = 1; });
    Listeners listeners;
    if (!listeners.Listen(error, sizeof error)) {
        std::fprintf(stderr, "session_manager: %s\n", error);
        return 2;
    }
    std::string address;
    for (int i = 0; i < listeners.Count(); ++i) {
        IceSetHostBasedAuthProc(listeners[i], AcceptLocalHost);
        char* where = IceGetListenConnectionString(listeners[i]);
        // The local socket only: nothing from the network.
        if (std::strncmp(where, "local/", 6) == 0 && address.empty()) {
            address = where;
        }
        free(where);
    }
    {
        std::ofstream(stateDir + "/address.tmp") << address << '\n';
        std::rename((stateDir + "/address.tmp").c_str(), (stateDir + "/address").c_str());
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!(loggingOff && registered > 0 && gone == registered)) {
        if (terminated != 0) {
            return 1;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            Note("timeout");
            return 1;
        }
        if (!mode.empty() && !sent && registered > 0) {
            Misbehave(clients.back());
            sent = true;
        }
        if (floodLeft > 0) {
            // Until the client goes, which it may do on the way.
            if (Connected(flooded)) {
                SmsSaveYourself(clients.back(), SmSaveLocal, False, SmInteractStyleNone, False);
                IceFlush(flooded);
            }
            floodLeft = Connected(flooded) ? floodLeft - 1 : 0;
            if (floodLeft == 0) {
                Note("sent");
            }
        }
        if (!loggingOff && registered > 0 && Exists("logoff")) {
            LogOff();
        }
        if (registered > 0 && Exists("drop")) {
            DropAll();
            return 0;
        }
        fd_set readable;
        FD_ZERO(&readable);
        int highest = 0;
        for (int i = 0; i < listeners.Count(); ++i) {
            FD_SET(IceGetListenConnectionNumber(listeners[i]), &readable);
            highest = std::max(highest, IceGetListenConnectionNumber(listeners[i]));
        }
        for (IceConn connection : connections) {
            if (unreadConnections.count(connection) != 0) {
                continue;
            }
            FD_SET(IceConnectionNumber(connection), &readable);
            highest = std::max(highest, IceConnectionNumber(connection));
        }
        timeval wait = {0, floodLeft > 0 ? 0 : 100000};
        if (select(highest + 1, &readable, nullptr, nullptr, &wait) <= 0) {
            continue;
        }
        for (int i = 0; i < listeners.Count(); ++i) {
            if (FD_ISSET(IceGetListenConnectionNumber(listeners[i]), &readable)) {
                IceAcceptStatus status;
                if (IceConn connection = IceAcceptConnection(listeners[i], &status)) {
                    connections.push_back(connection);
                }
            }
        }
        for (IceConn connection : std::vector<IceConn>(connections)) {
            if (!FD_ISSET(IceConnectionNumber(connection), &readable)) {
                continue;
            }
            // Every message that has come, so that a client that answers
            // each request with two messages is read as fast as it writes.
            IceProcessMessagesStatus status;
            do {
                status = IceProcessMessages(connection, nullptr, nullptr);
            } while (status == IceProcessMessagesSuccess && Pending(connection));
            if (status == IceProcessMessagesIOError) {
                // A connection that never registered was no client.
                const bool client = registeredConnections.erase(connection) > 0;
                Note(client ? "connection lost" : "connection closed before registering");
                IceSetShutdownNegotiation(connection, False);
                IceCloseConnection(connection);
                std::erase(connections, connection);
                gone += client ? 1 : 0;
            }
        }
    }
    Note("all clients gone");
    return 0;
}
