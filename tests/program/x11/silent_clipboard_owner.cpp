// A hung X client that owns the clipboard: it takes CLIPBOARD and PRIMARY,
// says "owner" on stdout, and from then on reads every event and answers
// none, so that whoever asks it for the clipboard's contents waits in vain.
// Ends when the display goes or it is killed.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

bool Owns(xcb_connection_t* connection, xcb_atom_t selection, xcb_window_t window) {
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owns = reply != nullptr && reply->owner == window;
    std::free(reply);
    return owns;
}

}  // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("silent_clipboard_owner: cannot open the display\n", stderr);
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selections[] = {Atom(connection, "CLIPBOARD"), XCB_ATOM_PRIMARY};
    for (const xcb_atom_t selection : selections) {
        xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
        if (!Owns(connection, selection, window)) {
            std::fputs("silent_clipboard_owner: cannot take the selection\n", stderr);
            return 1;
        }
    }
    std::puts("owner");
    std::fflush(stdout);
    unsigned long requests = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST) {
            std::printf("request %lu\n", ++requests);  // and no answer
            std::fflush(stdout);
        }
        std::free(event);
    }
    return 0;
}
