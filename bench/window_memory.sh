#!/usr/bin/env bash
# Peak resident memory of the game in a window, under Xvfb (Mesa llvmpipe):
# starts the game straight in a scene, lets it run, saves a picture and
# exits; the figure is the game process's own peak (not Xvfb's).
#
#   bench/window_memory.sh [USEDCARS] [SCENE] [SECONDS]
#     USEDCARS  the game's executable (default: build/usedcars)
#     SCENE     the scene to start in (default: CarSaleGameplay)
#     SECONDS   how long it runs before the picture (default: 8)
#
# Prints a plain line and `RESULT window_peak_rss=<MB> MB` for bench/run.
# Uses /usr/bin/time when installed; otherwise it samples VmHWM from
# /proc/<pid>/status ten times a second until the game exits (the peak of
# the last tenth of a second may then be missed). The run uses a fresh data
# directory, never the player's own. Without xvfb-run it says so, exits 0.
set -u

here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/usedcars}
scene=${2:-CarSaleGameplay}
after=${3:-8}

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "window_memory: xvfb-run is not installed, nothing measured"
  exit 0
fi
if [ ! -x "$bin" ]; then
  echo "window_memory: no game executable at $bin" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/usedcars-window-memory-XXXXXX")
trap 'rm -rf "$work"' EXIT
shot=$work/shot.png
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
xvfb=(xvfb-run -a -s "-screen 0 1280x720x24")
game=("$bin" --scene "$scene" --screenshot "$shot" --after "$after" --data-dir "$work/data")

if [ -x /usr/bin/time ]; then
  how="/usr/bin/time"
  "${xvfb[@]}" /usr/bin/time -f "window_memory_peak_kib=%M" "${game[@]}" >"$work/log" 2>&1
  status=$?
else
  how="VmHWM sampled"
  # shellcheck disable=SC2016  # the inner shell expands these
  "${xvfb[@]}" bash -c '
    "$@" & pid=$!
    peak=0
    while kill -0 "$pid" 2>/dev/null; do
      v=$(awk "/^VmHWM:/ { print \$2 }" "/proc/$pid/status" 2>/dev/null)
      [ -n "$v" ] && peak=$v
      sleep 0.1
    done
    wait "$pid"; status=$?
    echo "window_memory_peak_kib=$peak"
    exit $status' _ "${game[@]}" >"$work/log" 2>&1
  status=$?
fi

kib=$(grep -o 'window_memory_peak_kib=[0-9]*' "$work/log" | tail -n 1 | cut -d= -f2)
if [ -z "$kib" ] || [ "$kib" = 0 ] || [ ! -s "$shot" ]; then
  echo "window_memory: the run failed (exit $status), nothing measured; its output:" >&2
  tail -n 20 "$work/log" >&2
  exit 1
fi
mb=$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')
echo "window, scene $scene for $after s at 1280x720 under Xvfb: peak resident memory $mb MB ($how)"
echo "RESULT window_peak_rss=$mb MB"
