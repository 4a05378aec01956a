#!/usr/bin/python3
# Debian's Orca, its debug log written a line at a time: orca's own start-up
# opens the file block-buffered, so a test waiting on what was said would see
# it only when a block fills. Only what Orca sends to speech and braille and
# its other INFO lines are logged, not every event.
#
#   orca_logged.py LOG PREFS_DIR
import sys

from orca import debug


def main():
    log, prefs = sys.argv[1], sys.argv[2]
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, 'w', buffering=1, encoding='utf-8')
    sys.argv = ['orca']
    from orca import orca
    manager = orca.getSettingsManager()
    if not manager:
        print('orca_logged.py: Orca has no settings manager', file=sys.stderr)
        return 1
    manager.activate(prefs, {})
    # No reading of a whole page once it has loaded: a player's first key
    # would stop it, but keys a test types through the browser's DevTools
    # never reach Orca, so it could read on through the test, and while it
    # reads it keeps out of focus mode (a dialog opened was then heard as
    # "OK push button" alone).
    manager.setSetting('sayAllOnLoad', False)
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == '__main__':
    sys.exit(main())
