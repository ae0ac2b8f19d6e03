// An X client that owns the clipboard and answers every request for its
// contents wrongly, one way per run:
//
//   hostile_clipboard_owner answer TYPE FORMAT HEX
//       answers at once with a property of type TYPE (an atom's name) and
//       FORMAT (8, 16 or 32) holding the bytes HEX, whatever was asked for;
//   hostile_clipboard_owner endless MILLISECONDS
//       answers in pieces (INCR) of the type asked for, 64 KiB of digits each,
//       the next one MILLISECONDS after the reader took the last, and never
//       sends the empty piece that would end the text;
//   hostile_clipboard_owner mixed
//       answers in pieces (INCR): "2" in the type asked, then "2" as STRING,
//       then the empty piece in the type asked, which ends the text: a text
//       whose type changes on the way.
//
// It takes CLIPBOARD and PRIMARY and says "owner" on stdout; then "request"
// for each request, and, when a requestor's window goes away, "gone BYTES",
// the bytes sent to it by then. Ends when the display goes or it is killed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "xcb_owner.h"

using namespace xcb_owner;

namespace {

std::vector<char> FromHex(const std::string& hex) {
    std::vector<char> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// A reader that is being sent pieces.
struct Transfer {
    xcb_atom_t property = XCB_ATOM_NONE;
    xcb_atom_t type = XCB_ATOM_NONE;
    unsigned long long sent = 0;
    int pieces = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "answer" && argc == 5) || (mode == "endless" && argc == 3) ||
          (mode == "mixed" && argc == 2))) {
        std::fputs(
            "usage: hostile_clipboard_owner answer TYPE FORMAT HEX | endless MILLISECONDS | "
            "mixed\n",
            stderr);
        return 2;
    }
    constexpr std::string_view program = "hostile_clipboard_owner";
    Owner owner;
    if (!Open(program, owner) ||
        !Take(program, owner, {Atom(owner.connection, "CLIPBOARD"), XCB_ATOM_PRIMARY})) {
        return 1;
    }
    xcb_connection_t* const connection = owner.connection;
    const xcb_atom_t incr = Atom(connection, "INCR");
    const std::vector<char> piece(64 * 1024, '1');
    const auto pause = std::chrono::milliseconds(mode == "endless" ? std::atoi(argv[2]) : 0);
    std::map<xcb_window_t, Transfer> transfers;
    Note("owner");
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const int type = EventType(*event);
        if (type == XCB_SELECTION_REQUEST) {
            const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            Note("request");
            const xcb_atom_t property =
                request.property != XCB_ATOM_NONE ? request.property : request.target;
            if (mode == "answer") {
                const std::vector<char> bytes = FromHex(argv[4]);
                const int format = std::atoi(argv[3]);
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                    Atom(connection, argv[2]), static_cast<uint8_t>(format),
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
            Notify(connection, request, property);
            xcb_flush(connection);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto& notice = *reinterpret_cast<xcb_property_notify_event_t*>(event);
            const auto found = transfers.find(notice.window);
            if (found != transfers.end() && notice.state == XCB_PROPERTY_DELETE &&
                notice.atom == found->second.property) {
                Transfer& transfer = found->second;
                std::this_thread::sleep_for(pause);
                if (mode == "endless") {
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, notice.window,
                                        transfer.property, transfer.type, 8,
                                        static_cast<uint32_t>(piece.size()), piece.data());
                    transfer.sent += piece.size();
                } else if (transfer.pieces < 3) {
                    const xcb_atom_t pieceType =
                        transfer.pieces == 1 ? xcb_atom_t{XCB_ATOM_STRING} : transfer.type;
                    const uint32_t length = transfer.pieces < 2 ? 1 : 0;
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, notice.window,
                                        transfer.property, pieceType, 8, length, "2");
                    transfer.sent += length;
                    ++transfer.pieces;
                }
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
