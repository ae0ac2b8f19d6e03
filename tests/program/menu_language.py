"""The language of the running program's menus, as a screen reader meets them.

Usage: /usr/bin/python3 menu_language.py APP LANGUAGE --listening FILE
LANGUAGE is ru, en, or ru-bare: Russian without the toolkit's catalogues,
where only the program's own menu is Russian. Creates FILE once it listens for events (the program
is started after that), then opens, in the program's window, the spin box's
context menu (a right-click in its text field), the cell editor's (the menu
key in the open editor) and the grid's (the menu key on a cell), and reads
each: every item's name in the menu, and the name of each item that the
focus reaches as the Down key moves over them. In Russian every item is
Russian (the grid's are "Копировать" and "Копировать всё"); in English every
item is the toolkit's or the program's English text. The window's own texts
(caption, label, row labels, "Close") are the same in every language.
Prints one line per check and exits 1 at the first failure.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP, LANGUAGE = sys.argv[1], sys.argv[2]
READY_FILE = sys.argv[sys.argv.index("--listening") + 1]
CAPTION = "Расчет Plorex"
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "expected"))
import groups as expected  # noqa: E402

EDIT_MENU = ["Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"]
ENGLISH = {
    "spin box": EDIT_MENU + ["Step up", "Step down"],
    "cell editor": EDIT_MENU,
    "grid": ["Copy", "Copy All"],
}
RUSSIAN_GRID = ["Копировать", "Копировать всё"]
DEADLINE = 10  # seconds for any one condition on a loaded machine
CYRILLIC = re.compile("[\u0400-\u04ff]")


def fail(message):
    print(f"FAIL: {LANGUAGE}: {message}", flush=True)
    sys.exit(1)


def ok(message):
    print(f"ok: {LANGUAGE}: {message}", flush=True)


def pump():
    while GLib.MainContext.default().iteration(False):
        pass


def wait_for(condition, what):
    deadline = time.monotonic() + DEADLINE
    while True:
        pump()
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}")
        time.sleep(0.02)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


class Focus:
    """What receives the focus, in order: the roles, and the menu items' names."""

    def __init__(self):
        self.items = []
        self.sources = []
        self.roles = []
        pyatspi.Registry.registerEventListener(self._heard, "focus:")

    def _heard(self, event):
        try:
            if event.host_application.name != APP:
                return
            role = event.source.getRoleName()
            self.roles.append(role)
            if role == "menu item":
                self.items.append(event.source.name)
                self.sources.append(event.source)
        except Exception:  # the item may be gone with its menu
            pass


def application():
    def found():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP:
                return app
        return None
    return wait_for(found, f"the application {APP!r} on the accessibility bus")


def find(root, role):
    return pyatspi.findDescendant(root, lambda o: o.getRoleName() == role)


def visible_windows(pid):
    found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True, check=False)
    return set(found.stdout.split())


def read_menu(app, focus, what, *opening):
    """Opens a menu with the given xdotool command and reads it as a screen
    reader meets it: the toolkit lists no menu among the application's
    windows, so the menu is found from its first item that the Down key
    gives the focus. Returns the names of all its items and those of the
    items the focus reaches."""
    pid = app.get_process_id()
    before = visible_windows(pid)
    xdotool(*opening)
    # The keys go to the menu only once it is on the screen.
    popup = wait_for(lambda: visible_windows(pid) - before, f"the {what}'s menu to open")
    focus.items.clear()
    focus.sources.clear()
    xdotool("key", "--clearmodifiers", "Down")
    wait_for(lambda: focus.items, f"the focus on an item of the {what}'s menu")
    menu = focus.sources[0].parent
    items = [menu.getChildAtIndex(i) for i in range(menu.childCount)]
    items = [item for item in items if item is not None and item.getRoleName() == "menu item"]
    names = [item.name for item in items]
    reachable = sum(1 for item in items if item.getState().contains(pyatspi.STATE_ENABLED))
    for step in range(1, reachable):
        xdotool("key", "--clearmodifiers", "Down")
        wait_for(lambda: len(focus.items) > step,
                 f"the focus on item {step + 1} of the {what}'s menu")
    heard = list(focus.items)
    xdotool("key", "--clearmodifiers", "Escape")
    wait_for(lambda: not visible_windows(pid) & popup, f"the {what}'s menu to close")
    return names, heard


def shortcut_free(name):
    return name.split("\t")[0]


def check_menu(what, names, heard):
    names = [shortcut_free(n) for n in names]
    heard = [shortcut_free(n) for n in heard]
    if not heard or any(n not in names for n in heard):
        fail(f"the {what}'s menu: the keys reached {heard}, not items of {names}")
    if what == "grid" and LANGUAGE != "en":
        if names != RUSSIAN_GRID:
            fail(f"the grid's menu is {names}, not {RUSSIAN_GRID}")
    elif LANGUAGE == "ru":
        english = [n for n in names if not CYRILLIC.search(n)]
        if english:
            fail(f"the {what}'s menu has items not in Russian: {english} of {names}")
    elif names != ENGLISH[what]:
        fail(f"the {what}'s menu is {names}, not {ENGLISH[what]}")
    ok(f"the {what}'s menu reads {names}; the keys reach {heard}")


def check_design_texts(frame):
    if frame.name != CAPTION:
        fail(f"the window is named {frame.name!r}")
    label = find(frame, "label")
    wait_for(lambda: label.name == expected.caption(1), "the label's caption of group 1")
    button = find(frame, "push button")
    if button.name != "Close":
        fail(f"the close button is named {button.name!r}")
    table = find(frame, "table").queryTable()
    headers = [table.getRowHeader(row).name for row in range(1, 7)]
    if headers != expected.ROW_LABELS:
        fail(f"the row labels are {headers}")
    ok(f"the window's own texts: {CAPTION!r}, {label.name!r}, 'Close', {headers}")


def main():
    focus = Focus()
    pyatspi.Registry.getDesktop(0).childCount  # the registry has the listener now
    open(READY_FILE, "w").close()
    app = application()
    frame = wait_for(lambda: app.childCount and app.getChildAtIndex(0), "the window")
    check_design_texts(frame)

    spin = find(frame, "spin button")
    wait_for(lambda: spin.getState().contains(pyatspi.STATE_FOCUSED), "the focus in the spin box")
    box = spin.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    right_click = ("mousemove", str(box.x + box.width // 3), str(box.y + box.height // 2),
                   "click", "3")
    check_menu("spin box", *read_menu(app, focus, "spin box", *right_click))

    focus.roles.clear()
    xdotool("key", "--clearmodifiers", "Tab", "Tab")
    wait_for(lambda: "table cell" in focus.roles, "the focus in the grid")
    focus.roles.clear()
    xdotool("key", "--clearmodifiers", "F2")
    wait_for(lambda: "text" in focus.roles, "the focus in the cell editor")
    menu_key = ("key", "--clearmodifiers", "Menu")
    check_menu("cell editor", *read_menu(app, focus, "cell editor", *menu_key))
    focus.roles.clear()
    xdotool("key", "--clearmodifiers", "Return")  # closes the editor
    wait_for(lambda: "table cell" in focus.roles, "the focus back on the cell")

    check_menu("grid", *read_menu(app, focus, "grid", *menu_key))
    check_design_texts(frame)


main()
