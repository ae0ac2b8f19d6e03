#include "forms/x11/window_icon.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "forms/x11/window_icon_property.h"
#include "forms/x11/xcb_replies.h"

namespace forms {
namespace {

// The fixed part of a ChangeProperty request, in 32-bit words.
constexpr std::size_t kRequestHeaderWords = 6;

xcb_connection_t* Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Lets go of the pages that hold nothing but the words sent: they are part
// of the program's file, read again from it should they ever be needed,
// and would otherwise stay in the process's memory for good, some 350 KiB.
void LetGo(std::span<const std::uint32_t> sent) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(sent.data());
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t end = (begin + sent.size_bytes()) / page * page;
    if (end > first) {
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    }
}

void Write(xcb_connection_t* connection, xcb_window_t window) {
    static const xcb_atom_t atom = InternAtom(connection, "_NET_WM_ICON");
    const std::span<const std::uint32_t> icon = IconSizesWithin(
        WindowIconProperty(), xcb_get_maximum_request_length(connection) - kRequestHeaderWords);
    if (atom == xcb_atom_t{XCB_ATOM_NONE} || icon.empty()) {
        return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom, XCB_ATOM_CARDINAL, 32,
                        static_cast<std::uint32_t>(icon.size()), icon.data());
    xcb_flush(connection);  // written out: the words are no longer needed
    LetGo(icon);
}

// Writes the icon once the window is mapped, at its first expose event,
// before the toolkit paints it: the window offers the icon from its first
// frame, and a window manager, which reads the icon (every size, some 350
// KiB) as it takes the window in, no longer does so before it maps it, but
// beside the window's painting. A window shown minimized has no frame to
// show and is not mapped until it is restored, while its task-bar entry
// needs the icon at once: it gets it at its show event, before the toolkit
// asks for it to be mapped. Either way the toolkit has created the native
// window by then (and deleted its icon property, having no icon to write).
class WindowIconFollower : public QObject {
public:
    explicit WindowIconFollower(QWidget& widget) : QObject(&widget), widget_(widget) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_ && event->type() == QEvent::Show) {
            Shown();
        } else if (watched != &widget_ && event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            WriteOnce();
        }
        return false;
    }

private:
    void Shown() {
        QWindow* handle = widget_.windowHandle();
        if (handle == nullptr || handle->handle() == nullptr || Written()) {
            return;
        }
        if (widget_.isMinimized()) {
            WriteOnce();
        } else {
            handle->installEventFilter(this);  // once for each native window: Written()
        }
    }

    bool Written() const {
        return static_cast<xcb_window_t>(widget_.windowHandle()->winId()) == written_;
    }

    void WriteOnce() {
        xcb_connection_t* connection = Connection();
        const QWindow* handle = widget_.windowHandle();
        if (connection == nullptr || handle == nullptr || handle->handle() == nullptr ||
            Written()) {
            return;
        }
        written_ = static_cast<xcb_window_t>(handle->winId());
        Write(connection, written_);
    }

    QWidget& widget_;
    xcb_window_t written_ = XCB_WINDOW_NONE;
};

}  // namespace

bool WritesWindowIcons() {
    return Connection() != nullptr;
}

void FollowWindowIcon(QWidget& window) {
    if (WritesWindowIcons()) {
        window.installEventFilter(new WindowIconFollower(window));  // the window owns it
    }
}

std::span<const std::uint32_t> IconSizesWithin(std::span<const std::uint32_t> property,
                                               std::size_t words) {
    std::size_t fits = 0;
    for (std::size_t at = 0; at + 2 <= property.size();) {
        const std::size_t next = at + 2 + std::size_t{property[at]} * property[at + 1];
        if (next > property.size() || next > words) {
            break;
        }
        fits = at = next;
    }
    return property.first(fits);
}

}  // namespace forms
