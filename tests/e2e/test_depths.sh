#!/usr/bin/env bash
# The title on X servers of every usual depth, each its own server: 8-bit
# (a colour map, for which SDL has no framebuffer at all), 16-bit, 24-bit and
# 30-bit (10 bits a channel, which SDL's X11 software framebuffer does not
# take).
set -euo pipefail
for depth in 8 16 24 30; do
  XVFB_SCREEN=1280x1024x$depth "$E2E_DIR/run_under_xvfb.sh" "$E2E_DIR/title_on_screen.sh" "$UZU15"
done
