"""What the real program loads, read from outside through the dynamic
loader's own report (LD_DEBUG=files, which names every object it maps, at
the start and by dlopen): a text-mode run, with or without a display, maps
nothing but the C and C++ runtimes, none of the window's libraries; a run
that opens the window maps the window's library and the toolkit.

Usage: /usr/bin/python3 text_mode_libraries_test.py PROGRAM
Prints one line per check; exits 1 at the end when any failed.
"""
import os
import re
import subprocess
import sys
import tempfile

from checks import check, report

PROGRAM = sys.argv[1]

# The runtimes a text-mode run may map: the C library and the C++ runtime,
# and in a sanitizer build the sanitizers' own.
RUNTIMES = re.compile(r"(ld-linux[-\w.]*|lib(c|m|dl|pthread|rt|stdc\+\+|gcc_s|asan|ubsan|lsan))"
                      r"\.so(\.[\d.]+)?")


def loaded(arguments, **variables):
    """The exit code and the names of the objects the loader mapped."""
    with tempfile.TemporaryDirectory() as scratch:
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env.update(variables, LD_DEBUG="files", LD_DEBUG_OUTPUT=os.path.join(scratch, "loader"))
        result = subprocess.run([PROGRAM, *arguments], env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
        names = set()
        for report_file in os.listdir(scratch):
            with open(os.path.join(scratch, report_file), encoding="utf-8", errors="replace") as log:
                for line in log:
                    match = re.search(r"\bfile=(\S+) \[\d+\];\s+(needed|dynamically loaded) by", line)
                    if match:
                        names.add(os.path.basename(match.group(1)))
        return result.returncode, names


TEXT_RUNS = [
    ("--print", ["--print"], {}, 0),
    ("--all --format json", ["--all", "--format", "json"], {}, 0),
    ("--group 3 --format csv in Russian", ["--group", "3", "--format", "csv"],
     {"LC_ALL": "ru_RU.UTF-8", "LANGUAGE": "ru"}, 0),
    ("--help", ["--help"], {}, 0),
    ("--version", ["--version"], {}, 0),
    ("a bad group", ["--group", "7"], {}, 2),
    ("--print with a display set", ["--print"], {"DISPLAY": ":0", "WAYLAND_DISPLAY": "wayland-0"}, 0),
]
for what, arguments, variables, expected_code in TEXT_RUNS:
    code, names = loaded(arguments, **variables)
    others = sorted(name for name in names if not RUNTIMES.fullmatch(name))
    check(code == expected_code and names and not others,
          f"{what}: maps only the C and C++ runtimes",
          f"exit {code}, mapped {sorted(names)}, beyond the runtimes {others}")

# The same reading sees the window's libraries where the window is asked for
# (here with no display, so it ends at the toolkit's start).
code, names = loaded([], XDG_RUNTIME_DIR="/nonexistent")
check(code == 1 and "libplorex-window.so" in names and "libQt6Widgets.so.6" in names,
      "the window's run maps the window's library and Qt Widgets",
      f"exit {code}, mapped {sorted(names)}")

report()
