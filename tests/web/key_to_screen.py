#!/usr/bin/python3
"""From a key typed to the pixels it changes on screen, under an X server.

    key_to_screen.py        (DISPLAY names the X server)

Reads commands on standard input, one a line, and answers each with one line:
  find TEXT       the top-level window whose name holds TEXT: its id, or
                  "none"
  focus WINDOW    gives WINDOW the keyboard's focus: "ok"
  key WINDOW KEY  forgets what WINDOW had drawn so far, types KEY (an X key
                  name: 1, BackSpace) through XTest, and answers the
                  milliseconds from the key's press until the X server
                  reports a change to the window's pixels (DAMAGE), or
                  "timeout" after 5 s
The window's own drawing is what the user sees there: the browser draws a
frame into it only once it has composed it.
"""
import select
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import damage, xtest

kTimeoutS = 5.0


def window_name(d, window):
    try:
        name = window.get_full_property(d.intern_atom('_NET_WM_NAME'), 0)
        if name is None:
            return window.get_wm_name() or ''
        return name.value.decode('utf-8', 'replace') if isinstance(name.value, bytes) else str(name.value)
    except Exception:  # a window gone meanwhile has no name
        return ''


def find(d, text):
    for window in d.screen().root.query_tree().children:
        if text in window_name(d, window) and window.get_attributes().map_state == X.IsViewable:
            return window.id
    return None


def main():
    d = display.Display()
    if not d.has_extension('DAMAGE') or not d.has_extension('XTEST'):
        print('the X server has no DAMAGE or no XTEST', file=sys.stderr)
        return 1
    d.damage_query_version()
    damage_notify = d.query_extension('DAMAGE').first_event + damage.DamageNotifyCode
    damages = {}
    for line in sys.stdin:
        words = line.split()
        if words[:1] == ['find']:
            found = find(d, ' '.join(words[1:]))
            print(found if found is not None else 'none', flush=True)
        elif words[:1] == ['focus'] and len(words) == 2:
            d.create_resource_object('window', int(words[1])).set_input_focus(X.RevertToParent, X.CurrentTime)
            d.sync()
            print('ok', flush=True)
        elif words[:1] == ['key'] and len(words) == 3:
            window = d.create_resource_object('window', int(words[1]))
            if window.id not in damages:
                damages[window.id] = window.damage_create(damage.DamageReportNonEmpty)
            code = d.keysym_to_keycode(XK.string_to_keysym(words[2]))
            d.sync()
            while d.pending_events():
                d.next_event()
            d.damage_subtract(damages[window.id])
            d.sync()
            while d.pending_events():
                d.next_event()
            xtest.fake_input(d, X.KeyPress, code)
            d.flush()
            start = time.monotonic()
            xtest.fake_input(d, X.KeyRelease, code)
            d.flush()
            answer = 'timeout'
            while time.monotonic() - start < kTimeoutS and answer == 'timeout':
                if not d.pending_events():
                    select.select([d.fileno()], [], [], kTimeoutS - (time.monotonic() - start))
                while d.pending_events():
                    event = d.next_event()
                    if event.type == damage_notify and event.drawable.id == window.id:
                        answer = f'{(time.monotonic() - start) * 1000:.3f}'
                        break
            print(answer, flush=True)
        else:
            print(f'unknown command: {line.strip()}', flush=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())
