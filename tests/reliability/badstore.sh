#!/usr/bin/env bash
# The game on bad stores: a truncated and a garbage store file, a read-only data
# directory, a full disk. Each time the game must exit normally, say what went
# wrong in one clear line, keep playing, and save its progress once it can.
#
#   badstore.sh USEDCARS TOOLS_DIR WORK_DIR
# TOOLS_DIR holds store_check and store_put. WORK_DIR is emptied first; a failing
# case's directory is left there.
#
# Read-only directory: chmod 555. Root ignores that, so as root the game runs as
# the user nobody (setpriv) in a directory nobody owns.
# Full disk: a small tmpfs as the data directory, mounted in a private mount
# namespace (unshare -rm: no root needed, only user namespaces), filled up with
# a file and emptied again while the game runs.
set -uo pipefail

if [ "${1:-}" = --in-namespace ]; then  # the full-disk case, re-entered under unshare
  shift
  in_namespace=1
fi
game=$(realpath "${1:?usage: badstore.sh USEDCARS TOOLS_DIR WORK_DIR}")
tools=$(realpath "${2:?}")
work=${3:?}
check=$tools/store_check
put=$tools/store_put
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

failures=0
fail() { echo "  FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "  ok: $*"; }
count() { grep -c -- "$1" "$2" 2>/dev/null || true; }  # lines of $2 holding $1

# The dealership scene, headless: it writes the first-start keys (FirstTime,
# Money, the settings) in its first frames.
play() {  # DIR FRAMES [runner...]
  local dir=$1 frames=$2
  shift 2
  "$@" "$game" --headless --scene CarSaleGameplay --frames "$frames" --data-dir "$dir"
}

# Waits up to 20 s for a line holding $1 in file $2; false if the game ($3) ended first.
wait_for() {
  for _ in $(seq 400); do
    grep -q -- "$1" "$2" 2>/dev/null && return 0
    kill -0 "$3" 2>/dev/null || { grep -q -- "$1" "$2" 2>/dev/null; return; }
    sleep 0.05
  done
  return 1
}

# store_check DIR ARGS; the store's keys land in DIR/../state.json.
check_store() {
  local dir=$1
  shift
  if "$check" "$dir" --save-state "$dir/../state.json" "$@" >"$dir/../check.txt"; then
    ok "store_check: $(head -1 "$dir/../check.txt" | sed 's/^[^:]*: //')"
  else
    fail "store_check:"; cat "$dir/../check.txt"
  fi
}
has_key() { grep -q "\"$2\":$3" "$1/../state.json" 2>/dev/null; }

# A store written by the game (and one earned value), for the cases to damage.
make_store() {
  mkdir -p "$1"
  play "$1" 60 >/dev/null 2>&1
  "$put" "$1/store.db" Money=123456 2>/dev/null
  rm -f "$1/usedcars.log"
}

# The autoplay bot, when the game has it: 30 s of play with a commit journal.
autoplay() {  # DIR JOURNAL
  "$game" --autoplay --headless --seconds 30 --seed 1 --data-dir "$1" --journal "$2"
}
has_autoplay=
"$game" --help 2>/dev/null | grep -q -- --autoplay && has_autoplay=1

broken_file() {  # NAME HOW [bot]
  local name=$1 how=$2 bot=${3:-} dir=$work/$1/data
  echo "$name store file${bot:+, the autoplay bot playing}:"
  make_store "$dir"
  case $how in
    truncate) truncate -s $(($(stat -c %s "$dir/store.db") / 2)) "$dir/store.db" ;;
    garbage) head -c 16384 /dev/urandom >"$dir/store.db" ;;
  esac
  local journal=()
  if [ -n "$bot" ]; then
    autoplay "$dir" "$work/$name/journal.txt" >"$work/$name/out.txt" 2>"$work/$name/err.txt"
    journal=(--journal "$work/$name/journal.txt")
  else
    play "$dir" 600 >"$work/$name/out.txt" 2>"$work/$name/err.txt"
  fi
  local rc=$?
  [ $rc -eq 0 ] && ok "the game exited normally" || fail "the game exited with $rc"
  local lines
  lines=$(grep -c "store:" "$dir/usedcars.log" 2>/dev/null)
  if [ "$lines" = 1 ] && grep -q "is not a usable store" "$dir/usedcars.log"; then
    ok "one log line: $(grep "store:" "$dir/usedcars.log")"
  else
    fail "expected one store line in usedcars.log, found ${lines:-none}:"; cat "$dir/usedcars.log"
  fi
  [ -f "$dir/store.db.corrupt-1" ] && ok "the broken file is kept as store.db.corrupt-1" || fail "no store.db.corrupt-1"
  check_store "$dir" --allow-moved-aside "${journal[@]}"
  has_key "$dir" FirstTime 1 && has_key "$dir" Money '[0-9]' && ok "a fresh game's progress is saved" ||
    fail "the fresh store lacks the first-start keys"
}

as_player() {  # runs the command as a user chmod binds
  if [ "$(id -u)" = 0 ]; then setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; else "$@"; fi
}

read_only() {
  local base=$work/readonly
  echo "read-only data directory ($([ "$(id -u)" = 0 ] && echo "as root: the game runs as nobody" || echo "chmod 555")):"
  if [ "$(id -u)" = 0 ] && ! setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$game" 2>/dev/null; then
    echo "  SKIPPED: running as root, and nobody cannot run $game (no setpriv, or a folder on its path is"
    echo "  closed to other users), so chmod would not stop any write"
    return
  fi
  chmod 755 "$work"
  mkdir -p "$base" && chmod 755 "$base"
  if ! as_player test -x "$base" 2>/dev/null; then
    echo "  SKIPPED: the game's user cannot reach $base (a folder on its path is closed to other users)"
    return
  fi

  # An empty folder: nothing can be created; the game plays from memory.
  local empty=$base/empty
  mkdir -p "$empty"
  [ "$(id -u)" = 0 ] && chown nobody:nogroup "$empty"
  chmod 555 "$empty"
  play "$empty" 600 as_player >"$base/empty-out.txt" 2>"$base/empty-err.txt"
  local rc=$?
  [ $rc -eq 0 ] && ok "empty folder: the game exited normally" || fail "empty folder: the game exited with $rc"
  [ "$(count retrying "$base/empty-err.txt")" = 1 ] && ok "one line: $(grep retrying "$base/empty-err.txt")" ||
    { fail "expected one 'retrying' line on stderr:"; cat "$base/empty-err.txt"; }
  [ ! -e "$empty/store.db" ] || fail "a store file appeared in a read-only folder"
  chmod 755 "$empty"

  # Saved progress in a folder that turns writable while the game runs: the
  # game reads the progress, and its saves must not overwrite it with a fresh
  # start's values.
  local dir=$base/progress/data
  make_store "$dir"
  [ "$(id -u)" = 0 ] && chown -R nobody:nogroup "$dir"
  chmod 555 "$dir"
  play "$dir" 8000 as_player >"$base/progress/out.txt" 2>"$base/progress/err.txt" &
  local pid=$!
  wait_for retrying "$base/progress/err.txt" $pid || fail "no 'retrying' line while the folder was read-only"
  chmod 755 "$dir"
  wait_for "again" "$base/progress/err.txt" $pid || fail "no line saying saving works again"
  wait $pid
  rc=$?
  [ $rc -eq 0 ] && ok "saved progress: the game exited normally" || fail "saved progress: the game exited with $rc"
  grep -q "read its .* saved value" "$base/progress/err.txt" && ok "$(grep retrying "$base/progress/err.txt")" ||
    fail "the game did not read the saved progress: $(grep retrying "$base/progress/err.txt")"
  grep -q "again" "$base/progress/err.txt" && ok "$(grep again "$base/progress/err.txt")"
  check_store "$dir"
  has_key "$dir" Money 123456 && ok "the saved money is still 123456" ||
    fail "the saved progress was overwritten: $(cat "$dir/../state.json")"
}

full_disk() {
  local dir=$work/fulldisk/data
  mkdir -p "$dir"
  if ! mount -t tmpfs -o size=512k tmpfs "$dir" 2>"$work/fulldisk/mount.txt"; then
    echo "  SKIPPED: cannot mount a tmpfs here: $(cat "$work/fulldisk/mount.txt")"
    return
  fi
  # Full before the game starts; space comes back while it plays.
  dd if=/dev/zero of="$dir/filler" bs=4k >/dev/null 2>&1
  play "$dir" 8000 >"$work/fulldisk/out.txt" 2>"$work/fulldisk/err.txt" &
  local pid=$!
  wait_for retrying "$work/fulldisk/err.txt" $pid || fail "no 'retrying' line while the disk was full"
  rm -f "$dir/filler"
  wait_for "again" "$work/fulldisk/err.txt" $pid || fail "no line saying saving works again"
  wait $pid
  local rc=$?
  [ $rc -eq 0 ] && ok "the game exited normally" || fail "the game exited with $rc"
  [ "$(count retrying "$work/fulldisk/err.txt")" = 1 ] && ok "one line: $(grep retrying "$work/fulldisk/err.txt")" ||
    { fail "expected one 'retrying' line:"; cat "$work/fulldisk/err.txt"; }
  grep -q "again" "$work/fulldisk/err.txt" && ok "$(grep again "$work/fulldisk/err.txt")"
  check_store "$dir"
  has_key "$dir" FirstTime 1 && has_key "$dir" Money '[0-9]' && ok "the progress made while the disk was full is saved" ||
    fail "progress lost: $(cat "$dir/../state.json")"
  umount "$dir"
}

if [ -n "${in_namespace:-}" ]; then
  full_disk
  exit $((failures > 0))
fi

rm -rf "$work"
mkdir -p "$work"
broken_file truncated truncate
broken_file garbage garbage
if [ -n "$has_autoplay" ]; then
  broken_file truncated-autoplay truncate bot
  broken_file garbage-autoplay garbage bot
fi
read_only
echo "full disk (a 512 KB tmpfs in a private mount namespace):"
if command -v unshare >/dev/null && unshare -rm true 2>/dev/null; then
  unshare -rm bash "$0" --in-namespace "$game" "$tools" "$work" || failures=$((failures + 1))
else
  echo "  SKIPPED: cannot make a private mount namespace here (unshare -rm)"
fi

if [ $failures -gt 0 ]; then
  echo "badstore: $failures failure(s); the cases' directories are in $work"
  exit 1
fi
echo "badstore: all cases passed"
rm -rf "$work"
