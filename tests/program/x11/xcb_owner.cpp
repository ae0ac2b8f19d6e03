/*
 * Lets a small X client own selections and answer for them. Open connects and makes the window,
 * and must succeed before anything else here can use the Owner it fills. Take then claims
 * selections for that window, while EventType, AtomName and Notify serve an event loop run by the
 * caller. Each reply from the server is heap memory, which the function that asked for it frees.
 */
#include "xcb_owner.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace xcb_owner {

namespace {

void Complain(std::string_view program, std::string_view what) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(),
                 static_cast<int>(what.size()), what.data());
}

bool Owns(xcb_connection_t* connection, xcb_atom_t selection, xcb_window_t window) {
    // A null reply, as after a broken connection, counts as not owning.
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owns = reply != nullptr && reply->owner == window;
    std::free(reply);
    return owns;
}

}  // namespace

bool Open(std::string_view program, Owner& owner) {
    owner.connection = xcb_connect(nullptr, nullptr);
    // xcb_connect gives a connection object even when it fails, so the error has to be asked for;
    // a null test would miss it.
    if (xcb_connection_has_error(owner.connection) != 0) {
        Complain(program, "cannot open the display");
        return false;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(owner.connection)).data;
    owner.window = xcb_generate_id(owner.connection);
    // An input-only window must have depth 0 and no border; XCB_COPY_FROM_PARENT is 0 and so
    // serves as that depth.
    xcb_create_window(owner.connection, XCB_COPY_FROM_PARENT, owner.window, screen->root, 0, 0, 1,
                      1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    return true;
}

bool Take(std::string_view program, const Owner& owner,
          std::initializer_list<xcb_atom_t> selections) {
    for (const xcb_atom_t selection : selections) {
        xcb_set_selection_owner(owner.connection, owner.window, selection, XCB_CURRENT_TIME);
        // Setting an owner has no reply, so only asking back shows whether it took effect. The
        // first failure ends the loop; selections taken before it stay taken.
        if (!Owns(owner.connection, selection, owner.window)) {
            Complain(program, "cannot take the selection");
            return false;
        }
    }
    return true;
}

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
    // The name in the reply has no terminating zero, so its length is needed, and it is copied
    // before the reply is freed.
    std::string name =
        reply != nullptr
            ? std::string(xcb_get_atom_name_name(reply),
                          static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)))
            : std::string("?");
    std::free(reply);
    return name;
}

int EventType(const xcb_generic_event_t& event) {
    // The top bit marks an event made by SendEvent: a sent selection request arrives as 158 (30 +
    // 128) and gives 30 here.
    return event.response_type & 0x7F;
}

void Notify(xcb_connection_t* connection, const xcb_selection_request_event_t& request,
            xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    // With an empty event mask the event goes to the client that created the requestor window.
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
}

void Note(std::string_view line) {
    std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
    // Into a pipe stdout is fully buffered, and the reader would otherwise wait for a line still
    // held here.
    std::fflush(stdout);
}

}  // namespace xcb_owner
