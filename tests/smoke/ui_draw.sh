#!/bin/bash
# Draws UI panels, text, a filled bar, a ring and a button in a real window
# under Xvfb (Mesa, OpenGL ES 3) and checks the colours where they were drawn
# (tests/engine/ui/UiSmokeTest.cpp). Arguments: the usedcars binary, an output folder.
set -euo pipefail
tests_bin="$(dirname "$1")/tests/test_engine"
out="$2"
mkdir -p "$out"
rm -f "$out/ui_draw.png"
USEDCARS_UI_SMOKE_OUT="$out/ui_draw.png" xvfb-run -a -s "-screen 0 1280x720x24" \
  "$tests_bin" --gtest_filter='UiSmoke.*'
test -s "$out/ui_draw.png"
