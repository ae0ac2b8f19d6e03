"""Starts the screen reader Orca for a test session, with speech disabled and
its debug output written to the file named by the argument, line by line.

Orca's own launcher would not do for a test: it refuses to start while any
other Orca of the same user runs anywhere on the machine, and with --replace
it kills them all; it also buffers its debug file. This starts Orca's main
loop as that launcher does, without either.
"""
import sys

from orca import debug

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")

from orca import orca  # noqa: E402  (reads the debug settings when imported)

manager = orca.getSettingsManager()
if not manager:
    sys.exit("orca_run: no settings manager")
manager.activate(None, {"enableSpeech": False})
sys.exit(orca.main())
