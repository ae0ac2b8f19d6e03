// An X client that owns the clipboard and answers every request for its
// contents wrongly, one way per run:
//
//   hostile_clipboard_owner answer TYPE FORMAT HEX
//       answers at once with a property of type TYPE (an atom's name) and
//       FORMAT (8, 16 or 32) holding the bytes HEX, whatever was asked for;
//   hostile_clipboard_owner endless MILLISECONDS
//       answers in pieces (INCR) of the type asked for, 64 KiB of digits each,
//       the next one MILLISECONDS after the reader took the last, and never
//       sends the empty piece that would end the text.
//
// It takes CLIPBOARD and PRIMARY and says "owner" on stdout; then "request"
// for each request, and, when a requestor's window goes away, "gone BYTES",
// the bytes sent to it by then. Ends when the display goes or it is killed.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

xcb_connection_t* connection = nullptr;

xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

bool Owns(xcb_atom_t selection, xcb_window_t window) {
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owns = reply != nullptr && reply->owner == window;
    std::free(reply);
    return owns;
}

std::vector<char> FromHex(const std::string& hex) {
    std::vector<char> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

void Note(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// A reader that is being sent pieces.
struct Transfer {
    xcb_atom_t property = XCB_ATOM_NONE;
    xcb_atom_t type = XCB_ATOM_NONE;
    unsigned long long sent = 0;
};

void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t notify = {};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "answer" && argc == 5) || (mode == "endless" && argc == 3))) {
        std::fputs("usage: hostile_clipboard_owner answer TYPE FORMAT HEX | endless MILLISECONDS\n",
                   stderr);
        return 2;
    }
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("hostile_clipboard_owner: cannot open the display\n", stderr);
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    for (const xcb_atom_t selection : {Atom("CLIPBOARD"), xcb_atom_t{XCB_ATOM_PRIMARY}}) {
        xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
        if (!Owns(selection, window)) {
            std::fputs("hostile_clipboard_owner: cannot take the selection\n", stderr);
            return 1;
        }
    }
    const xcb_atom_t incr = Atom("INCR");
    const std::vector<char> piece(64 * 1024, '1');
    const auto pause = std::chrono::milliseconds(mode == "endless" ? std::atoi(argv[2]) : 0);
    std::map<xcb_window_t, Transfer> transfers;
    Note("owner");
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const int type = event->response_type & 0x7F;
        if (type == XCB_SELECTION_REQUEST) {
            const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            Note("request");
            const xcb_atom_t property =
                request.property != XCB_ATOM_NONE ? request.property : request.target;
            if (mode == "answer") {
                const std::vector<char> bytes = FromHex(argv[4]);
                const int format = std::atoi(argv[3]);
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                    Atom(argv[2]), static_cast<uint8_t>(format),
                                    static_cast<uint32_t>(bytes.size() * 8 / format), bytes.data());
            } else {
                // Told of each deletion of the property, and of the window's end.
                const uint32_t events =
                    XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(connection, request.requestor, XCB_CW_EVENT_MASK,
                                             &events);
                transfers[request.requestor] = {property, request.target, 0};
                const uint32_t lowerBound = 1024;
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                    incr, 32, 1, &lowerBound);
            }
            Notify(request, property);
            xcb_flush(connection);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto& notice = *reinterpret_cast<xcb_property_notify_event_t*>(event);
            const auto found = transfers.find(notice.window);
            if (found != transfers.end() && notice.state == XCB_PROPERTY_DELETE &&
                notice.atom == found->second.property) {
                std::this_thread::sleep_for(pause);
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, notice.window,
                                    found->second.property, found->second.type, 8,
                                    static_cast<uint32_t>(piece.size()), piece.data());
                found->second.sent += piece.size();
                xcb_flush(connection);
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto& notice = *reinterpret_cast<xcb_destroy_notify_event_t*>(event);
            if (const auto found = transfers.find(notice.window); found != transfers.end()) {
                Note("gone " + std::to_string(found->second.sent));
                transfers.erase(found);
            }
        }
        std::free(event);
    }
    return 0;
}
