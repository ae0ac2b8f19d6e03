"""The program's options as its documents give them, held to the program's
own --help: the manual page, the README and the bash completion name the
same options with the same arguments and the same usage lines; help2man
makes a manual page of --help and --version with every usage line; and the
manual page renders with every space it has (mandoc and man alike).

Usage: /usr/bin/python3 check-documents.py PROGRAM SOURCE_DIR
Prints one line per check; exits 1 at the end when any failed.
"""
import os
import re
import subprocess
import sys

PROGRAM = sys.argv[1]
SOURCE = sys.argv[2]
# The checks reported as the program tests report theirs (tests/program).
sys.path.insert(0, os.path.join(SOURCE, "tests", "program"))
from checks import check, report  # noqa: E402

MANUAL = os.path.join(SOURCE, "packaging", "plorex.1")
README = os.path.join(SOURCE, "README.md")
COMPLETION = os.path.join(SOURCE, "packaging", "plorex.bash-completion")
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8", "MANWIDTH": "200"}


def output(command, **options):
    return subprocess.run(command, env=ENV, capture_output=True, check=True, timeout=60,
                          **options).stdout.decode()


def plain(rendered):
    """A rendered manual page without its overstrikes (bold, underline)."""
    return re.sub(r".\x08", "", rendered)


def section(text, name):
    """The lines of a rendered manual page's section, without their indent."""
    match = re.search(rf"^{name}\n(.*?)(?=^\S)", text, re.M | re.S)
    return [line.strip() for line in match.group(1).splitlines() if line.strip()] if match else []


# --- The program's own account: usage lines and options with arguments ------
name = os.path.basename(PROGRAM)
help_text = output([PROGRAM, "--help"]).replace(name, "plorex")
help_lines = help_text.splitlines()
usage = [help_lines[0].removeprefix("Usage: ")]
usage += [line.removeprefix("  or:  ") for line in help_lines[1:] if line.startswith("  or:  ")]
options = {}  # name: its argument, or ""
for line in help_lines:
    match = re.match(r" {2,6}(-[^ ].*?)(?: {2,}|$)", line)
    if match:
        for spelling in match.group(1).split(", "):
            option, _, argument = spelling.partition(" ")
            options[option] = argument
check(len(usage) == 3 and {"--print", "--group", "-h", "--version", "-iconic"} <= set(options)
      and options["--group"] == "N", "--help: three usage lines and the options read",
      f"{usage} {options}")
formats = re.search(r"--format ([a-z|]+)\]", usage[1]).group(1).split("|")
first, last = map(int, re.search(r"from (\d) to (\d)", help_text).groups())
groups = [str(group) for group in range(first, last + 1)]


# --- The manual page ----------------------------------------------------------
def roff_arguments(line):
    """A macro line's arguments as roff splits them: by blanks, "..." whole."""
    return [a.replace("\\-", "-").replace('""', '"') for a in
            re.findall(r'"((?:[^"]|"")*)"|(\S+)', line.split(" ", 1)[1] if " " in line else "")
            for a in [a[0] or a[1]]]


with open(MANUAL, encoding="utf-8") as manual_file:
    manual = manual_file.read()
# Each .TP tag of the OPTIONS section, as a font macro joins its arguments.
options_section = manual.split("\n.SH OPTIONS\n", 1)[1].split("\n.SH ", 1)[0].splitlines()
manual_options = {}
for previous, line in zip(options_section, options_section[1:]):
    if previous == ".TP" and line.startswith("."):
        for spelling in "".join(roff_arguments(line)).replace("\\fR", "").split(", "):
            option, _, argument = spelling.partition(" ")
            manual_options[option] = argument
check(manual_options == options, "manual page: the options and arguments of --help",
      f"manual {manual_options}, --help {options}")
rendered = plain(output(["mandoc", "-T", "utf8", "-O", "width=200", MANUAL]))
check(section(rendered, "SYNOPSIS") == usage, "manual page: the usage lines of --help",
      f"{section(rendered, 'SYNOPSIS')} against {usage}")



def shown(argument):
    """What an argument shows, its special characters and font changes left
    out; "\\&" stays: it marks two parts joined on purpose."""
    return re.sub(r"\\\(..|\\\[[^\]]*\]|\\f.", "", argument)


# A font macro alternates fonts between its arguments and joins them without
# a space: two words side by side lose the space between them.
lost = [line for line in manual.splitlines()
        if re.match(r"\.(BR|RB|BI|IB|IR|RI) ", line)
        and any(re.search(r"\w$", shown(a)) and re.match(r"\w", shown(b))
                for a, b in zip(roff_arguments(line), roff_arguments(line)[1:]))]
check(not lost, "manual page: no font macro joins two words", "; ".join(lost))
lint = subprocess.run(["mandoc", "-T", "lint", "-W", "warning", MANUAL], env=ENV,
                      capture_output=True, timeout=60)
check(lint.returncode == 0 and not lint.stdout, "manual page: mandoc finds nothing to warn of",
      lint.stdout.decode())
for reader, command in (("mandoc", ["mandoc", "-T", "utf8", MANUAL]),
                        ("man", ["man", "--no-hyphenation", "-l", MANUAL])):
    words = " ".join(plain(output(command)).split())
    check("Copy All (Копировать всё) copies" in words and "Copy (Копировать in Russian)" in words,
          f"manual page through {reader}: the menu's Russian names with their spaces")

# --- The README -------------------------------------------------------------
with open(README, encoding="utf-8") as readme_file:
    readme = readme_file.read()
code_lines = {line.strip() for line in readme.splitlines() if line.startswith("    plorex ")}
check(set(usage) <= code_lines, "README: the usage lines of --help",
      f"missing {set(usage) - code_lines}")
missing = [option for option in options if not re.search(rf"`[^`]*{re.escape(option)}(?![\w-])", readme)]
check(not missing, "README: every option of --help", f"missing {missing}")


# --- The bash completion ------------------------------------------------------
def offers(*words):
    script = 'source "$0"; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _plorex; echo "${COMPREPLY[*]}"'
    return output(["bash", "-c", script, COMPLETION, "plorex", *words]).split()


# It offers the long spellings; -h, -?, -v and -V are for typing.
long_options = [option for option in options if len(option) > 2]
check(sorted(offers("")) == sorted(long_options), "completion: the options of --help",
      f"{offers('')} against {long_options}")
check(offers("--group", "") == groups and offers("--format", "") == formats,
      "completion: the groups and formats of --help", f"{offers('--group', '')} {offers('--format', '')}")

# --- help2man -----------------------------------------------------------------
made = output(["help2man", "--no-info", "--name=calculator", PROGRAM])
made_text = plain(output(["mandoc", "-T", "utf8", "-O", "width=200"], input=made.encode()))
check(section(made_text, "SYNOPSIS") == [line.replace("plorex", name, 1) for line in usage],
      "help2man: every usage line in SYNOPSIS", repr(section(made_text, "SYNOPSIS")))
tags = " ".join(line for line in section(made_text, "DESCRIPTION") if line.startswith("-"))
check(all(re.search(rf"(^|[ ,]){re.escape(option)}(?![\w-])", tags) for option in options),
      "help2man: every option as a tag", tags)
check(any(line.startswith("Copyright © ") for line in section(made_text, "COPYRIGHT")),
      "help2man: the copyright of --version", repr(section(made_text, "COPYRIGHT")))

report()
