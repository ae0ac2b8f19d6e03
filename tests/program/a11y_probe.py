"""Reads the main window of a running program through the accessibility bus.

Usage: /usr/bin/python3 a11y_probe.py PID
Prints one line per fact, "name=value": which control has the focus (focus=),
the label's text (label=), the spin box's value (spin=) and every grid cell
(cell.ROW.COLUMN=).
"""
import sys

import pyatspi


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendants(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        if child.getRole() != pyatspi.ROLE_TABLE:
            yield from descendants(child)


def main():
    app = application(int(sys.argv[1]))
    if app is None:
        sys.exit("no application with that process id on the accessibility bus")
    focus = "none"
    for node in descendants(app):
        role = node.getRole()
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            focus = node.getRoleName().replace(" ", "-")
        if role == pyatspi.ROLE_LABEL:
            print(f"label={node.name}")
        elif role == pyatspi.ROLE_SPIN_BUTTON:
            print(f"spin={node.queryText().getText(0, -1)}")
        elif role == pyatspi.ROLE_TABLE:
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                focus = "table"
            table = node.queryTable()
            for row in range(table.nRows):
                for column in range(table.nColumns):
                    cell = table.getAccessibleAt(row, column)
                    print(f"cell.{row}.{column}={cell.name if cell is not None else ''}")
    print(f"focus={focus}")


main()
