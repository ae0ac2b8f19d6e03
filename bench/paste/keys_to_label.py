"""Presses keys in the X session and waits for the program's label to read a
given text, through the accessibility bus; prints the seconds it took.

Usage: /usr/bin/python3 keys_to_label.py PID LABEL [KEY...]
Reads the label alone: the spin box's text may be tens of megabytes.
"""
import subprocess
import sys
import time

import pyatspi


def label_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is None or app.get_process_id() != pid:
            continue
        found = pyatspi.findDescendant(app, lambda node: node.getRole() == pyatspi.ROLE_LABEL)
        return found.name if found is not None else None
    return None


def main():
    pid, expected, keys = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    start = time.monotonic()
    if keys:
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
    deadline = start + 300
    while label_of(pid) != expected:
        if time.monotonic() > deadline:
            sys.exit(f"the label never read {expected!r}")
        time.sleep(0.02)
    print(f"{time.monotonic() - start:.2f}")


main()
