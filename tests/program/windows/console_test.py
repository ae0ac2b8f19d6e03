"""The Windows program and the console, under Wine: the program file is of
the graphical subsystem (no console window of its own when started from
Explorer or a shortcut); from cmd.exe the text mode writes to cmd's console
(through the standard handle Wine passes on, and by attaching to the
parent's console when it has no handle, as on Windows), with the caption
right whatever the console's code page (866 and 65001), and UTF-8 with
CR LF to a file and into a pipe; the console's Ctrl+C ends the window mode
with exit code 0.

Wine's console, when started from a terminal, is that terminal: cmd runs on
a pseudo-terminal here, whose bytes are the console's text in UTF-8 when the
program wrote it as UTF-16 (WriteConsoleW) and its code page's reading of
the bytes when it wrote bytes (WriteFile).

Usage: /usr/bin/python3 console_test.py ZIP WINE_RUN HELPER
HELPER is plorex_console_helper.exe (console_helper.cpp). Prints one line
per check; exits 1 at the end when any failed.
"""
import os
import pty
import select
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from checks import check, expected, report  # noqa: E402

ZIP, WINE_RUN, HELPER = sys.argv[1:4]
PATIENCE = 120  # seconds: Wine's first start in a new prefix takes long; only ends a hang

if not os.path.isfile(ZIP):
    print(f"FAIL: no portable zip at {ZIP}: build it with `make windows` (cpack -G ZIP)")
    sys.exit(1)
scratch = tempfile.TemporaryDirectory()
with zipfile.ZipFile(ZIP) as archive:
    archive.extractall(scratch.name)
PROGRAM = os.path.join(scratch.name, os.listdir(scratch.name)[0], "plorex.exe")
HELPER_COPY = os.path.join(scratch.name, "plorex_console_helper.exe")
shutil.copy(HELPER, HELPER_COPY)


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def environment():
    env = {k: v for k, v in os.environ.items()
           if k not in ("LANGUAGE", "LANG") and not k.startswith("LC_") and not k.startswith("QT_")}
    env["LANG"] = "C.UTF-8"
    return env


def on_terminal(command):
    """Runs `cmd /c COMMAND` under Wine on a pseudo-terminal of its own:
    the exit status and every byte the terminal received."""
    pid, master = pty.fork()
    if pid == 0:
        os.chdir(scratch.name)
        os.execve(WINE_RUN, [WINE_RUN, "cmd", "/c", command], environment())
    received = b""
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 1)
        if ready:
            try:
                data = os.read(master, 4096)
            except OSError:  # the terminal's other side has gone
                break
            if not data:
                break
            received += data
    else:
        os.kill(pid, 9)
    _, status = os.waitpid(pid, 0)
    os.close(master)
    return os.waitstatus_to_exitcode(status), received


def shown(received):
    """What a terminal shows of the console's bytes: without Wine's cursor
    switches and carriage returns, tabs as the console expands them."""
    text = received.decode("utf-8", errors="replace")
    for switch in ("\x1b[?25l", "\x1b[?25h"):
        text = text.replace(switch, "")
    return text.replace("\r", "")


def console_lines(group):
    # The console expands the tab to the next stop of 8 columns.
    lines = [expected.caption(group)]
    lines += [f"{label}\t{value}" for label, value in zip(expected.ROW_LABELS, expected.GROUPS[group][1])]
    return [line.expandtabs(8) for line in lines]


# --- The program file: of the graphical subsystem -----------------------
with open(PROGRAM, "rb") as program_file:
    image = program_file.read(4096)
header = int.from_bytes(image[0x3C:0x40], "little")
# The optional header follows the PE signature and the 20-byte file header;
# its Subsystem field is at offset 68: 2 is the graphical subsystem, 3 the console's.
subsystem = int.from_bytes(image[header + 24 + 68:header + 24 + 70], "little")
check(image[header:header + 4] == b"PE\0\0" and subsystem == 2,
      "plorex.exe is a program of the graphical subsystem: no console window of its own",
      f"subsystem {subsystem}")

# --- The console, in both code pages ------------------------------------
# Wine hands cmd its command quoted its own way: the paths, in a temporary
# folder, have no spaces and need no quotes.
program = windows_path(PROGRAM)
helper = windows_path(HELPER_COPY)
want = console_lines(1)
for code_page in (866, 65001):
    for how, command in (("with the handle cmd passes on", f"{program} --print"),
                         ("attached to the parent's console, with no handle",
                          f"{helper} detached {program} --print")):
        status, received = on_terminal(f"chcp {code_page} >nul & {command}")
        lines = [line for line in shown(received).split("\n") if line]
        check(status == 0 and lines == want,
              f"code page {code_page}: --print {how}: the console shows the caption and the values",
              f"exit {status}, the terminal received {received!r}")

# --- A file and a pipe: UTF-8, CR LF -------------------------------------
file_lines = "".join(line + "\r\n" for line in
                     [expected.caption(1)] + [f"{label}\t{value}" for label, value in
                                              zip(expected.ROW_LABELS, expected.GROUPS[1][1])])
for code_page in (866, 65001):
    for how, command in (("> out.txt", f"{program} --print > out.txt"),
                         # Wine 8's findstr writes nothing into a file; its more
                         # passes the bytes on as they come.
                         ("| more > out.txt", f"{program} --print | more > out.txt")):
        out = os.path.join(scratch.name, "out.txt")
        if os.path.exists(out):
            os.remove(out)
        status, received = on_terminal(f"chcp {code_page} >nul & {command}")
        written = open(out, "rb").read() if os.path.exists(out) else None
        check(status == 0 and written == file_lines.encode("utf-8"),
              f"code page {code_page}: --print {how}: UTF-8 with CR LF",
              f"exit {status}, the file holds {written!r}, the terminal received {received!r}")

# --- The console's Ctrl+C ends the window mode with exit code 0 ----------
# The helper starts the window in its console, waits for it and sends the
# event; its exit status is the program's. A display of its own for it.
reading, writing = os.pipe()
xvfb = subprocess.Popen(["Xvfb", "-noreset", "-nolisten", "tcp", "-screen", "0", "1280x800x24",
                         "-displayfd", str(writing)], pass_fds=(writing,),
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
os.close(writing)
try:
    with os.fdopen(reading) as display:
        os.environ["DISPLAY"] = ":" + display.readline().strip()
    status, received = on_terminal(f"{helper} c {program}")
    check(status == 0, "the console's Ctrl+C ends the window mode with exit code 0",
          f"exit {status}, the terminal received {received!r}")
finally:
    xvfb.terminate()
    xvfb.wait()

report()
