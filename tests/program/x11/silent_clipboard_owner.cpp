// A hung X client that owns the clipboard: it takes CLIPBOARD and PRIMARY,
// says "owner" on stdout, and from then on reads every event and answers
// none, so that whoever asks it for the clipboard's contents waits in vain.
// Ends when the display goes or it is killed.
#include <cstdlib>
#include <string>

#include "xcb_owner.h"

using namespace xcb_owner;

int main() {
    constexpr std::string_view program = "silent_clipboard_owner";
    Owner owner;
    if (!Open(program, owner) ||
        !Take(program, owner, {Atom(owner.connection, "CLIPBOARD"), XCB_ATOM_PRIMARY})) {
        return 1;
    }
    Note("owner");
    unsigned long requests = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(owner.connection)) {
        if (EventType(*event) == XCB_SELECTION_REQUEST) {
            Note("request " + std::to_string(++requests));  // and no answer
        }
        std::free(event);
    }
    return 0;
}
