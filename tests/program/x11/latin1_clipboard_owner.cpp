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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "xcb_owner.h"

using namespace xcb_owner;

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fputs("usage: latin1_clipboard_owner SELECTION TEXT [SECONDS]\n", stderr);
        return 2;
    }
    const std::string text = argv[2];
    const int lateBy = argc == 4 ? std::atoi(argv[3]) : 0;
    constexpr std::string_view program = "latin1_clipboard_owner";
    Owner owner;
    if (!Open(program, owner)) {
        return 1;
    }
    xcb_connection_t* const connection = owner.connection;
    const xcb_atom_t selection = Atom(connection, argv[1]);
    const xcb_atom_t targets = Atom(connection, "TARGETS");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    if (!Take(program, owner, {selection})) {
        return 1;
    }
    Note("owner");
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const int type = EventType(*event);
        if (type == XCB_SELECTION_CLEAR) {
            std::free(event);
            break;
        }
        if (type != XCB_SELECTION_REQUEST) {
            std::free(event);
            continue;
        }
        const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
        Note("request " + AtomName(connection, request.target));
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
        Notify(connection, request, property);
        xcb_flush(connection);
        if (lateBy > 0) {
            Note("answered " + AtomName(connection, request.target));
        }
        std::free(event);
    }
    return 0;
}
