#!/usr/bin/env bash
# A scenario played in the real window (under Xvfb): the script runs on the
# same fixed clock as headless, its expectations hold, and its `screenshot`
# lines save pictures of the frames they ask for, in order; a picture that
# cannot be written fails the run.
#
# CTest passes the usedcars binary ($1) and an output folder ($2).
set -euo pipefail
bin=${1:?usage: window_scenario.sh USEDCARS_BIN [OUT_DIR]}
out_dir=${2:-.}
command -v xvfb-run >/dev/null || { echo "window_scenario.sh: xvfb-run is missing (package xvfb)" >&2; exit 1; }
mkdir -p "$out_dir"
dir=$(cd "$out_dir" && pwd)/window_scenario
rm -rf "$dir"
mkdir -p "$dir"

cat >"$dir/shots.scn" <<SCN
scene EngineTestRender
frames 5
screenshot "$dir/first.png"
wait 0.5
expect Time.time >= 0.5
screenshot "$dir/second.png"
SCN
run() { SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 640x360x24" "$bin" "$@" --data-dir "$dir/data"; }

run --scenario "$dir/shots.scn" >"$dir/out.txt" 2>&1 || { cat "$dir/out.txt" >&2; echo "window_scenario.sh: the scenario failed" >&2; exit 1; }
for f in first second; do
  [ -s "$dir/$f.png" ] || { echo "window_scenario.sh: no picture $f.png" >&2; exit 1; }
  [ "$(head -c 4 "$dir/$f.png" | od -An -c | tr -d ' ')" = "211PNG" ] || { echo "window_scenario.sh: $f.png is not a PNG" >&2; exit 1; }
done
grep -q "passed in the window" "$dir/out.txt" || { echo "window_scenario.sh: no pass line" >&2; exit 1; }

# A picture that cannot be written is a failure, not a silent skip.
printf 'scene EngineTestRender\nframes 2\nscreenshot "%s/no/such/dir/x.png"\n' "$dir" >"$dir/bad.scn"
if run --scenario "$dir/bad.scn" >"$dir/bad.txt" 2>&1; then
  echo "window_scenario.sh: a screenshot into a missing folder passed" >&2
  exit 1
fi
grep -q "could not be saved" "$dir/bad.txt" || { cat "$dir/bad.txt" >&2; exit 1; }
echo "window_scenario.sh: ok"
