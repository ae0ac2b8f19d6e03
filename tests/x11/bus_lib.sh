# Shared by the tests that read the program through the accessibility bus.
# Sourced first, before session_lib.sh, by a script run with `set -euo pipefail`.
#
# Runs the sourcing script again inside a D-Bus session of its own, with a
# home and a runtime folder of its own: the accessibility bus that session
# starts puts its socket there, so that tests running side by side never
# share one. The daemons it starts may outlive it for a moment; they write to
# a file, never to the caller's output, which the test runner waits on.
if [[ -z ${PLOREX_OWN_BUS:-} ]]; then
    bus_scratch=$(mktemp -d)
    mkdir -p "$bus_scratch/home"
    mkdir -m 700 "$bus_scratch/runtime"
    bus_code=0
    HOME=$bus_scratch/home XDG_RUNTIME_DIR=$bus_scratch/runtime \
        XDG_CONFIG_HOME=$bus_scratch/home/.config XDG_DATA_HOME=$bus_scratch/home/.local/share \
        XDG_CACHE_HOME=$bus_scratch/home/.cache PLOREX_OWN_BUS=1 \
        dbus-run-session -- "$0" "$@" >"$bus_scratch/log" 2>&1 || bus_code=$?
    grep -v -e '^dbus-daemon\[' -e '^SpiRegistry daemon' "$bus_scratch/log" || true
    rm -rf "$bus_scratch"
    exit "$bus_code"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
