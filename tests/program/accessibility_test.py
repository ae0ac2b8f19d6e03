"""What a screen reader reads of the running program, through AT-SPI.

Run by accessibility_test.sh with the program's application name; keys go
to the window through xdotool. wayland_test.sh runs it with --shows-group-1. Prints one line per check and exits 1 at the
first failure.
"""
import subprocess
import sys
import time

import os

import pyatspi
from gi.repository import GLib

APP = sys.argv[1]
# With --shows-group-1 it checks only that the window shows group 1; with
# --listening FILE it creates FILE once it listens for events, so that the
# program started after that knows of the listener from its start.
ONLY_GROUP_1 = "--shows-group-1" in sys.argv[2:]
READY_FILE = sys.argv[sys.argv.index("--listening") + 1] if "--listening" in sys.argv else None
CAPTION = "Расчет Plorex"
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "expected"))
import groups as expected  # noqa: E402

LABELS = expected.ROW_LABELS
# The caption and the texts of each group, as the window shows them.
GROUPS = {n: (expected.caption(n), texts) for n, (_, texts) in expected.GROUPS.items()}
DEADLINE = 10  # seconds for any one condition on a loaded machine


def fail(message):
    print(f"FAIL: {message}", flush=True)
    sys.exit(1)


def ok(message):
    print(f"ok: {message}", flush=True)


def wait_for(condition, what):
    """Runs the event loop until condition() is true, or fails."""
    deadline = time.monotonic() + DEADLINE
    while not condition():
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}")
        GLib.MainContext.default().iteration(False)
        time.sleep(0.01)


def find(root, role, name=None):
    found = pyatspi.findDescendant(
        root, lambda o: o.getRoleName() == role and (name is None or o.name == name))
    if found is None:
        fail(f"no {role} named {name!r}")
    return found


def states(obj):
    return {pyatspi.stateToString(s) for s in obj.getState().getStates()}


def relations(obj, kind):
    for relation in obj.getRelationSet():
        if relation.getRelationType() == kind:
            return [relation.getTarget(i) for i in range(relation.getNTargets())]
    return []


class Events:
    """Collects events of the given kinds from the application."""

    def __init__(self, *kinds):
        self.seen = []
        for kind in kinds:
            pyatspi.Registry.registerEventListener(self._heard, kind)

    def _heard(self, event):
        if event.host_application and event.host_application.name == APP:
            self.seen.append((event.type, event.source, event.detail1, event.any_data))

    def of(self, kind, role=None):
        return [e for e in self.seen
                if e[0].startswith(kind) and (role is None or e[1].getRoleName() == role)]


def application():
    for _ in range(DEADLINE * 10):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APP:
                return app
        time.sleep(0.1)
    fail(f"no application {APP!r} on the accessibility bus")


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def expect_group(table, label, spin, group):
    caption, texts = GROUPS[group]
    wait_for(lambda: label.name == caption, f"the label to read {caption!r}")
    value = spin.queryValue().currentValue
    if value != group:
        fail(f"spin button value {value}, not {group}")
    text = spin.queryText()
    if text.getText(0, -1) != str(group):
        fail(f"spin button text {text.getText(0, -1)!r}, not {group!r}")
    got = [table.getAccessibleAt(row, 1).name for row in range(1, 7)]
    if got != texts:
        fail(f"group {group}: cells {got}, not {texts}")


def main():
    events = Events("object:property-change:accessible-value",
                    "object:property-change:accessible-name", "focus:",
                    "object:state-changed:selected")
    if READY_FILE:
        pyatspi.Registry.getDesktop(0).childCount  # the registry has the listeners now
        open(READY_FILE, "w").close()
    app = application()
    frame = app.getChildAtIndex(0)
    if frame.getRoleName() != "frame" or frame.name != CAPTION:
        fail(f"the window is a {frame.getRoleName()} named {frame.name!r}")
    ok(f"the window is a frame named {CAPTION!r}")

    spin = find(frame, "spin button")
    label = find(frame, "label")
    table_object = find(frame, "table")
    table = table_object.queryTable()
    expect_group(table, label, spin, 1)
    if ONLY_GROUP_1:
        ok(f"the window shows group 1: {label.name!r}, {GROUPS[1][1]}")
        return
    value = spin.queryValue()
    if (value.minimumValue, value.maximumValue) != (1, 6):
        fail(f"spin button limits {value.minimumValue}..{value.maximumValue}")
    ok("the spin button's value is 1, from 1 to 6; the grid shows group 1")

    labelled_by = relations(spin, pyatspi.RELATION_LABELLED_BY)
    if [o.name for o in labelled_by] != [GROUPS[1][0]] or spin.name != GROUPS[1][0]:
        fail(f"spin button {spin.name!r} labelled by {[o.name for o in labelled_by]}")
    if [o.name for o in relations(label, pyatspi.RELATION_LABEL_FOR)] != [spin.name]:
        fail("the label is not the label for the spin button")
    ok(f"the spin button is named and labelled by the caption {spin.name!r}")

    button = find(frame, "push button")
    if button.name != "Close" or "focusable" not in states(button):
        fail(f"close button {button.name!r} {states(button)}")
    ok("the close button is a push button named 'Close'")

    if (table.nRows, table.nColumns) != (7, 2):
        fail(f"table of {table.nRows} x {table.nColumns}")
    for row, name in enumerate(LABELS, start=1):
        cell = table.getAccessibleAt(row, 1)
        header = table.getRowHeader(row)
        if header is None or header.name != name or header.getRoleName() != "table row header":
            fail(f"row {row}: header {header and header.name!r}")
        if cell.getRoleName() != "table cell" or "editable" not in states(cell):
            fail(f"row {row}: {cell.getRoleName()} {states(cell)}")
        if "editable" in states(header):
            fail(f"row {row}: the label cell is editable")
    ok("each value cell is an editable table cell headed by its row label")

    # Set from outside, the value goes the way a user's change goes. Each
    # cell whose text changes tells a screen reader its new name.
    shown = 1
    for group in (3, 6):
        names_before = len(events.of("object:property-change:accessible-name", "label"))
        cells_before = len(events.of("object:property-change:accessible-name", "table cell"))
        spin.queryValue().currentValue = group
        expect_group(table, label, spin, group)
        changed = {row: text for row, (old, text)
                   in enumerate(zip(GROUPS[shown][1], GROUPS[group][1]), start=1) if old != text}

        def heard_cells():
            return {table.getRowAtIndex(e[1].getIndexInParent()): e[1].name for e in
                    events.of("object:property-change:accessible-name", "table cell")[cells_before:]}
        wait_for(lambda: changed.items() <= heard_cells().items(),
                 f"name changes of the cells {changed} (heard {heard_cells()})")
        shown = group
        wait_for(lambda: len(events.of("object:property-change:accessible-name", "label"))
                 > names_before, "the label's change")
        time.sleep(0.2)  # a second recalculation would come right behind
        GLib.MainContext.default().iteration(False)
        changes = len(events.of("object:property-change:accessible-name", "label")) - names_before
        if changes != 1:
            fail(f"setting {group} recalculated {changes} times")
    ok("setting the value from outside changes the text and recalculates once; "
       "each changed cell announces its new text")

    # Every change of the value is announced; the new value is read.
    values = [int(spin.queryValue().currentValue)]
    for name in ("Down", "Down", "Up", "Down", "Down"):
        before = len(events.of("object:property-change:accessible-value"))
        key(name)
        wait_for(lambda: len(events.of("object:property-change:accessible-value")) > before,
                 f"a value-changed event after {name}")
        values.append(int(spin.queryValue().currentValue))
    if values != [6, 5, 4, 5, 4, 3]:
        fail(f"values after the keys: {values}")
    expect_group(table, label, spin, 3)
    ok(f"each change of the value is announced: {values}")

    # A value set between two groups goes to the nearer one.
    for value, group in ((4.6, 5), (2.4, 2), (2.6, 3)):
        spin.queryValue().currentValue = value
        expect_group(table, label, spin, group)
    ok("a value set between two groups shows the nearer one: 4.6 is 5, 2.4 is 2, 2.6 is 3")

    # Tabbing into the grid announces the current cell, then each move.
    key("Tab")
    wait_for(lambda: any(e[1].name == "Close" for e in events.of("focus:")), "focus on Close")
    before = len(events.of("focus:"))
    key("Tab")
    wait_for(lambda: any(e[1].getRoleName() == "table cell"
                         for e in events.of("focus:")[before:]), "focus on a cell")
    for step, row in (("", 1), ("Down", 2), ("Down", 3), ("Up", 2)):
        if step:
            before = len(events.of("focus:"))
            key(step)
            wait_for(lambda: len(events.of("focus:")) > before, f"focus after {step}")
        cell = events.of("focus:")[-1][1]
        header = table.getRowHeader(table.getRowAtIndex(cell.getIndexInParent()))
        heard = (header.name, cell.name)
        if heard != (LABELS[row - 1], GROUPS[3][1][row - 1]) or "focused" not in states(cell):
            fail(f"focus on {heard}, {states(cell)}; expected row {row}")
    ok("the focused cell is announced with its row label and value")

    # Selecting: a cell that joins the selection says so, and so does one
    # that leaves it.
    def selection_changes(after):
        return [(table.getRowAtIndex(e[1].getIndexInParent()), e[2])
                for e in events.of("object:state-changed:selected", "table cell")[after:]]
    for keys, expected in ((("shift+Down",), {(3, 1)}), (("Down",), {(2, 0), (4, 1)})):
        before = len(events.of("object:state-changed:selected"))
        for name in keys:
            key(name)
        wait_for(lambda: expected <= set(selection_changes(before)),
                 f"selection changes {expected} after {keys} (heard {selection_changes(before)})")
    ok("cells joining and leaving the selection are announced")

    # A screen reader's mouse review finds the cell under the pointer.
    for row, column in ((1, 0), (1, 1), (3, 1), (6, 0), (6, 1)):
        cell = table.getAccessibleAt(row, column)
        box = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        hit = table_object.queryComponent().getAccessibleAtPoint(
            box.x + box.width // 2, box.y + box.height // 2, pyatspi.DESKTOP_COORDS)
        if hit is None or hit.getIndexInParent() != cell.getIndexInParent():
            fail(f"at the middle of cell {(row, column)} {cell.name!r} the table has "
                 f"{hit and (hit.getIndexInParent(), hit.name)}")
    ok("the cell under a point is the cell drawn there")

    # Once the focus has left the grid, no cell claims it.
    before = len(events.of("focus:"))
    key("Tab")
    wait_for(lambda: any(e[1].getRoleName() == "spin button" for e in events.of("focus:")[before:]),
             "focus on the spin button")
    focused = [(row, column) for row in range(table.nRows) for column in range(table.nColumns)
               if "focused" in states(table.getAccessibleAt(row, column))]
    if focused:
        fail(f"with the focus in the spin button, cells {focused} are focused")
    ok("with the focus elsewhere no cell is focused")


main()
