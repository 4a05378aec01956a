#!/usr/bin/env python3
"""Types "a" into an input context of its own on IBus and waits up to
SECONDS (default 3) for the engine to compose "あ" there: then the input
method is ready for a program, composing in hiragana from its first key.
Exits 0 if it did, 1 if not (the caller tries again). Mozc starts its
server only at the first key of a session, and a key that comes while it
starts goes through uncomposed; this takes that first key.

  ime_probe.py [SECONDS]
"""
import sys

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, IBus  # noqa: E402

A_EVDEV_KEYCODE = 30  # IBus takes the key's evdev code: X keycode 38 less 8


def main():
    seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 3.0
    IBus.init()
    bus = IBus.Bus()
    if not bus.is_connected():
        print("not connected to IBus", file=sys.stderr)
        return 1
    context = bus.create_input_context("uzu15-ime-probe")
    if context is None:
        print("IBus made no input context", file=sys.stderr)
        return 1
    context.set_capabilities(IBus.Capabilite.PREEDIT_TEXT | IBus.Capabilite.FOCUS)
    loop = GLib.MainLoop()
    composed = []

    def on_preedit(_context, text, _cursor, _visible):
        composed.append(text.get_text())
        if composed[-1] == "あ":
            loop.quit()

    context.connect("update-preedit-text", on_preedit)
    context.focus_in()
    context.process_key_event(IBus.KEY_a, A_EVDEV_KEYCODE, 0)
    context.process_key_event(IBus.KEY_a, A_EVDEV_KEYCODE, IBus.ModifierType.RELEASE_MASK)
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()
    context.reset()
    context.focus_out()
    context.destroy()
    if composed and composed[-1] == "あ":
        return 0
    print("composed: %r" % composed, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
