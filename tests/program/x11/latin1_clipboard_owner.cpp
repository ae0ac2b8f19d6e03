// An X client of the older kind that owns a selection: it offers its text as
// STRING (Latin-1) alone, as programs from before UTF-8 do, and refuses
// every other type.
//
// Usage: latin1_clipboard_owner SELECTION TEXT [SECONDS]
//
// Takes SELECTION (CLIPBOARD or PRIMARY), says "owner" on stdout, then
// answers each request: TARGETS with TARGETS and STRING, STRING with the
// bytes of TEXT as they are given, anything else with a refusal. Notes each
// request's type on stdout ("request UTF8_STRING"). Ends when it loses the
// selection, when the display goes or when it is killed.
//
// Given SECONDS, it is a slow one: it answers each request that many
// seconds late, and a request for UTF8_STRING with its STRING too (as xclip
// told a type does), then says so on stdout ("answered UTF8_STRING").
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom) {
    xcb_get_atom_name_reply_t* reply =
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
    std::string name =
        reply != nullptr
            ? std::string(xcb_get_atom_name_name(reply),
                          static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)))
            : std::string("?");
    std::free(reply);
    return name;
}

bool Owns(xcb_connection_t* connection, xcb_atom_t selection, xcb_window_t window) {
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owns = reply != nullptr && reply->owner == window;
    std::free(reply);
    return owns;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fputs("usage: latin1_clipboard_owner SELECTION TEXT [SECONDS]\n", stderr);
        return 2;
    }
    const std::string text = argv[2];
    const int lateBy = argc == 4 ? std::atoi(argv[3]) : 0;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("latin1_clipboard_owner: cannot open the display\n", stderr);
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection = Atom(connection, argv[1]);
    const xcb_atom_t targets = Atom(connection, "TARGETS");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
    if (!Owns(connection, selection, window)) {
        std::fputs("latin1_clipboard_owner: cannot take the selection\n", stderr);
        return 1;
    }
    std::puts("owner");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const int type = event->response_type & 0x7F;
        if (type == XCB_SELECTION_CLEAR) {
            std::free(event);
            break;
        }
        if (type != XCB_SELECTION_REQUEST) {
            std::free(event);
            continue;
        }
        const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
        std::printf("request %s\n", AtomName(connection, request.target).c_str());
        std::fflush(stdout);
        xcb_atom_t property = request.property != XCB_NONE ? request.property : request.target;
        if (lateBy > 0) {
            std::this_thread::sleep_for(std::chrono::seconds(lateBy));
        }
        if (request.target == targets) {
            const xcb_atom_t offered[] = {targets, XCB_ATOM_STRING};
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                XCB_ATOM_ATOM, 32, 2, offered);
        } else if (request.target == XCB_ATOM_STRING || (lateBy > 0 && request.target == utf8)) {
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                XCB_ATOM_STRING, 8, static_cast<uint32_t>(text.size()),
                                text.data());
        } else {
            property = XCB_NONE;  // refused
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(connection);
        if (lateBy > 0) {
            std::printf("answered %s\n", AtomName(connection, request.target).c_str());
            std::fflush(stdout);
        }
        std::free(event);
    }
    return 0;
}
