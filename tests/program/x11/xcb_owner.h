// What the test programs that own an X selection share: the input-only
// window they own it with, atoms by name and back, taking a selection, and
// the answer that tells a requestor where its contents are.
#pragma once

#include <xcb/xcb.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace xcb_owner {

// A connection to the display named by $DISPLAY and an input-only window on
// its first screen; both live until the process ends.
struct Owner {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = XCB_WINDOW_NONE;
};

// Connects and makes the window; says "PROGRAM: cannot open the display" on
// stderr and gives false if there is no display.
bool Open(std::string_view program, Owner& owner);

// Takes each of SELECTIONS for the window; says "PROGRAM: cannot take the
// selection" on stderr and gives false if another client kept one.
bool Take(std::string_view program, const Owner& owner,
          std::initializer_list<xcb_atom_t> selections);

xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

// The atom's name, "?" if the server does not know it.
std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom);

// The type of an event with the bit of events sent by other clients cleared.
int EventType(const xcb_generic_event_t& event);

// Tells the requestor that its answer is in PROPERTY (XCB_ATOM_NONE: refused).
void Notify(xcb_connection_t* connection, const xcb_selection_request_event_t& request,
            xcb_atom_t property);

// LINE on stdout at once, for the test reading it.
void Note(std::string_view line);

}  // namespace xcb_owner
