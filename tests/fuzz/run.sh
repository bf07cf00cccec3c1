#!/usr/bin/env bash
# Builds the fuzz targets with clang into build/fuzz and runs each one for a
# while on a copy of its seed corpus (tests/fuzz/corpus/<target>/, never grown
# here). Fails on any crash, hang, leak or sanitizer report and prints where
# the reproducer was kept; replay one with `build/fuzz/<target> FILE`
# (FUZZ_LOG=1 shows the engine log).
# Usage: tests/fuzz/run.sh [SECONDS_PER_TARGET]   (default 10)
set -uo pipefail

per_target=${1:-10}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$root/build/fuzz

if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang not found, skipped"
  exit 0
fi

targets=()
for dir in "$here"/corpus/*/; do
  targets+=("$(basename "$dir")")
done

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G "Unix Makefiles" >"$log" 2>&1 ||
   ! cmake --build "$build" -j"$(nproc)" >>"$log" 2>&1; then
  tail -n 40 "$log"
  echo "fuzz: the build failed (log above)"
  echo "fuzz: 0 of ${#targets[@]} targets passed"
  exit 1
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

passed=0
failed=0
for t in "${targets[@]}"; do
  work=$(mktemp -d)
  mkdir "$work/corpus"
  cp "$here/corpus/$t"/* "$work/corpus/"
  dict=()
  [ -f "$here/$t.dict" ] && dict=("-dict=$here/$t.dict")
  "$build/$t" -max_total_time="$per_target" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "${dict[@]}" "$work/corpus" >"$work/log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$')
  if [ "$rc" -eq 0 ] && ! grep -qE 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error:' "$work/log"; then
    echo "fuzz: $t passed (${runs:-?} runs in ${per_target} s)"
    passed=$((passed + 1))
  else
    keep="$build/artifacts/$t"
    rm -rf "$keep"
    mkdir -p "$keep"
    cp "$work/log" "$keep/log"
    found=0
    for a in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
      [ -e "$a" ] || continue
      cp "$a" "$keep/"
      found=1
    done
    # What went wrong, and the stack frames in our own code.
    grep -E "ERROR|FUZZ_CHECK|^  \(|runtime error|SUMMARY|#[0-9]+ 0x.* $root/[^ ]*\.(cpp|h|inl):[0-9]+" "$keep/log" | head -n 30
    echo "fuzz: $t FAILED (exit $rc); full log: $keep/log"
    if [ "$found" -eq 1 ]; then
      for a in "$keep"/crash-* "$keep"/leak-* "$keep"/timeout-* "$keep"/oom-*; do
        [ -e "$a" ] && echo "fuzz: reproducer: $a  (replay: $build/$t $a)"
      done
    fi
    failed=$((failed + 1))
  fi
  rm -rf "$work"
done

echo "fuzz: $passed of $((passed + failed)) targets passed"
[ "$failed" -eq 0 ]
