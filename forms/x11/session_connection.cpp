#include "forms/x11/session_connection.h"

#include <poll.h>
#include <pwd.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "forms/core/process_end.h"

// The X libraries' macros (Bool, Status...) clash with Qt's names: last.
#include <X11/ICE/ICEconn.h>
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

namespace forms {
namespace {

// How long a session manager may take to answer the registration.
constexpr std::chrono::seconds kAnswerTime(5);
// The longest message taken from the session manager. Every message XSMP
// sends a client is a few dozen bytes; a header that claims more is garbage.
constexpr std::uint64_t kMaxMessageBytes = 64 * 1024;
// How long the rest of a message that has begun to come may take, and how
// long a write may wait for the session manager to read.
constexpr std::chrono::seconds kRestOfMessageTime(2);
constexpr timeval kWriteTime = {2, 0};
// A read never waits, as only a message that has come whole is read; should
// one wait all the same, no longer than this.
constexpr timeval kReadTime = {2, 0};

// The session manager SESSION_MANAGER named, kept from the toolkit.
std::string& Address() {
    static std::string address;
    return address;
}

// Why the program goes on without the session manager.
enum class Loss { None, Lost, Unreadable, NotReading, Error };

// What the session's thread and the main thread tell each other.
struct Shared {
    Shared() : wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Shared() { ::close(wake); }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    // Wakes the main thread.
    void Tell() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake, &one, sizeof one);
    }

    std::mutex mutex;
    bool registered = false;
    bool abandoned = false;              // the main thread stopped waiting for the registration
    std::optional<std::string> failure;  // the library's words, when registering failed
    Loss loss = Loss::None;
    bool ended = false;  // the session manager ended the session
    const int wake;
};

// One property of the client, as XSMP sends it.
class Property {
public:
    Property(const char* name, const char* type, std::vector<std::string> values)
        : values_(std::move(values)) {
        for (std::string& value : values_) {
            pieces_.push_back({static_cast<int>(value.size()), value.data()});
        }
        property_ = {const_cast<char*>(name), const_cast<char*>(type),
                     static_cast<int>(pieces_.size()), pieces_.data()};
    }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    SmProp* get() { return &property_; }

private:
    std::vector<std::string> values_;
    std::vector<SmPropValue> pieces_;
    SmProp property_{};
};

// Where the message waiting on the socket stands.
enum class Waiting { Whole, Part, TooLong };

// Looks at the message waiting on the socket without taking it, so that the
// library, which reads a message to its end and waits for each byte, only
// ever reads one that has come whole.
Waiting MessageOnSocket(int socket, bool swapped) {
    int count = 0;
    if (::ioctl(socket, FIONREAD, &count) != 0 || count == 0) {
        return Waiting::Whole;  // an end or an error, which the library reads as such
    }
    std::array<unsigned char, 8> header{};
    if (count < static_cast<int>(header.size()) ||
        ::recv(socket, header.data(), header.size(), MSG_PEEK | MSG_DONTWAIT) !=
            static_cast<ssize_t>(header.size())) {
        return Waiting::Part;
    }
    // The length, in units of 8 bytes after the header, in the sender's order.
    std::uint32_t units = 0;
    std::memcpy(&units, header.data() + 4, sizeof units);
    if (swapped) {
        units = __builtin_bswap32(units);
    }
    const std::uint64_t bytes = header.size() + std::uint64_t{units} * 8;
    if (bytes > kMaxMessageBytes) {
        return Waiting::TooLong;
    }
    return static_cast<std::uint64_t>(count) >= bytes ? Waiting::Whole : Waiting::Part;
}

// The client on its own thread: the library waits for the registration's
// answer without a bound, and however long it waits, only this thread does.
class SessionClient {
public:
    SessionClient(std::shared_ptr<Shared> shared, std::string program, std::string user)
        : shared_(std::move(shared)), program_(std::move(program)), user_(std::move(user)) {}

    void Run() {
        active = this;
        if (Register()) {
            Serve();
            End();
        }
        active = nullptr;
    }

    // The libraries' handlers, for the one connection there is.
    static void OnInputOutputError(IceConn) {
        if (active != nullptr && active->loss_ == Loss::None) {
            // A write the session manager does not read for kWriteTime fails so.
            active->loss_ = errno == EAGAIN || errno == EWOULDBLOCK ? Loss::NotReading : Loss::Lost;
        }
    }
    static void OnError() {
        if (active != nullptr && active->loss_ == Loss::None) {
            active->loss_ = Loss::Error;
        }
    }

private:
    // Closes the connection, and tells the main thread why it ended.
    void End() {
        const bool ended = ending_;
        SmcCloseConnection(connection_, 0, nullptr);
        {
            const std::lock_guard lock(shared_->mutex);
            if (ended) {
                shared_->ended = true;
            } else {
                shared_->loss = loss_ != Loss::None ? loss_ : Loss::Lost;
            }
        }
        shared_->Tell();
    }

    bool Register() {
        SmcCallbacks callbacks{};
        callbacks.save_yourself.callback = &SessionClient::OnSaveYourself;
        callbacks.save_yourself.client_data = this;
        callbacks.die.callback = &SessionClient::OnDie;
        callbacks.die.client_data = this;
        callbacks.save_complete.callback = [](SmcConn, SmPointer) {};
        callbacks.shutdown_cancelled.callback = [](SmcConn, SmPointer) {};
        const unsigned long mask = SmcSaveYourselfProcMask | SmcDieProcMask |
                                   SmcSaveCompleteProcMask | SmcShutdownCancelledProcMask;
        std::string address = Address();
        char* id = nullptr;
        std::array<char, 256> error{};
        connection_ = SmcOpenConnection(address.data(), nullptr, SmProtoMajor, SmProtoMinor, mask,
                                        &callbacks, nullptr, &id, error.size(), error.data());
        std::free(id);
        bool registered = false;
        {
            const std::lock_guard lock(shared_->mutex);
            if (connection_ == nullptr) {
                shared_->failure = error[0] != '\0' ? error.data() : "no connection";
            } else if (!shared_->abandoned) {
                shared_->registered = registered = true;
            }
        }
        shared_->Tell();
        if (connection_ != nullptr && !registered) {
            SmcCloseConnection(connection_, 0, nullptr);  // an answer too late
        }
        if (registered) {
            SetProperties(true);
        }
        return registered;
    }

    // Reads and answers the session manager's messages until the session
    // ends or the connection is lost.
    void Serve() {
        IceConn ice = SmcGetIceConnection(connection_);
        const int socket = IceConnectionNumber(ice);
        // A write that finds the session manager's side full waits a while for
        // it to read, then fails: the library then deems the connection lost.
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &kWriteTime, sizeof kWriteTime);
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &kReadTime, sizeof kReadTime);
        bool inPart = false;  // part of a message has come, since partSince
        std::chrono::steady_clock::time_point partSince;
        while (loss_ == Loss::None && !ending_) {
            // While part of a message has come, only an end of the
            // connection wakes the thread early: the socket stays readable.
            pollfd watched{socket, static_cast<short>(inPart ? 0 : POLLIN), 0};
            const int woken = ::poll(&watched, 1, inPart ? 50 : -1);
            if ((woken < 0 && errno != EINTR) ||
                (inPart && (watched.revents & (POLLHUP | POLLERR)) != 0)) {
                loss_ = Loss::Lost;  // and the rest will never come
                break;
            }
            switch (MessageOnSocket(socket, ice->swap != 0)) {
                case Waiting::Whole:
                    inPart = false;
                    if (IceProcessMessages(ice, nullptr, nullptr) != IceProcessMessagesSuccess &&
                        loss_ == Loss::None) {
                        loss_ = Loss::Lost;
                    }
                    break;
                case Waiting::Part:
                    if (!inPart) {
                        inPart = true;
                        partSince = std::chrono::steady_clock::now();
                    } else if (std::chrono::steady_clock::now() - partSince > kRestOfMessageTime) {
                        loss_ = Loss::Unreadable;
                    }
                    break;
                case Waiting::TooLong:
                    loss_ = Loss::Unreadable;
                    break;
            }
        }
    }

    // Nothing to save, and nothing to start again at the next log-in: the
    // whole set once, then only the hint with each save, a few dozen bytes.
    void SetProperties(bool all) {
        const char never = SmRestartNever;
        Property properties[] = {
            {SmProgram, SmARRAY8, {program_}},
            {SmUserID, SmARRAY8, {user_}},
            {SmProcessID, SmARRAY8, {std::to_string(::getpid())}},
            {SmCloneCommand, SmLISTofARRAY8, {program_}},
            {SmRestartCommand, SmLISTofARRAY8, {program_}},
            {SmRestartStyleHint, SmCARD8, {std::string(1, never)}},
        };
        std::vector<SmProp*> list;
        for (Property& property : properties) {
            if (all || std::strcmp(property.get()->name, SmRestartStyleHint) == 0) {
                list.push_back(property.get());
            }
        }
        SmcSetProperties(connection_, static_cast<int>(list.size()), list.data());
    }

    static void OnSaveYourself(SmcConn, SmPointer self, int, Bool, int, Bool) {
        auto& client = *static_cast<SessionClient*>(self);
        client.SetProperties(false);
        SmcSaveYourselfDone(client.connection_, True);
    }

    // The connection is closed once the library has returned.
    static void OnDie(SmcConn, SmPointer self) {
        static_cast<SessionClient*>(self)->ending_ = true;
    }

    static inline SessionClient* active = nullptr;

    std::shared_ptr<Shared> shared_;
    std::string program_;
    std::string user_;
    SmcConn connection_ = nullptr;
    Loss loss_ = Loss::None;
    bool ending_ = false;
};

void OnIceError(IceConn, Bool, int, unsigned long, int, int, IcePointer) {
    SessionClient::OnError();
}

void OnSessionError(SmcConn, Bool, int, unsigned long, int, int, SmPointer) {
    SessionClient::OnError();
}

// On the main thread: waits for the registration, says at most one line
// about the session manager, and ends the event loop when the session ends.
class SessionWatch : public QObject {
public:
    explicit SessionWatch(std::shared_ptr<Shared> shared)
        : QObject(QCoreApplication::instance()),
          shared_(std::move(shared)),
          name_(QString::fromLocal8Bit(Address())) {
        auto* notifier = new QSocketNotifier(shared_->wake, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &SessionWatch::Look);
        QTimer::singleShot(kAnswerTime, this, &SessionWatch::StopWaiting);
    }

private:
    void Look() {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(shared_->wake, &count, sizeof count);
        std::optional<std::string> failure;
        Loss loss = Loss::None;
        bool ended = false;
        {
            const std::lock_guard lock(shared_->mutex);
            failure = shared_->failure;
            loss = shared_->loss;
            ended = shared_->ended;
        }
        if (ended) {
            QCoreApplication::quit();
        } else if (failure) {
            Say(QCoreApplication::translate("forms::SessionConnection",
                                            "cannot connect to the session manager "
                                            "\"%1\" (%2); going on without session "
                                            "management")
                    .arg(name_, QString::fromLocal8Bit(failure->c_str())));
        } else if (loss != Loss::None) {
            Say(LossText(loss));
        }
    }

    void StopWaiting() {
        {
            const std::lock_guard lock(shared_->mutex);
            if (shared_->registered || shared_->failure) {
                return;
            }
            shared_->abandoned = true;
        }
        Say(QCoreApplication::translate("forms::SessionConnection",
                                        "the session manager \"%1\" did not answer "
                                        "within %2 seconds; going on without session "
                                        "management")
                .arg(name_)
                .arg(kAnswerTime.count()));
    }

    static QString LossText(Loss loss) {
        switch (loss) {
            case Loss::Unreadable:
                return QCoreApplication::translate(
                    "forms::SessionConnection",
                    "the session manager sent a message that cannot be read; going on without it");
            case Loss::NotReading:
                return QCoreApplication::translate(
                    "forms::SessionConnection",
                    "the session manager does not take the program's answers; going on without it");
            case Loss::Error:
                return QCoreApplication::translate(
                    "forms::SessionConnection",
                    "the session manager reported an error; going on without it");
            case Loss::None:
            case Loss::Lost:
                break;
        }
        return QCoreApplication::translate(
            "forms::SessionConnection",
            "the connection to the session manager was lost; going on without it");
    }

    // One line at most, whatever happens after it.
    void Say(const QString& line) {
        if (!said_) {
            said_ = true;
            WriteMessage(line);
        }
    }

    std::shared_ptr<Shared> shared_;
    QString name_;
    bool said_ = false;
};

}  // namespace

void TakeSessionManagerFromToolkit() {
    if (const char* address = std::getenv("SESSION_MANAGER"); address != nullptr) {
        Address() = address;
        unsetenv("SESSION_MANAGER");
    }
}

void JoinSession() {
    if (Address().empty() ||
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>() == nullptr) {
        return;
    }
    // The libraries' own handlers print many lines, and end the process
    // on an error they deem fatal.
    IceSetIOErrorHandler(&SessionClient::OnInputOutputError);
    IceSetErrorHandler(&OnIceError);
    SmcSetErrorHandler(&OnSessionError);
    auto shared = std::make_shared<Shared>();
    new SessionWatch(shared);  // the application owns it
    // The thread ends with the connection; one still waiting for the
    // registration's answer when the process ends is left to its wait.
    const passwd* account = ::getpwuid(::getuid());
    std::string user = account != nullptr ? account->pw_name : std::to_string(::getuid());
    std::thread([shared, program = QCoreApplication::applicationFilePath().toStdString(),
                 user = std::move(user)] {
        SessionClient(shared, program, user).Run();
    }).detach();
}

}  // namespace forms
