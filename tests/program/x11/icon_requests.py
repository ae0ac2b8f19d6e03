"""Lists, as the X server receives them, the requests that change a window's
icon property (_NET_WM_ICON) or map a window, from every client.

Usage: icon_requests.py READY_FILE
Records through the server's RECORD extension. Writes READY_FILE once the
recording runs, then prints one line per request, as it comes, until ended:
  icon WINDOW SIZES      the property written whole (SIZES: 16,24,... or "none")
  icon-append WINDOW     the property added to
  delete WINDOW          the property deleted
  map WINDOW             the window mapped
WINDOW in decimal, as xdotool prints it.
"""
import struct
import sys

from Xlib import X, display
from Xlib.ext import record

MAP_WINDOW = 8
CHANGE_PROPERTY = 18
DELETE_PROPERTY = 19


def sizes(words):
    found = []
    while len(words) >= 2:
        width, height = words[0], words[1]
        found.append(f"{width}" if width == height else f"{width}x{height}")
        words = words[2 + width * height:]
    return ",".join(found) or "none"


class Recorder:
    def __init__(self, ready_file):
        self.ready_file = ready_file
        self.control = display.Display()
        self.icon_atom = self.control.intern_atom("_NET_WM_ICON")
        self.data = display.Display()

    def run(self):
        context = self.control.record_create_context(0, [record.AllClients], [{
            "core_requests": (MAP_WINDOW, DELETE_PROPERTY),
            "core_replies": (0, 0),
            "ext_requests": (0, 0, 0, 0),
            "ext_replies": (0, 0, 0, 0),
            "delivered_events": (0, 0),
            "device_events": (0, 0),
            "errors": (0, 0),
            "client_started": False,
            "client_died": False,
        }])
        self.control.sync()
        self.data.record_enable_context(context, self.on_reply)

    def on_reply(self, reply):
        if reply.category == record.StartOfData:
            with open(self.ready_file, "w") as file:
                file.write("recording\n")
            return
        if reply.category != record.FromClient:
            return
        order = ">" if (sys.byteorder == "little") == bool(reply.client_swapped) else "<"
        data = reply.data
        at = 0
        while at + 4 <= len(data):
            (length,) = struct.unpack_from(order + "H", data, at + 2)
            body = at + 4
            if length == 0:  # a big request: the length follows
                (length,) = struct.unpack_from(order + "I", data, at + 4)
                body += 4
            self.on_request(data[at], data[at + 1], data, body, order)
            at += max(length, 1) * 4
        sys.stdout.flush()

    def on_request(self, opcode, detail, data, body, order):
        """detail: the request's second byte, the mode of ChangeProperty."""
        if opcode == MAP_WINDOW:
            (window,) = struct.unpack_from(order + "I", data, body)
            print(f"map {window}")
        elif opcode == DELETE_PROPERTY:
            window, atom = struct.unpack_from(order + "II", data, body)
            if atom == self.icon_atom:
                print(f"delete {window}")
        elif opcode == CHANGE_PROPERTY:
            window, atom, _, unit, count = struct.unpack_from(order + "IIIB3xI", data, body)
            if atom != self.icon_atom:
                return
            if detail != X.PropModeReplace:
                print(f"icon-append {window}")
            elif unit != 32:
                print(f"icon {window} format-{unit}")
            else:
                words = struct.unpack_from(order + f"{count}I", data, body + 20)
                print(f"icon {window} {sizes(list(words))}")


def main():
    Recorder(sys.argv[1]).run()


main()
