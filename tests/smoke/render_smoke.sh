#!/usr/bin/env bash
# Draws the renderer's test frame in a real window under Xvfb, saves it as
# render_smoke.png and checks its pixels (the program prints each check).
# CTest passes the usedcars binary ($1: render_smoke is built next to it) and
# an output folder ($2). RENDER_SMOKE_BIN overrides where the program is.
set -euo pipefail
bin_dir=$(dirname "${1:?usage: render_smoke.sh USEDCARS_BIN [OUT_DIR]}")
out_dir=${2:-.}
prog=${RENDER_SMOKE_BIN:-$bin_dir/render_smoke}
if [ ! -x "$prog" ]; then
  echo "render_smoke.sh: $prog is not built (build the target render_smoke)" >&2
  exit 1
fi
if ! command -v xvfb-run >/dev/null; then
  echo "render_smoke.sh: xvfb-run is missing (package xvfb; see scripts/install-deps)" >&2
  exit 1
fi
mkdir -p "$out_dir"
png=$out_dir/render_smoke.png
rm -f "$png"
xvfb-run -a -s "-screen 0 1280x720x24" "$prog" "$png"
if [ ! -s "$png" ]; then
  echo "render_smoke.sh: no picture written to $png" >&2
  exit 1
fi
echo "render_smoke.sh: picture in $png"
