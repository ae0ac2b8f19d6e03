"""The text mode of the Windows program from the portable zip, run under
Wine: every format for every group and for --all, in English and in Russian
(the Windows user locale, which Wine takes from the locale of its process),
and the messages for a bad group.

Usage: /usr/bin/python3 text_mode_test.py ZIP WINE_RUN LOCALES
ZIP is the portable zip, WINE_RUN the script that runs a Windows program
under Wine, LOCALES the folder of the compiled locales (en_US.UTF-8,
ru_RU.UTF-8) that Wine's process switches to. Prints one line per check;
exits 1 at the end when any failed.
"""
import concurrent.futures
import csv
import io
import json
import os
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from checks import check, expected, report  # noqa: E402

ZIP, WINE_RUN, LOCALES = sys.argv[1:4]

if not os.path.isfile(ZIP):
    print(f"FAIL: no portable zip at {ZIP}: build it with `make windows` (cpack -G ZIP)")
    sys.exit(1)

scratch = tempfile.TemporaryDirectory()
with zipfile.ZipFile(ZIP) as archive:
    archive.extractall(scratch.name)
folders = os.listdir(scratch.name)
PROGRAM = os.path.join(scratch.name, folders[0], "plorex.exe") if len(folders) == 1 else ""
check(os.path.isfile(PROGRAM), "the zip holds one folder with plorex.exe", repr(folders))
if not os.path.isfile(PROGRAM):
    sys.exit(1)


def environment(locale):
    """Wine's process in the given locale, with no display of any kind."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "LANG", "LANGUAGE") and not k.startswith("LC_")
           and not k.startswith("QT_")}
    env["LANG"] = locale
    env["LOCPATH"] = LOCALES
    return env


def run(arguments, locale, program=PROGRAM):
    # Wine's first start in a new prefix takes a while; the limit only ends a hang.
    return subprocess.run([WINE_RUN, program, *arguments], env=environment(locale),
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=120)


def windows_lines(raw):
    """The text of output whose every line ends in one CR LF, or None."""
    if not raw.endswith(b"\r\n") or b"\r" in raw.replace(b"\r\n", b"") or b"\n" in raw.replace(b"\r\n", b""):
        return None
    try:
        return raw.decode("utf-8").replace("\r\n", "\n")
    except UnicodeDecodeError:
        return None


# --- What each format shows, from the expectations table --------------------
def texts(group, separator):
    return [t.replace(".", separator) for t in expected.GROUPS[group][1]]


def text_format(groups, separator):
    blocks = []
    for group in groups:
        lines = [expected.caption(group)]
        lines += [f"{label}\t{value}" for label, value in zip(expected.ROW_LABELS, texts(group, separator))]
        blocks.append("\n".join(lines) + "\n")
    return "\n".join(blocks)


def table(groups, separator):
    header = ["group", "percent"] + [label.rstrip("=") for label in expected.ROW_LABELS]
    return [header] + [[str(g), expected.GROUPS[g][0], *texts(g, separator)] for g in groups]


def tsv_format(groups, separator):
    return "".join("\t".join(row) + "\n" for row in table(groups, separator))


def csv_format(groups, separator):
    # RFC 4180: CR LF already, and only the fields with a comma quoted.
    out = io.StringIO()
    csv.writer(out, lineterminator="\r\n").writerows(table(groups, separator))
    return out.getvalue()


def json_document(groups):
    # Numbers in JSON take "." in every locale.
    return [{"group": g, "percent": int(expected.GROUPS[g][0]), "caption": expected.caption(g),
             "rows": [{"label": label, "value": float(text)}
                      for label, text in zip(expected.ROW_LABELS, expected.GROUPS[g][1])]}
            for g in groups]


def check_output(result, fmt, groups, separator, what):
    detail = f"exit {result.returncode}, stderr {result.stderr!r}, stdout {result.stdout!r}"
    if result.returncode != 0 or result.stderr:
        check(False, what, detail)
        return
    raw = result.stdout
    if fmt == "csv":
        # Its lines end in CR LF on every system: nothing more is added.
        check(raw == csv_format(groups, separator).encode("utf-8"), what, detail)
        return
    got = windows_lines(raw)
    if fmt == "text":
        check(got == text_format(groups, separator), what, detail)
    elif fmt == "tsv":
        check(got == tsv_format(groups, separator), what, detail)
    else:
        try:
            document = json.loads(got) if got is not None else None
        except ValueError as error:
            document = f"not JSON: {error}"
        check(document == json_document(groups), what, detail)


# locale, decimal separator, the language of the messages
LOCALES_CASES = [
    ("C", ".", "English"),
    ("en_US.UTF-8", ".", "English"),
    ("ru_RU.UTF-8", ",", "Russian"),
]
# Both spellings of the group option: "--group=N" for the odd groups, "--group N" for the even.
SELECTIONS = [([f"--group={g}"] if g % 2 else ["--group", str(g)], [g]) for g in range(1, 7)]
SELECTIONS.append((["--all"], list(range(1, 7))))
cases = []
for locale, separator, _ in LOCALES_CASES:
    for fmt in ("text", "tsv", "csv", "json"):
        for selection, groups in SELECTIONS:
            arguments = ["--print", *selection, "--format", fmt]
            cases.append((arguments, locale, fmt, groups, separator))
    # The defaults: group 1 as text.
    cases.append((["--print"], locale, "text", [1], separator))

# How each message of bad input starts, and how it ends, in each language.
MESSAGES = {
    "English": ({"group": "no group '{}': --group takes", "option": "unknown option '{}'"},
                "see 'plorex --help'"),
    "Russian": ({"group": "нет группы '{}': --group принимает", "option": "неизвестный параметр '{}'"},
                "см. 'plorex --help'"),
}
# Wine hands the program its Unix arguments decoded in the character set of
# its locale: a Cyrillic one reaches it intact only from a UTF-8 locale.
# Each case: the arguments, which message, what it names, the locale, the language.
bad_cases = [(["--group", group], "group", group, locale, language)
             for locale, _, language in LOCALES_CASES
             for group in ("9", "Ж") if group == "9" or locale.endswith(".UTF-8")]
bad_cases += [([option, *rest], "option", option, locale, language)
              for locale, _, language in LOCALES_CASES
              for option, *rest in (["--prnt"], ["--frobnicate", "--all"])]

with concurrent.futures.ThreadPoolExecutor(max_workers=max(2, min(8, os.cpu_count() or 2))) as pool:
    results = list(pool.map(lambda case: run(case[0], case[1]), cases))
    bad_results = list(pool.map(lambda case: run(case[0], case[3]), bad_cases))

for (arguments, locale, fmt, groups, separator), result in zip(cases, results):
    check_output(result, fmt, groups, separator,
                 f"{locale}: {' '.join(arguments)}: the groups with '{separator}', CR LF line ends")

# --- Bad input: exit status 2, one line on stderr from the program by its
# name, naming what was wrong as given ----------------------------------------
for (arguments, kind, named, locale, language), result in zip(bad_cases, bad_results):
    starts, end = MESSAGES[language]
    try:
        stderr = result.stderr.decode("utf-8")
    except UnicodeDecodeError:
        stderr = None
    check(result.returncode == 2 and result.stdout == b"" and stderr is not None
          and stderr.startswith("plorex: " + starts[kind].format(named))
          and stderr.endswith(end + "\r\n") and stderr.count("\n") == 1,
          f"{locale}: {' '.join(arguments)}: exit 2, one line in {language} naming '{named}' in UTF-8",
          f"exit {result.returncode}, stdout {result.stdout!r}, stderr {result.stderr!r}")

# --- The program's name in its messages, from wherever it is started -------
# The name is cut out of the program's path as Windows hands it over: started
# from folders whose paths run through 24 lengths in a row, and typed in cmd
# relative to the current folder of a drive ("Z:plorex.exe"), it reads
# "plorex" each time.
starts = []  # what is run: the program, or cmd, and its arguments
for length in range(1, 25):
    folder = os.path.join(scratch.name, "d" * length)
    os.mkdir(folder)
    os.symlink(PROGRAM, os.path.join(folder, "plorex.exe"))
    starts.append((os.path.join(folder, "plorex.exe"), ["--prnt"]))
windows_folder = "Z:" + os.path.dirname(PROGRAM).replace("/", "\\")
starts.append(("cmd", ["/c", f"cd /d {windows_folder} & Z:plorex.exe --prnt"]))
with concurrent.futures.ThreadPoolExecutor(max_workers=max(2, min(8, os.cpu_count() or 2))) as pool:
    named = list(pool.map(lambda start: run(start[1], "C", start[0]), starts))
wrong = [(" ".join([program, *arguments]), result.stderr)
         for (program, arguments), result in zip(starts, named)
         if result.returncode != 2
         or result.stderr != b"plorex: unknown option '--prnt'; see 'plorex --help'\r\n"]
check(not wrong, f"started from {len(starts) - 1} folders and from cmd, each message names 'plorex'",
      "; ".join(f"{start}: {stderr!r}" for start, stderr in wrong[:4]))

report()
