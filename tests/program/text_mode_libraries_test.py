"""What the real program loads, read from outside through the dynamic
loader's own report (LD_DEBUG=files, which names every object it maps, at
the start and by dlopen): a text-mode run, with or without a display, maps
nothing but the C and C++ runtimes, none of the window's libraries; a run
that opens the window maps the window's library and the toolkit.

Usage: /usr/bin/python3 text_mode_libraries_test.py PROGRAM RUNTIME
RUNTIME is what the program links of the runtimes: "c" where the C++
runtime is linked into the program, which then maps the C library alone;
"shared" in the sanitizers' builds, which keep the shared C++ runtime and map
the sanitizers' own. Prints one line per check; exits 1 at the end when any
failed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

from checks import check, report

PROGRAM, RUNTIME = sys.argv[1:3]

# The objects a text-mode run may map.
RUNTIMES = {
    "c": r"ld-linux[-\w.]*\.so\.\d+|libc\.so\.6",
    "shared": r"ld-linux[-\w.]*\.so\.\d+|lib(c|m|dl|pthread|rt|stdc\+\+|gcc_s|asan|ubsan|lsan)"
              r"\.so(\.[\d.]+)?",
}
ALLOWED = re.compile(RUNTIMES[RUNTIME])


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
    others = sorted(name for name in names if not ALLOWED.fullmatch(name))
    check(code == expected_code and names and not others,
          f"{what}: maps only the runtime" + ("" if RUNTIME == "c" else "s"),
          f"exit {code}, mapped {sorted(names)}, beyond the runtimes {others}")

# The same reading sees the window's libraries where the window is asked for
# (here with no display, so it ends at the toolkit's start).
code, names = loaded([], XDG_RUNTIME_DIR="/nonexistent")
check(code == 1 and "libplorex-window.so" in names and "libQt6Widgets.so.6" in names,
      "the window's run maps the window's library and Qt Widgets",
      f"exit {code}, mapped {sorted(names)}")

# A copy of the program without its window library still runs the text mode,
# and says why it cannot open the window.
with tempfile.TemporaryDirectory() as scratch:
    alone = os.path.join(scratch, "plorex")
    shutil.copy2(PROGRAM, alone)
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
    env["LC_ALL"] = "C.UTF-8"
    text = subprocess.run([alone, "--group", "2", "--format", "tsv"], env=env, capture_output=True,
                          timeout=60)
    check(text.returncode == 0 and text.stdout.startswith(b"group\tpercent\t"),
          "without its window library: the text mode runs", f"exit {text.returncode}, {text.stderr!r}")
    window = subprocess.run([alone], env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    said = window.stderr.decode("utf-8", "replace")
    check(window.returncode == 1 and window.stdout == b"" and said.count("\n") == 1
          and said.startswith("plorex: cannot open a window: the program's window library cannot be "
                              "loaded: ") and "libplorex-window.so" in said,
          "without its window library: the window's run says why it cannot open",
          f"exit {window.returncode}, stderr {said!r}")

report()
