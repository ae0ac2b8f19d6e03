#include "forms/x11/clipboard_reader.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "forms/core/clipboard_text.h"
#include "forms/x11/xcb_replies.h"

namespace forms {
namespace {

// How long an owner may stay silent before a paste is given up.
constexpr int kAnswerTimeoutMs = 2000;
// How long a whole paste may take, however often the owner sends a piece:
// an owner that sends pieces without end would otherwise hold the paste open
// for ever.
constexpr int kPasteTimeLimitMs = 10000;
// The most text a paste takes, in bytes; an owner that offers more gives
// nothing (far more than any number or cell text, and held in memory twice
// at most while it is converted).
constexpr std::uint32_t kMaxPasteBytes = 4U << 20;

// One paste's request: a window of its own that receives the answer, so that
// an answer that comes after the paste was given up finds no one.
struct Request {
    QPointer<QObject> context;
    ClipboardTextReceiver receive;
    xcb_atom_t selection = XCB_ATOM_NONE;
    xcb_atom_t target = XCB_ATOM_NONE;
    xcb_atom_t type = XCB_ATOM_NONE;  // the text's, as the owner gives it
    bool incremental = false;         // the owner sends the text in pieces
    QByteArray data;
    std::unique_ptr<QTimer> timeout;   // the owner's silence
    std::unique_ptr<QTimer> deadline;  // the whole paste
};

class ClipboardReader : public QObject, public QAbstractNativeEventFilter {
public:
    // The filter base class takes itself off the application's list when destroyed. The first
    // screen's root will do as parent for the request windows, because a selection belongs to the
    // display, not to a screen.
    explicit ClipboardReader(xcb_connection_t* connection)
        : QObject(QCoreApplication::instance()),
          connection_(connection),
          root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root),
          clipboard_(InternAtom(connection, "CLIPBOARD")),
          utf8_(InternAtom(connection, "UTF8_STRING")),
          incr_(InternAtom(connection, "INCR")),
          property_(InternAtom(connection, "PLOREX_PASTE")) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // The request windows go with the connection.
    ~ClipboardReader() override = default;
    ClipboardReader(const ClipboardReader&) = delete;
    ClipboardReader& operator=(const ClipboardReader&) = delete;

    void Read(QClipboard::Mode mode, QObject& context, ClipboardTextReceiver receive) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const bool ours =
            mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
        const xcb_atom_t selection =
            mode == QClipboard::Selection ? xcb_atom_t{XCB_ATOM_PRIMARY} : clipboard_;
        if (ours || !HasOwner(selection)) {
            receive(clipboard->text(mode));  // nothing to wait for
            return;
        }
        const xcb_window_t window = xcb_generate_id(connection_);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        auto request = std::make_unique<Request>();
        request->context = &context;
        request->receive = std::move(receive);
        request->selection = selection;
        request->timeout = std::make_unique<QTimer>();
        request->timeout->setSingleShot(true);
        connect(request->timeout.get(), &QTimer::timeout, this, [this, window] { Finish(window); });
        request->deadline = std::make_unique<QTimer>();
        request->deadline->setSingleShot(true);
        connect(request->deadline.get(), &QTimer::timeout, this,
                [this, window] { Finish(window); });
        request->deadline->start(kPasteTimeLimitMs);
        Request& started = *requests_.emplace(window, std::move(request)).first->second;
        Ask(window, started, utf8_);
    }

    // Returns true, which keeps an event from the toolkit, only for windows in requests_; the
    // toolkit's own selection traffic must pass.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event that a client sent with SendEvent, which is how a selection
        // owner answers: 159 & 0x7F gives 31, XCB_SELECTION_NOTIFY.
        switch (event->response_type & 0x7F) {
            case XCB_SELECTION_NOTIFY:
                return Answered(*static_cast<const xcb_selection_notify_event_t*>(message));
            case XCB_PROPERTY_NOTIFY:
                return PieceCame(*static_cast<const xcb_property_notify_event_t*>(message));
            default:
                return false;
        }
    }

private:
    bool HasOwner(xcb_atom_t selection) const {
        // Waits for the X server, not for the owner, so a hung owner does not block it. A failed
        // query counts as no owner.
        const Reply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
            connection_, xcb_get_selection_owner(connection_, selection), nullptr));
        return reply != nullptr && reply->owner != XCB_NONE;
    }

    void Ask(xcb_window_t window, Request& request, xcb_atom_t target) {
        request.target = target;
        xcb_convert_selection(connection_, window, request.selection, target, property_,
                              XCB_CURRENT_TIME);
        // xcb buffers requests; without the flush the owner might not be asked until something
        // else is sent. Starting the timer again replaces what was left of it: an owner that
        // refuses UTF-8 after 1,500 ms still gets 2,000 ms for Latin-1.
        xcb_flush(connection_);
        request.timeout->start(kAnswerTimeoutMs);
    }

    Request* Find(xcb_window_t window) {
        const auto found = requests_.find(window);
        return found != requests_.end() ? found->second.get() : nullptr;
    }

    // Reads the property and deletes it, which tells an owner that sends
    // pieces to send the next one. Reads no more than a paste may hold (and
    // one unit more, which tells that there is more): the server then keeps
    // the property, and the paste is given up.
    Reply<xcb_get_property_reply_t> TakeProperty(xcb_window_t window) {
        return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 1, window, property_, XCB_GET_PROPERTY_TYPE_ANY, 0,
                             kMaxPasteBytes / 4 + 1),
            nullptr));
    }

    // Whether a property holds a piece of the text asked for: of the type
    // asked, or Latin-1's STRING, with which an owner of Latin-1 alone
    // answers any request for text (an owner may answer with anything else,
    // such as INTEGER or ATOM, which is no text); of one type from the first
    // piece to the last; in bytes; and within what a paste may hold with what
    // came before it.
    bool IsTextPiece(const Request& request, const xcb_get_property_reply_t& property) const {
        const auto length = static_cast<std::uint32_t>(xcb_get_property_value_length(&property));
        const bool text = property.type == request.target || property.type == XCB_ATOM_STRING;
        const bool sameType = request.data.isEmpty() || property.type == request.type;
        return text && sameType && property.format == 8 && property.bytes_after == 0 &&
               length <= kMaxPasteBytes &&
               static_cast<std::uint32_t>(request.data.size()) <= kMaxPasteBytes - length;
    }

    bool Answered(const xcb_selection_notify_event_t& event) {
        Request* request = Find(event.requestor);
        if (request == nullptr) {
            return false;
        }
        if (event.property == XCB_NONE) {
            // No UTF-8 text: Latin-1, the oldest text type, or no text at all.
            if (request->target == utf8_) {
                Ask(event.requestor, *request, XCB_ATOM_STRING);
            } else {
                Finish(event.requestor, QString());
            }
            return true;
        }
        const Reply<xcb_get_property_reply_t> property = TakeProperty(event.requestor);
        if (property != nullptr && property->type == incr_) {
            request->incremental = true;
            request->timeout->start(kAnswerTimeoutMs);
        } else if (property != nullptr && IsTextPiece(*request, *property)) {
            Append(*request, *property);
            Finish(event.requestor, Text(*request));
        } else {
            Finish(event.requestor);
        }
        xcb_flush(connection_);
        return true;
    }

    bool PieceCame(const xcb_property_notify_event_t& event) {
        Request* request = Find(event.window);
        if (request == nullptr) {
            return false;
        }
        if (!request->incremental || event.atom != property_ ||
            event.state != XCB_PROPERTY_NEW_VALUE) {
            return true;
        }
        const Reply<xcb_get_property_reply_t> property = TakeProperty(event.window);
        if (property == nullptr) {
            Finish(event.window);
        } else if (xcb_get_property_value_length(property.get()) == 0) {
            Finish(event.window, Text(*request));  // an empty piece ends the text
        } else if (!IsTextPiece(*request, *property)) {
            Finish(event.window);
        } else {
            Append(*request, *property);
            request->timeout->start(kAnswerTimeoutMs);
        }
        xcb_flush(connection_);
        return true;
    }

    static void Append(Request& request, xcb_get_property_reply_t& property) {
        request.type = property.type;
        request.data.append(static_cast<const char*>(xcb_get_property_value(&property)),
                            xcb_get_property_value_length(&property));
    }

    // Read as the owner typed it: UTF-8, or Latin-1's STRING.
    QString Text(const Request& request) const {
        return request.type == utf8_ ? QString::fromUtf8(request.data)
                                     : QString::fromLatin1(request.data);
    }

    // Ends a request: hands the text over, or nothing when there is none.
    void Finish(xcb_window_t window, std::optional<QString> text = std::nullopt) {
        const auto found = requests_.find(window);
        if (found == requests_.end()) {
            return;
        }
        const std::unique_ptr<Request> request = std::move(found->second);
        requests_.erase(found);
        request->timeout->disconnect(this);
        request->deadline->disconnect(this);
        xcb_destroy_window(connection_, window);
        xcb_flush(connection_);
        if (text && request->context) {
            // From the event loop, not from inside the toolkit's handling of
            // the X event: what receives it may open a menu.
            QMetaObject::invokeMethod(
                request->context.data(),
                [receive = std::move(request->receive), text = std::move(*text)] { receive(text); },
                Qt::QueuedConnection);
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_atom_t clipboard_;
    xcb_atom_t utf8_;
    xcb_atom_t incr_;
    xcb_atom_t property_;
    // Keyed by request window, so several pastes can run at once under the same property name
    // without mixing their data.
    std::map<xcb_window_t, std::unique_ptr<Request>> requests_;
};

}  // namespace

void ReadClipboardWithoutWaiting() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    auto* reader = new ClipboardReader(x11->connection());  // the application owns it
    SetClipboardTextReader(
        [reader = QPointer<ClipboardReader>(reader)](QClipboard::Mode mode, QObject& context,
                                                     ClipboardTextReceiver receive) {
            // Null once the application has deleted the reader; the toolkit's own read then takes
            // over.
            if (reader) {
                reader->Read(mode, context, std::move(receive));
            } else {
                receive(QGuiApplication::clipboard()->text(mode));
            }
        });
}

}  // namespace forms
