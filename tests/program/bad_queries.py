"""A screen reader that asks the running program for what does not exist.

Usage: /usr/bin/python3 bad_queries.py PID
Asks the grid's table, through AT-SPI, every question it has with rows,
columns and indexes outside the table. Each question must get an answer
(an error reply counts as one) that claims nothing of a cell that is not
there, and the program must go on answering. Asks about the spin box's text
with offsets far outside it, which must answer as for the text's own ends.
Then sets the spin box's value to numbers outside its range, infinities and
NaN. Prints one line per group
of checks and exits 1 at the first failure.
"""
import os
import sys

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "expected"))
import groups as expected  # noqa: E402

PID = int(sys.argv[1])
ROWS, COLUMNS = 7, 2
INT_MIN, INT_MAX = -2**31, 2**31 - 1
# (row, column) pairs outside the 7 x 2 table, on every side of it.
BAD_CELLS = [(-1, -1), (7, 2), (7, 1), (-1, 99), (0, -1), (0, 2), (99, 0), (6, 2),
             (INT_MIN, INT_MIN), (INT_MAX, INT_MAX), (INT_MIN, 1), (1, INT_MAX)]
BAD_INDEXES = [-1, ROWS * COLUMNS, 99, -99, INT_MIN, INT_MAX]
BAD_ROWS = [-1, ROWS, 99, INT_MIN, INT_MAX]
BAD_COLUMNS = [-1, COLUMNS, 99, INT_MIN, INT_MAX]


def fail(message):
    print(f"FAIL: {message}", flush=True)
    sys.exit(1)


def ok(message):
    print(f"ok: {message}", flush=True)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() == PID:
            return app
    fail(f"no application with process id {PID} on the accessibility bus")


def find(root, role):
    found = pyatspi.findDescendant(root, lambda o: o.getRoleName() == role)
    if found is None:
        fail(f"no {role}")
    return found


ERROR = "error reply"


def ask(question, call):
    """Returns the answer to call(), or ERROR for an error reply; fails when
    the program does not answer at all."""
    try:
        return call()
    except GLib.Error as error:
        try:
            os.kill(PID, 0)
        except ProcessLookupError:
            fail(f"{question}: the program died ({error.message})")
        return ERROR


class Table:
    """The grid's table: after each question the program must still answer,
    with the whole table."""

    def __init__(self, table):
        self.table = table

    def expect(self, question, call, allowed):
        answer = ask(question, call)
        if answer != ERROR and answer not in allowed:
            fail(f"{question} answered {answer!r}, not one of {allowed} or an error")
        # The program still answers, and still has its whole table.
        shape = ask(f"the table's size after {question}",
                    lambda: (self.table.nRows, self.table.nColumns))
        if shape != (ROWS, COLUMNS):
            fail(f"after {question} the table is {shape}")


def check_table(frame):
    table = Table(find(frame, "table").queryTable())
    t = table.table
    for row, column in BAD_CELLS:
        at = f"({row}, {column})"
        table.expect(f"getRowExtentAt{at}", lambda: t.getRowExtentAt(row, column), [0])
        table.expect(f"getColumnExtentAt{at}", lambda: t.getColumnExtentAt(row, column), [0])
        table.expect(f"isSelected{at}", lambda: t.isSelected(row, column), [False])
        table.expect(f"getIndexAt{at}", lambda: t.getIndexAt(row, column), [-1])
        table.expect(f"getAccessibleAt{at}", lambda: t.getAccessibleAt(row, column), [None])
    ok("cell questions outside the table: getRowExtentAt, getColumnExtentAt, isSelected, "
       "getIndexAt, getAccessibleAt")
    for index in BAD_INDEXES:
        at = f"({index})"
        # Nothing at the index: no place, no extent, not selected. (The
        # toolkit's bridge reports success whenever the table gives it a cell.)
        table.expect(f"getRowColumnExtentsAtIndex{at}",
                     lambda: tuple(t.getRowColumnExtentsAtIndex(index)),
                     [(False, -1, -1, -1, -1, False), (True, -1, -1, 0, 0, False)])
        table.expect(f"getRowAtIndex{at}", lambda: t.getRowAtIndex(index), [-1])
        table.expect(f"getColumnAtIndex{at}", lambda: t.getColumnAtIndex(index), [-1])
    ok("index questions outside the table: getRowColumnExtentsAtIndex, getRowAtIndex, "
       "getColumnAtIndex")
    for row in BAD_ROWS:
        at = f"({row})"
        table.expect(f"getRowHeader{at}", lambda: t.getRowHeader(row), [None])
        table.expect(f"getRowDescription{at}", lambda: t.getRowDescription(row), [""])
        table.expect(f"isRowSelected{at}", lambda: t.isRowSelected(row), [False])
        table.expect(f"addRowSelection{at}", lambda: t.addRowSelection(row), [False])
        table.expect(f"removeRowSelection{at}", lambda: t.removeRowSelection(row), [False])
    for column in BAD_COLUMNS:
        at = f"({column})"
        table.expect(f"getColumnHeader{at}", lambda: t.getColumnHeader(column), [None])
        table.expect(f"getColumnDescription{at}", lambda: t.getColumnDescription(column), [""])
        table.expect(f"isColumnSelected{at}", lambda: t.isColumnSelected(column), [False])
        table.expect(f"addColumnSelection{at}", lambda: t.addColumnSelection(column), [False])
        table.expect(f"removeColumnSelection{at}",
                     lambda: t.removeColumnSelection(column), [False])
    ok("row and column questions outside the table: headers, descriptions, selection")
    # The cells that do exist still answer as before.
    if [t.getRowExtentAt(1, 1), t.getColumnExtentAt(6, 1), t.getIndexAt(6, 1)] != [1, 1, 13]:
        fail("the cells inside the table answer differently after the questions")
    if t.getRowHeader(1).name != expected.ROW_LABELS[0]:
        fail(f"row 1's header is {t.getRowHeader(1).name!r}")
    ok("the cells inside the table answer as before")


def check_text(frame):
    text = find(frame, "spin button").queryText()
    whole = text.getText(0, -1)
    end = len(whole)
    coords = pyatspi.DESKTOP_COORDS
    char = pyatspi.TEXT_BOUNDARY_CHAR

    def extents(start, stop):
        return tuple(text.getRangeExtents(start, stop, coords))

    # (question, its call, the call it must answer as: the same question
    # with the offsets at the text's ends).
    questions = [
        ("getRangeExtents(0, INT_MAX)", lambda: extents(0, INT_MAX), lambda: extents(0, end)),
        ("getRangeExtents(INT_MIN, INT_MAX)", lambda: extents(INT_MIN, INT_MAX),
         lambda: extents(0, end)),
        ("getRangeExtents(INT_MAX - 1, INT_MAX)", lambda: extents(INT_MAX - 1, INT_MAX),
         lambda: extents(end, end)),
        ("getText(0, INT_MAX)", lambda: text.getText(0, INT_MAX), lambda: whole),
        ("getText(INT_MIN, INT_MAX)", lambda: text.getText(INT_MIN, INT_MAX), lambda: whole),
        ("getText(INT_MAX, INT_MAX)", lambda: text.getText(INT_MAX, INT_MAX), lambda: ""),
        ("getCharacterExtents(INT_MAX)",
         lambda: tuple(text.getCharacterExtents(INT_MAX, coords)),
         lambda: tuple(text.getCharacterExtents(end, coords))),
        ("getTextAtOffset(INT_MAX)", lambda: tuple(text.getTextAtOffset(INT_MAX, char)),
         lambda: tuple(text.getTextAtOffset(end, char))),
        ("getTextBeforeOffset(INT_MIN)", lambda: tuple(text.getTextBeforeOffset(INT_MIN, char)),
         lambda: tuple(text.getTextBeforeOffset(0, char))),
        ("getCharacterAtOffset(INT_MAX)", lambda: text.getCharacterAtOffset(INT_MAX),
         lambda: text.getCharacterAtOffset(end)),
        ("getAttributeRun(INT_MAX)", lambda: tuple(text.getAttributeRun(INT_MAX, False)),
         lambda: tuple(text.getAttributeRun(end, False))),
    ]
    for question, call, same_as in questions:
        answer = ask(question, call)
        expected_answer = ask(f"{question} at the text's ends", same_as)
        if answer == ERROR:
            fail(f"{question} got no answer")
        if answer != expected_answer:
            fail(f"{question} answered {answer!r}, not {expected_answer!r}")
    # Changes of the selection and the caret: any answer, and the text stays.
    for question, call in [("setSelection(0, INT_MIN, INT_MAX)",
                            lambda: text.setSelection(0, INT_MIN, INT_MAX)),
                           ("addSelection(0, INT_MAX)", lambda: text.addSelection(0, INT_MAX)),
                           ("setCaretOffset(INT_MAX)", lambda: text.setCaretOffset(INT_MAX))]:
        ask(question, call)
        after = ask(f"the text after {question}", lambda: text.getText(0, -1))
        if after != whole:
            fail(f"after {question} the text reads {after!r}, not {whole!r}")
    ok("text questions far outside the spin box's text answer as at its ends: "
       + ", ".join(question for question, _, _ in questions))


INF, NAN = float("inf"), float("nan")
# (value set, the group it gives when set at group 3): above the range is
# limited to 6 and below it to 1, however far; NaN is no number and keeps
# the group.
VALUES = [(INF, 6), (1e300, 6), (2.0**31, 6), (7, 6), (6.4, 6), (-INF, 1), (-1e300, 1),
          (-2.0**31 - 1, 1), (0, 1), (0.6, 1), (NAN, 3), (4, 4)]


def check_value(frame):
    spin = find(frame, "spin button")
    label = find(frame, "label")
    for value, group in VALUES:
        spin.queryValue().currentValue = 3
        # The setting is answered once the program has taken it.
        spin.queryValue().currentValue = value
        got = (spin.queryValue().currentValue, spin.queryText().getText(0, -1), label.name)
        if got != (group, str(group), expected.caption(group)):
            fail(f"setting the value to {value} at group 3: value, text and label {got}, "
                 f"not group {group}")
    ok("the spin box's value set outside its range is limited to 1..6; NaN keeps it: "
       + ", ".join(f"{value} -> {group}" for value, group in VALUES))


def main():
    app = application()
    frame = app.getChildAtIndex(0)
    check_table(frame)
    check_text(frame)
    check_value(frame)


main()
