"""The text mode of the real program, from outside: every bad input, --help
and --version, each format in each character set, a failed write and a
reader that stops early, all with no display; bad input and the help also
where a display is set, which the program must not touch.

Usage: /usr/bin/python3 text_mode_test.py PROGRAM VERSION COPYRIGHT_FILE
LOCPATH names the folder of the compiled test locales (ru_RU.UTF-8,
ru_RU.CP1251, ru_RU.KOI8-R). Prints one line per check; exits 1 at the end
when any failed.
"""
import csv
import io
import json
import os
import signal
import socket
import subprocess
import sys
import tempfile

from checks import check, expected, report

PROGRAM = sys.argv[1]
VERSION = sys.argv[2]
COPYRIGHT_FILE = sys.argv[3]
NAME = os.path.basename(PROGRAM)


def environment(locale="C.UTF-8", **extra):
    """No display of any kind, and the given locale."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")
           and not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
    env["LC_ALL"] = locale
    env.update(extra)
    # A variable given as None is left unset.
    return {k: v for k, v in env.items() if v is not None}


def run(arguments, locale="C.UTF-8", **options):
    env = environment(locale, **options.pop("env", {}))
    options.setdefault("stdout", subprocess.PIPE)
    options.setdefault("stderr", subprocess.PIPE)
    options.setdefault("timeout", 60)
    return subprocess.run([PROGRAM, *arguments], env=env, **options)


def run_beside(display, arguments):
    """Runs with a display set that accepts no one: a program that connects
    waits on it for ever; one that had to end is ended, and gives None."""
    try:
        return run(arguments, env=display, timeout=30)
    except subprocess.TimeoutExpired:
        return None


# --- Bad input: one line on stderr, nothing on stdout, exit code 2 ----------
# Whichever way the program was meant to run: a typo never opens a window.
BAD_INPUTS = [
    ("an unknown option", ["--print", "--bogus"], "unknown option '--bogus'"),
    ("an unknown option alone", ["--frobnicate"], "unknown option '--frobnicate'"),
    ("a misspelt option", ["--prnt"], "unknown option '--prnt'"),
    ("an option in capitals", ["--Print"], "unknown option '--Print'"),
    ("an unknown short option", ["-x"], "unknown option '-x'"),
    ("a shortened toolkit option", ["--plat", "xcb"], "unknown option '--plat'"),
    ("an ambiguous prefix", ["--m"], "option '--m' is ambiguous: it may be --maximized, --minimized"),
    ("a window option with --print", ["--print", "--maximized"],
     "option '--maximized' is the window's, not for --print"),
    ("a toolkit option with --print", ["-platform", "offscreen", "--print"],
     "option '-platform' is the window's, not for --print"),
    ("a toolkit option without its value", ["-display"], "option '-display' needs a value"),
    ("two show commands", ["--maximized", "-iconic"],
     "options --maximized, --minimized and -iconic exclude each other"),
    ("a stray argument", ["--print", "now"], "unexpected argument 'now'"),
    ("a stray argument alone", ["file.txt"], "unexpected argument 'file.txt'"),
    ("an option after --", ["--", "--print"], "unexpected argument '--print'"),
    ("an extra group", ["--group", "2", "3"], "unexpected argument '3'"),
    ("a missing group", ["--group"], "option --group needs a group"),
    ("group 0", ["--group", "0"], "no group '0'"),
    ("group 7", ["--group=7"], "no group '7'"),
    ("group 7, shortened", ["--gr=7"], "no group '7'"),
    ("a negative group", ["--group", "-2"], "no group '-2'"),
    ("a fractional group", ["--group", "2.5"], "no group '2.5'"),
    ("a group in words", ["--group", "two"], "no group 'two'"),
    ("a huge group", ["--group", "18446744073709551617"], "no group '18446744073709551617'"),
    ("a group with a line break", ["--group", "1\n2"], "no group '1\\x0A2'"),
    # The ends of the quoted set: the last control byte, and DEL; a blank is printed.
    ("a group with a unit separator", ["--group", "1\x1f"], "no group '1\\x1F'"),
    ("a group with DEL", ["--group", "\x7f3"], "no group '\\x7F3'"),
    ("a group with a blank", ["--group", "1 "], "no group '1 '"),
    ("a missing format", ["--all", "--format"], "option --format needs a format"),
    ("an unknown format", ["--format", "xml"], "no format 'xml'"),
    ("a format in capitals", ["--format=JSON"], "no format 'JSON'"),
    ("a value for --print", ["--print=1"], "option --print takes no value"),
    ("--group twice", ["--group", "1", "--group", "2"], "option --group is given more than once"),
    ("--group with --all", ["--all", "--group", "2"], "options --group and --all exclude each other"),
    ("--help with more", ["--help", "--all"], "option --help takes no other options"),
    ("-h with a window option", ["--maximized", "-h"], "option --help takes no other options"),
    ("--version with more", ["--version", "extra"], "unexpected argument 'extra'"),
]


def one_bad_line(result, message, name=NAME):
    """Exit 2, nothing on stdout, one line naming the problem and --help."""
    stderr = result.stderr.decode("utf-8", "replace")
    lines = stderr.splitlines()
    return (result.returncode == 2 and result.stdout == b"" and len(lines) == 1
            and stderr.endswith("\n") and lines[0].startswith(f"{name}: {message}")
            and lines[0].endswith(f"; see '{name} --help'"))


for what, arguments, message in BAD_INPUTS:
    result = run(arguments)
    check(one_bad_line(result, message),
          f"bad input, {what}: exit 2, one line, no output",
          f"exit {result.returncode}, stdout {result.stdout!r}, stderr {result.stderr!r}")


# --- ... and the display is never touched ------------------------------------
# An X display and a Wayland compositor of the test's own, which only listen:
# the text mode must answer before any client connects, while the window's
# command lines connect (and fail, as nobody answers there).
def free_x_display():
    for number in range(3000, 4000):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                listener.bind(f"\0/tmp/.X11-unix/X{number}")  # the abstract socket xcb tries first
            except OSError:
                listener.close()
                continue
            listener.listen(8)
            return number, listener
    raise RuntimeError("no free X display number")


def connected(listener, seconds):
    """True when a client connects within seconds (a refused one is closed)."""
    listener.settimeout(seconds)
    try:
        client, _ = listener.accept()
    except (socket.timeout, BlockingIOError):
        return False
    client.close()
    return True


display_number, x_listener = free_x_display()
runtime = tempfile.mkdtemp()
wayland_listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
wayland_listener.bind(os.path.join(runtime, "wayland-test"))
wayland_listener.listen(8)
DISPLAYS = [
    ("X", x_listener, {"DISPLAY": f":{display_number}", "QT_QPA_PLATFORM": "xcb"}),
    ("Wayland", wayland_listener,
     {"WAYLAND_DISPLAY": "wayland-test", "XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "wayland"}),
]
for kind, listener, display in DISPLAYS:
    for what, arguments, message in BAD_INPUTS[:14]:
        result = run_beside(display, arguments)
        check(result is not None and one_bad_line(result, message) and not connected(listener, 0),
              f"{kind} display set, bad input, {what}: exit 2 before any connection",
              repr(result))
    for arguments in (["-h"], ["-?"], ["--he"], ["-v"], ["-V"], ["--vers"]):
        result = run_beside(display, arguments)
        check(result is not None and result.returncode == 0 and result.stderr == b""
              and result.stdout and not connected(listener, 0),
              f"{kind} display set, {arguments[0]}: printed, no connection", repr(result))
    # The window's own command line does connect: the listener sees it.
    window = subprocess.Popen([PROGRAM, "--max"], env=environment(**display),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    check(connected(listener, 30), f"{kind} display set, --max: the window connects")
    window.kill()
    window.wait()
x_listener.close()
wayland_listener.close()
os.unlink(os.path.join(runtime, "wayland-test"))
os.rmdir(runtime)

# --- Arguments and the program's name quoted for the terminal --------------
# Each: what, the locale, the argument, its charset, and how it is echoed.
ECHOES = [
    ("invalid UTF-8", "C.UTF-8", b"ab\xff\xfe", "ab\\xFF\\xFE"),
    ("Latin-1 in a UTF-8 locale", "C.UTF-8", b"caf\xe9", "caf\\xE9"),
    ("a cut UTF-8 letter", "C.UTF-8", b"\xd0", "\\xD0"),
    ("CSI, OSC, NEL (C1 controls)", "C.UTF-8", "\u009b31m\u009d0;t\u0085".encode(),
     "\\xC2\\x9B31m\\xC2\\x9D0;t\\xC2\\x85"),
    ("ESC and BEL", "C.UTF-8", b"\x1b]0;t\x07", "\\x1B]0;t\\x07"),
    ("a direction override", "C.UTF-8", "\u202etxt".encode(), "\\xE2\\x80\\xAEtxt"),
    ("Cyrillic in UTF-8", "ru_RU.UTF-8", "два".encode(), "два"),
    ("non-ASCII in the C locale", "C", "два".encode(), "\\xD0\\xB4\\xD0\\xB2\\xD0\\xB0"),
    ("Cyrillic in KOI8-R", "ru_RU.KOI8-R", "два".encode("koi8-r"), "два"),
    ("a KOI8-R byte in 0x80-0x9F", "ru_RU.KOI8-R", b"a\x9bb", "a\\x9Bb"),
    ("ESC in KOI8-R", "ru_RU.KOI8-R", b"\x1b[31m", "\\x1B[31m"),
    ("Cyrillic in Windows-1251", "ru_RU.CP1251", "два".encode("cp1251"), "два"),
    ("a byte Windows-1251 lacks", "ru_RU.CP1251", b"a\x98b", "a\\x98b"),
    ("ESC in Windows-1251", "ru_RU.CP1251", b"\x1b[31m", "\\x1B[31m"),
]
CHARSETS = {"C.UTF-8": "utf-8", "ru_RU.UTF-8": "utf-8", "C": "ascii", "ru_RU.KOI8-R": "koi8-r",
            "ru_RU.CP1251": "cp1251"}
for what, locale, argument, shown in ECHOES:
    result = run(["--format", argument], locale)
    stderr = result.stderr.decode(CHARSETS[locale], "replace")
    check(result.returncode == 2 and f" '{shown}'" in stderr and stderr.count("\n") == 1,
          f"an argument with {what}: quoted as {shown}", repr(result.stderr))
long_value = "x" * 100000
result = run(["--group", long_value])
check(result.returncode == 2 and len(result.stderr) < 200
      and f"no group '{'x' * 64}...': " in result.stderr.decode("utf-8", "replace"),
      "a 100,000-character value: cut after 64 characters with '...'", repr(result.stderr[:300]))
for what, name, shown in (("ESC", "plo\x1b[31mrex", "plo\\x1B[31mrex"),
                          ("CSI", "plo\u009b31mrex", "plo\\xC2\\x9B31mrex"),
                          ("a line break", "plo\nrex", "plo\\x0Arex")):
    started = subprocess.run(["bash", "-c", 'exec -a "$1" "$0" "$2"', PROGRAM, name, "--bogus"],
                             env=environment(), capture_output=True, timeout=60)
    help_ = subprocess.run(["bash", "-c", 'exec -a "$1" "$0" --help', PROGRAM, name],
                           env=environment(), capture_output=True, timeout=60)
    check(one_bad_line(started, "unknown option '--bogus'", shown)
          and help_.stdout.decode("utf-8", "replace").startswith(f"Usage: {shown} ")
          and all(byte >= 0x20 or byte == 0x0A for byte in started.stderr + help_.stdout),
          f"a name with {what} (exec -a): quoted in the error and the help",
          f"{started.stderr!r} {help_.stdout[:60]!r}")

# --- --all with --group, in either order and with any group, the first one
# too: refused in one line that names both, nothing printed, an exit code
# other than 0, whatever the line's words.
for arguments in (["--all", "--group", "1"], ["--group", "1", "--all"], ["--group=1", "--all"],
                  ["--all", "--group=6"], ["--group", "4", "--all", "--format", "tsv"]):
    result = run(arguments)
    stderr = result.stderr.decode("utf-8", "replace")
    lines = stderr.splitlines()
    check(result.returncode != 0 and result.stdout == b"" and len(lines) == 1
          and "--all" in lines[0] and "--group" in lines[0],
          f"{' '.join(arguments)}: refused in one line naming both options",
          f"exit {result.returncode}, stdout {result.stdout[:80]!r}, stderr {stderr!r}")

# --- The messages in the user's language, from the program's catalogues ----
# Each: what, the locale and language variables, the character set of the
# output, and the beginning of the message for group 9.
LANGUAGE_CASES = [
    ("Russian", {"LC_ALL": "ru_RU.UTF-8"}, "utf-8", "нет группы '9': --group принимает"),
    ("Russian in KOI8-R", {"LC_ALL": "ru_RU.KOI8-R"}, "koi8-r", "нет группы '9': --group принимает"),
    ("Russian in Windows-1251", {"LC_ALL": "ru_RU.CP1251"}, "cp1251", "нет группы '9': --group принимает"),
    ("German, then Russian", {"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8", "LANGUAGE": "de:ru"}, "utf-8",
     "нет группы '9'"),
    ("English", {"LC_ALL": "C.UTF-8"}, "utf-8", "no group '9': --group takes"),
    # As gettext has it: LANGUAGE counts only where the messages locale is not C or POSIX.
    ("LANGUAGE=ru under LANG=C", {"LC_ALL": None, "LANG": "C", "LANGUAGE": "ru"}, "ascii",
     "no group '9': --group takes"),
    ("LANGUAGE=ru under LC_ALL=POSIX", {"LC_ALL": "POSIX", "LANGUAGE": "ru"}, "ascii",
     "no group '9': --group takes"),
    ("LANGUAGE=ru under LC_MESSAGES=C over a Russian LANG",
     {"LC_ALL": None, "LC_MESSAGES": "C", "LANG": "ru_RU.UTF-8", "LANGUAGE": "ru"}, "ascii",
     "no group '9': --group takes"),
    ("LANGUAGE=ru with no locale set", {"LC_ALL": None, "LANGUAGE": "ru"}, "ascii",
     "no group '9': --group takes"),
    ("LANGUAGE=ru under LANG=ru_RU.UTF-8", {"LC_ALL": None, "LANG": "ru_RU.UTF-8", "LANGUAGE": "ru"},
     "utf-8", "нет группы '9': --group принимает"),
    ("LANGUAGE=en:ru under LANG=ru_RU.UTF-8", {"LC_ALL": None, "LANG": "ru_RU.UTF-8", "LANGUAGE": "en:ru"},
     "utf-8", "no group '9': --group takes"),
]
for what, variables, charset, message in LANGUAGE_CASES:
    result = run(["--group", "9"], locale=variables["LC_ALL"], env=variables)
    stderr = result.stderr.decode(charset, "replace")
    help_ = run(["--help"], locale=variables["LC_ALL"], env=variables).stdout.decode(charset, "replace")
    usage = "Usage: " if message.startswith("no ") else "Использование: "
    check(result.returncode == 2 and stderr.startswith(f"{NAME}: {message}")
          and stderr.endswith(f" '{NAME} --help'\n") and help_.startswith(usage + NAME),
          f"{what}: the messages and the help in the user's language",
          f"exit {result.returncode}, stderr {stderr!r}, help {help_[:40]!r}")

# --- The window's arguments still open the window (here: fail to, no display)
for arguments in ([], ["--maximized"], ["--max"], ["-iconic"], ["--"], ["-platform", "xcb"],
                  ["--platform", "xcb", "-reverse", "-style=fusion", "-qwindowtitle", "--print"]):
    result = run(arguments, env={"XDG_RUNTIME_DIR": "/nonexistent"})
    check(result.returncode == 1 and b"cannot open a window" in result.stderr
          and result.stdout == b"",
          f"{arguments or 'no arguments'}: the window, not the text mode",
          f"exit {result.returncode}, stderr {result.stderr!r}")

# --- --help and --version ------------------------------------------------
HELP_LOCALES = [("C.UTF-8", "utf-8"), ("ru_RU.UTF-8", "utf-8"), ("ru_RU.KOI8-R", "koi8-r"),
                ("ru_RU.CP1251", "cp1251")]
for spelling in ("--help", "-h", "-?", "--he"):
    result = run([spelling])
    out = result.stdout.decode()
    lines = out.splitlines()
    # The usage in the form help2man reads: "Usage:" then "  or:" lines.
    check(result.returncode == 0 and result.stderr == b""
          and lines[0] == f"Usage: {NAME} [--maximized | --minimized | -iconic] [TOOLKIT-OPTION]..."
          and lines[1] == f"  or:  {NAME} --print [--group N | --all] [--format text|tsv|csv|json]"
          and lines[2] == f"  or:  {NAME} --help | --version",
          f"{spelling}: the usage on stdout, exit 0", repr(result))
for locale, charset in HELP_LOCALES:
    out = run(["--help"], locale).stdout.decode(charset)
    widest = max(out.splitlines(), key=len)
    check(len(widest) <= 79 and out.count("\n") > 20,
          f"{locale}: --help fits 79 columns", f"{len(widest)}: {widest!r}")

with open(COPYRIGHT_FILE, encoding="utf-8") as copyright_file:
    fields = dict(line.split(": ", 1) for line in copyright_file.read().splitlines()
                  if ": " in line and not line.startswith(" "))
for spelling in ("--version", "-v", "-V", "--vers"):
    result = run([spelling])
    lines = result.stdout.decode().splitlines()
    # As GNU programs: the name and version, the copyright, the licence.
    check(result.returncode == 0 and result.stderr == b"" and len(lines) == 5
          and lines[0] == f"plorex {VERSION}"
          and lines[1] == f"Copyright (C) {fields['Copyright']}"
          and lines[2].startswith(f"License {fields['License']} ")
          and lines[3] == "This is free software: you are free to change and redistribute it."
          and lines[4] == "There is NO WARRANTY, to the extent permitted by law.",
          f"{spelling}: the name, version, copyright and licence, exit 0", repr(result))
result = run(["--version"], "ru_RU.UTF-8", env={"LC_ALL": "ru_RU.UTF-8"})
lines = result.stdout.decode().splitlines()
check(lines[:2] == [f"plorex {VERSION}", f"Copyright (C) {fields['Copyright']}"]
      and lines[2].startswith("Лицензия Expat"), "--version in Russian", repr(result))


# --- The formats in each character set ------------------------------------
def expected_texts(group, separator):
    return [t.replace(".", separator) for t in expected.GROUPS[group][1]]


def expected_text_format(groups, separator, number_sign):
    blocks = []
    for group in groups:
        lines = [expected.caption(group).replace("№", number_sign)]
        lines += [f"{label}\t{value}" for label, value in
                  zip(expected.ROW_LABELS, expected_texts(group, separator))]
        blocks.append("\n".join(lines) + "\n")
    return "\n".join(blocks)


def expected_table(groups, separator):
    header = ["group", "percent"] + [label.rstrip("=") for label in expected.ROW_LABELS]
    return [header] + [[str(g), expected.GROUPS[g][0], *expected_texts(g, separator)]
                       for g in groups]


# locale, character set of the output, decimal separator, how "№" comes out,
# and whether JSON is ASCII (with \u escapes): where the locale is not UTF-8.
LOCALES = [
    ("C.UTF-8", "utf-8", ".", "№", False),
    ("ru_RU.UTF-8", "utf-8", ",", "№", False),
    ("ru_RU.CP1251", "cp1251", ",", "№", True),
    ("ru_RU.KOI8-R", "koi8-r", ",", "No", True),  # KOI8-R has no "№"
    ("C", "utf-8", ".", "№", True),  # no Cyrillic: UTF-8, JSON in ASCII
    ("POSIX", "utf-8", ".", "№", True),
]
ALL = list(range(1, 7))
for locale, charset, separator, number_sign, json_ascii in LOCALES:
    def output(arguments):
        result = run(arguments, locale)
        if result.returncode != 0 or result.stderr:
            return None
        return result.stdout

    def decoded(raw):
        try:
            return raw.decode(charset)
        except (AttributeError, UnicodeDecodeError):
            return None

    for arguments, groups in ((["--print"], [1]), (["--group", "4"], [4]), (["--all"], ALL),
                              (["--all", "--format", "text"], ALL)):
        want = expected_text_format(groups, separator, number_sign)
        got = decoded(output(arguments))
        check(got == want, f"{locale}: {' '.join(arguments)} in {charset}", repr(got))

    got = decoded(output(["--format", "tsv", "--all"]))
    check(got is not None and [line.split("\t") for line in got.splitlines()]
          == expected_table(ALL, separator) and got.endswith("\n"),
          f"{locale}: tsv", repr(got))

    raw = output(["--format=csv", "--all"])
    got = decoded(raw)
    rows = list(csv.reader(io.StringIO(got, newline=""), strict=True)) if got else None
    check(rows == expected_table(ALL, separator) and got.count("\r\n") == 7,
          f"{locale}: csv reads back as the table (RFC 4180 reader)", repr(got))

    raw = output(["--format", "json", "--all"])
    try:
        # JSON is UTF-8, or ASCII with escapes where the locale's set is another.
        document = json.loads(raw.decode("utf-8"))
        ascii_only = all(byte < 0x80 for byte in raw)
    except (AttributeError, ValueError) as error:
        document, ascii_only = None, False
        print(f"  json: {error}")
    want = [{"group": g, "percent": int(expected.GROUPS[g][0]), "caption": expected.caption(g),
             "rows": [{"label": label, "value": float(text)} for label, text in
                      zip(expected.ROW_LABELS, expected.GROUPS[g][1])]} for g in ALL]
    # What jq reads from it, too.
    jq = subprocess.run(["jq", "-r", ".[2].caption"], input=raw or b"", capture_output=True)
    check(document == want and ascii_only == json_ascii
          and jq.stdout.decode() == expected.caption(3) + "\n",
          f"{locale}: json, numbers with '.', {'ASCII' if json_ascii else 'UTF-8'}", repr(raw))

# --- A display that cannot be reached changes nothing ------------------------
result = run(["--print"], env={"DISPLAY": ":4095", "QT_QPA_PLATFORM": "xcb"})
check(result.returncode == 0 and result.stdout.decode() == expected_text_format([1], ".", "№"),
      "with an unreachable DISPLAY and the xcb platform the text mode still prints", repr(result))

# --- A failed write ---------------------------------------------------------
with open("/dev/full", "wb") as full:
    result = run(["--all"], "C", stdout=full)
check(result.returncode == 1
      and result.stderr == f"{NAME}: cannot write the output: No space left on device\n".encode(),
      "> /dev/full: one line naming the cause, exit 1", repr(result))
result = subprocess.run(["bash", "-c", 'exec "$0" --all >&-', PROGRAM], env=environment("C"),
                        capture_output=True, timeout=60)
check(result.returncode == 1
      and result.stderr == f"{NAME}: cannot write the output: Bad file descriptor\n".encode(),
      ">&- (stdout closed): one line naming the cause, exit 1", repr(result))
with open("/dev/full", "wb") as full:
    result = run(["--help"], "C", stdout=full)
check(result.returncode == 1 and result.stderr.endswith(b"No space left on device\n"),
      "--help > /dev/full: exit 1", repr(result))


# --- A reader that stops early ----------------------------------------------
def closed_pipe_run(restore_signals):
    """The reading end closed before the program writes: the first write fails."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        # restore_signals=False hands the program the ignored SIGPIPE of Python.
        return subprocess.run([PROGRAM, "--all"], env=environment(), stdout=write_end,
                              stderr=subprocess.PIPE, timeout=60, restore_signals=restore_signals)
    finally:
        os.close(write_end)


for restore, how in ((True, "SIGPIPE default"), (False, "SIGPIPE ignored")):
    result = closed_pipe_run(restore)
    check(result.returncode == -signal.SIGPIPE and result.stderr == b"",
          f"closed pipe, {how}: ends quietly by SIGPIPE", repr(result))
result = subprocess.run(["bash", "-c", 'set -o pipefail; "$0" --all --format json | head -n 1', PROGRAM],
                        env=environment(), capture_output=True, timeout=60)
check(result.stdout == b"[\n" and result.stderr == b"" and result.returncode in (0, 128 + signal.SIGPIPE),
      "| head -n 1: the first line, no message", repr(result))

report()
