#!/usr/bin/env bash
# The sanitizer soak: lets a usedcars built with AddressSanitizer and
# UndefinedBehaviorSanitizer play for hours of game clock in one process and
# watches it from outside (soak_monitor): no sanitizer report, no leak at exit,
# memory flat after the warm-up, time per frame flat.
#
#   soak.sh (--game SANITIZER_USEDCARS | --source SRC --build ASAN_BUILD)
#           --monitor SOAK_MONITOR --work DIR
#           [--hours H] [--fps F] [--mode auto|bot|scene] [--jobs N]
# --game plays a sanitizer build as it is (./test's tree); --source/--build
# first builds one in its own folder (ccache makes rebuilds cheap).
# Defaults: 4 hours of game clock at 20 frames a second, in the dealership scene
# (see docs/RELIABILITY.md for why, and the measured cost). bot: the game plays
# itself (`usedcars --autoplay`, its commits journaled so the time per frame is
# measured too); auto: bot when the game offers it. The warm-up is how long
# memory may grow first: AddressSanitizer's quarantine of freed blocks fills in
# the first minutes, and each scene's caches on its first visits. The bot's is
# a third of its frames (SOAK_WARMUP_FRAMES), counted in the game's own
# progress so a faster game or machine does not cut it short; the scene's
# SOAK_WARMUP_S seconds (default 120).
set -euo pipefail

hours=4 fps=20 mode=scene jobs=$(nproc) game= source= build= monitor= work=
while [ $# -gt 0 ]; do
  case $1 in
    --game) game=$2 ;; --source) source=$2 ;; --build) build=$2 ;; --monitor) monitor=$2 ;; --work) work=$2 ;;
    --hours) hours=$2 ;; --fps) fps=$2 ;; --mode) mode=$2 ;; --jobs) jobs=$2 ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
: "${monitor:?--monitor}" "${work:?--work}"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

t0=$(date +%s)
if [ -z "$game" ]; then
  : "${source:?--source or --game}" "${build:?--build or --game}"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$source" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DUSEDCARS_SANITIZE=ON -DUSEDCARS_TESTS=OFF -DUSEDCARS_BENCH=OFF >"$build.configure.log" 2>&1 ||
      { cat "$build.configure.log"; exit 1; }
  fi
  if ! cmake --build "$build" --target usedcars -j"$jobs" >"$build.build.log" 2>&1; then
    tail -40 "$build.build.log"
    exit 1
  fi
  game=$build/usedcars
  echo "soak: sanitizer build of usedcars in $build: $(($(date +%s) - t0)) s"
fi
# A soak without the sanitizers would check far less than it says.
asan=$(nm -D "$game" 2>/dev/null | grep -c __asan_init || true)
if [ "${asan:-0}" -eq 0 ]; then
  echo "soak.sh: $game is not built with AddressSanitizer (configure with -DUSEDCARS_SANITIZE=ON)" >&2
  exit 1
fi
t1=$(date +%s)

if [ "$mode" = auto ]; then
  if "$game" --help 2>/dev/null | grep -q -- --autoplay; then mode=bot; else mode=scene; fi
fi
rm -rf "$work"
mkdir -p "$work/data"
seconds=$(awk "BEGIN { print int($hours * 3600) }")
case $mode in
  bot) args=(--autoplay --headless --seconds "$seconds" --fps "$fps" --seed 1 --data-dir "$work/data" --journal "{journal}") ;;
  scene) args=(--headless --scene CarSaleGameplay --frames $((seconds * fps)) --fps "$fps" --data-dir "$work/data") ;;
  *) echo "soak.sh: --mode is auto, bot or scene" >&2; exit 2 ;;
esac
echo "soak: $mode, $seconds s of game clock at $fps frames a second: ${args[*]}"

# Leaks are reported at exit; any report ends the game with an error.
export ASAN_OPTIONS=detect_leaks=1${SOAK_ASAN_OPTIONS:+:$SOAK_ASAN_OPTIONS}
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
if [ "$mode" = bot ]; then
  warmup=(--warmup-frames "${SOAK_WARMUP_FRAMES:-$((seconds * fps / 3))}")
else
  warmup=(--warmup-s "${SOAK_WARMUP_S:-120}")
fi
"$monitor" --out "$work" "${warmup[@]}" -- "$game" "${args[@]}" || status=$?
t2=$(date +%s)
echo "soak: played in $((t2 - t1)) s; total $((t2 - t0)) s; samples in $work/samples.tsv"
# Without a journal the frame count is known only as a whole: the mean real
# time per frame, to hold against a short run's (a cost that grows shows here).
[ "$mode" = scene ] && awk "BEGIN { printf \"soak: %.2f ms of real time per frame on average\\n\", ($t2 - $t1) * 1000 / ($seconds * $fps) }"
if [ $status -ne 0 ]; then
  echo "soak: FAILED; the game's last output:"
  tail -60 "$work/game-output.txt"
  exit 1
fi
