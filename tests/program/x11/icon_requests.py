"""Lists, as the X server receives them, the requests that change a window's
icon property (_NET_WM_ICON) or map a window, from every client.

Usage: icon_requests.py READY_FILE
Records through the server's RECORD extension. Writes READY_FILE once the
recording runs, then prints one line per request, as it comes, until ended:
  icon WINDOW SIZES CLIENT    the property written whole (SIZES: 16,24,...)
  icon-append WINDOW CLIENT   the property added to
  delete WINDOW CLIENT        the property deleted
  map WINDOW CLIENT           the window mapped
  draw WINDOW CLIENT          pixels drawn into the window (PutImage,
                              CopyArea, ShmPutImage): a frame on its way
WINDOW in decimal, as xdotool prints it; CLIENT, the base of the resource
ids of the client that sent the request, tells the program from the window
manager (which writes an icon of its own on a window that has none).
"""
import struct
import sys

from Xlib import X, display
from Xlib.ext import record

MAP_WINDOW = 8
CHANGE_PROPERTY = 18
DELETE_PROPERTY = 19
COPY_AREA = 62
PUT_IMAGE = 72
SHM_PUT_IMAGE = 3  # of MIT-SHM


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
        shm = self.control.query_extension("MIT-SHM")
        self.shm_opcode = shm.major_opcode if shm is not None and shm.present else None

    def run(self):
        def requests(core=(0, 0), ext=(0, 0, 0, 0)):
            return {
                "core_requests": core,
                "core_replies": (0, 0),
                "ext_requests": ext,
                "ext_replies": (0, 0, 0, 0),
                "delivered_events": (0, 0),
                "device_events": (0, 0),
                "errors": (0, 0),
                "client_started": False,
                "client_died": False,
            }
        ranges = [requests(core=(MAP_WINDOW, DELETE_PROPERTY)), requests(core=(COPY_AREA, COPY_AREA)),
                  requests(core=(PUT_IMAGE, PUT_IMAGE))]
        if self.shm_opcode is not None:
            ranges.append(requests(ext=(self.shm_opcode, self.shm_opcode,
                                        SHM_PUT_IMAGE, SHM_PUT_IMAGE)))
        context = self.control.record_create_context(0, [record.AllClients], ranges)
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
            self.client = reply.id_base
            self.on_request(data[at], data[at + 1], data, body, order)
            at += max(length, 1) * 4
        sys.stdout.flush()

    def on_request(self, opcode, detail, data, body, order):
        """detail: the request's second byte, the mode of ChangeProperty."""
        if opcode == MAP_WINDOW:
            (window,) = struct.unpack_from(order + "I", data, body)
            print(f"map {window} {self.client}")
        elif opcode == PUT_IMAGE or (opcode == self.shm_opcode and detail == SHM_PUT_IMAGE):
            (window,) = struct.unpack_from(order + "I", data, body)
            print(f"draw {window} {self.client}")
        elif opcode == COPY_AREA:
            (window,) = struct.unpack_from(order + "I", data, body + 4)
            print(f"draw {window} {self.client}")
        elif opcode == DELETE_PROPERTY:
            window, atom = struct.unpack_from(order + "II", data, body)
            if atom == self.icon_atom:
                print(f"delete {window} {self.client}")
        elif opcode == CHANGE_PROPERTY:
            window, atom, _, unit, count = struct.unpack_from(order + "IIIB3xI", data, body)
            if atom != self.icon_atom:
                return
            if detail != X.PropModeReplace:
                print(f"icon-append {window} - {self.client}")
            elif unit != 32:
                print(f"icon {window} format-{unit} {self.client}")
            else:
                words = struct.unpack_from(order + f"{count}I", data, body + 20)
                print(f"icon {window} {sizes(list(words))} {self.client}")


def main():
    Recorder(sys.argv[1]).run()


main()
