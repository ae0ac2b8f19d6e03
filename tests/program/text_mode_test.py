"""The text mode of the real program, from outside: every bad input, --help
and --version, each format in each character set, a failed write and a
reader that stops early, all with no display.

Usage: /usr/bin/python3 text_mode_test.py PROGRAM VERSION
LOCPATH names the folder of the compiled test locales (ru_RU.UTF-8,
ru_RU.CP1251, ru_RU.KOI8-R). Prints one line per check; exits 1 at the end
when any failed.
"""
import csv
import io
import json
import os
import signal
import subprocess
import sys

from checks import check, expected, report

PROGRAM = sys.argv[1]
VERSION = sys.argv[2]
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
    return subprocess.run([PROGRAM, *arguments], env=env, timeout=60, **options)


# --- Bad input: one line on stderr, nothing on stdout, exit code 2 ----------
BAD_INPUTS = [
    ("an unknown option", ["--print", "--bogus"], "unknown option '--bogus'"),
    ("a window option with --print", ["--print", "--maximized"], "unknown option '--maximized'"),
    ("a toolkit option with --print", ["-platform", "offscreen", "--print"], "unknown option '-platform'"),
    ("a stray argument", ["--print", "now"], "unexpected argument 'now'"),
    ("an extra group", ["--group", "2", "3"], "unexpected argument '3'"),
    ("a missing group", ["--group"], "option --group needs a group"),
    ("group 0", ["--group", "0"], "no group '0'"),
    ("group 7", ["--group=7"], "no group '7'"),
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
    ("--version with more", ["--version", "extra"], "unexpected argument 'extra'"),
]
for what, arguments, message in BAD_INPUTS:
    result = run(arguments)
    stderr = result.stderr.decode("utf-8", "replace")
    lines = stderr.splitlines()
    check(result.returncode == 2 and result.stdout == b"" and len(lines) == 1
          and stderr.endswith("\n")
          and lines[0].startswith(f"{NAME}: {message}")
          and lines[0].endswith(f"; see '{NAME} --help'"),
          f"bad input, {what}: exit 2, one line, no output",
          f"exit {result.returncode}, stdout {result.stdout!r}, stderr {stderr!r}")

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
for arguments in ([], ["--maximized"], ["-iconic"], ["--bogus"]):
    result = run(arguments, env={"XDG_RUNTIME_DIR": "/nonexistent"})
    check(result.returncode == 1 and b"cannot open a window" in result.stderr
          and result.stdout == b"",
          f"{arguments or 'no arguments'}: the window, not the text mode",
          f"exit {result.returncode}, stderr {result.stderr!r}")

# --- --help and --version ------------------------------------------------
result = run(["--help"])
out = result.stdout.decode()
check(result.returncode == 0 and result.stderr == b"" and out.startswith(f"Usage: {NAME} ")
      and f"{NAME} --print [--group N | --all] [--format text|tsv|csv|json]" in out,
      "--help: the usage on stdout, exit 0", repr(result))
result = run(["--version"])
check(result.returncode == 0 and result.stderr == b"" and result.stdout == f"plorex {VERSION}\n".encode(),
      "--version: name and version, exit 0", repr(result))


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


# locale, character set of the output, decimal separator, how "№" comes out
LOCALES = [
    ("C.UTF-8", "utf-8", ".", "№"),
    ("ru_RU.UTF-8", "utf-8", ",", "№"),
    ("ru_RU.CP1251", "cp1251", ",", "№"),
    ("ru_RU.KOI8-R", "koi8-r", ",", "No"),  # KOI8-R has no "№"
    ("C", "utf-8", ".", "№"),  # no Cyrillic: UTF-8
    ("POSIX", "utf-8", ".", "№"),
]
ALL = list(range(1, 7))
for locale, charset, separator, number_sign in LOCALES:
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
    check(document == want and (charset == "utf-8" or ascii_only),
          f"{locale}: json, numbers with '.', in the locale's set", repr(raw))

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
