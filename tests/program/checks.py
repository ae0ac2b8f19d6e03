"""What the program tests share: the expectations table (tests/expected) and
the reporting of checks, one line each, all of them run before the end.

    from checks import check, expected, report
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "expected"))
import groups as expected  # noqa: E402,F401

failures = []


def check(condition, what, detail=""):
    if condition:
        print(f"ok: {what}", flush=True)
    else:
        print(f"FAIL: {what}{': ' + detail if detail else ''}", flush=True)
        failures.append(what)


def report():
    """Exits 1 naming the failed checks when any failed."""
    if failures:
        print(f"{len(failures)} check(s) failed: {'; '.join(failures)}")
        sys.exit(1)
