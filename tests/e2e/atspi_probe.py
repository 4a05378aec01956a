#!/usr/bin/python3
# A client of the accessibility bus, as any screen reader is: it finds the
# program (the application named uzu15) and looks at it, or acts on it.
#
#   atspi_probe.py tree          the windows and what is in them, a line each:
#                                ROLE|NAME|STATES, indented by depth
#   atspi_probe.py caret-line    the text of the focused window's line with
#                                the caret (its terminal's, or its label's)
#   atspi_probe.py press NAME    the action of the push button named NAME in
#                                the active dialog; fails where there is none
#
# Exit status 0 when it found what it was asked about, 1 otherwise.
import sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402


def program():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == 'uzu15':
            return app
    return None


def states(obj):
    return sorted(Atspi.StateType(s).value_nick for s in obj.get_state_set().get_states())


def walk(obj, depth=0):
    yield depth, obj
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def active_window(app):
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is not None and 'active' in states(window):
            return window
    return None


def main(argv):
    app = program()
    if app is None:
        print('no application named uzu15 on the bus')
        return 1
    command = argv[1] if len(argv) > 1 else 'tree'
    if command == 'tree':
        for depth, obj in walk(app):
            print('  ' * depth + '%s|%s|%s' % (obj.get_role_name(), obj.get_name(), ' '.join(states(obj))))
        return 0
    window = active_window(app)
    if window is None:
        print('no active window')
        return 1
    if command == 'caret-line':
        for _, obj in walk(window):
            text = obj.get_text_iface()
            if text is None or 'focusable' not in states(obj) and obj.get_role_name() != 'label':
                continue
            offset = text.get_caret_offset()
            line = text.get_string_at_offset(offset, Atspi.TextGranularity.LINE)
            print(line.content.rstrip('\n'))
            return 0
        print('no text in the active window')
        return 1
    if command == 'press' and len(argv) == 3:
        if window.get_role_name() != 'dialog':
            print('the active window is a %s, not a dialog' % window.get_role_name())
            return 1
        for _, obj in walk(window):
            if obj.get_role_name() == 'push button' and obj.get_name() == argv[2]:
                action = obj.get_action_iface()
                if action is None or action.get_n_actions() < 1:
                    print('the button has no action')
                    return 1
                return 0 if action.do_action(0) else 1
        print('no push button named %s' % argv[2])
        return 1
    print('usage: atspi_probe.py tree | caret-line | press NAME')
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
