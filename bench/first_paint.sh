#!/usr/bin/env bash
# The window's launch to its first paint, with a packet of 5,000 snippets
# named on its command line, against a minimal Qt Widgets window (a program
# of its own that links Qt Widgets alone), under one Xvfb display, the same
# platform plugin and style for both. Two packets of different character:
# the corpus's digit bodies and its prose (BASIC statements and English
# words). Interleaved runs (minimal, reader on the one, reader on the
# other, ...), medians and their ratios (goal: at most
# 1.3), at three points: the window mapped, as the display tells a watching
# client (the program's own clock plays no part); the window's first paint
# event (it starts painting its background); and the end of its first frame
# (every control painted and the picture sent to the display).
#   bench/first_paint.sh [BUILD_DIR [RUNS]]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
exe="$build/bench/zup_bench_first_paint"
minimal="$build/bench/zup_bench_minimal_window"
for program in "$exe" "$minimal"; do
  [ -x "$program" ] || { echo "missing: $program (build with the window)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed (see scripts/apt-packages.txt)" >&2; exit 0; }
dir=$(mktemp -d)
display=":$((90 + RANDOM % 800))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$dir"' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run" HOME="$dir/home"
mkdir -p -m 700 "$dir/run" "$dir/home"
"$build/bench/zup_make_corpus" "$dir/digits" 1 5000 0 12 40 >/dev/null
"$build/bench/zup_make_corpus" --prose "$dir/prose" 1 5000 0 12 40 >/dev/null
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; "$minimal" 0 minimal >/dev/null 2>&1 && break; sleep 0.1; done
# Each run starts in a packet's folder, as a user's would:
#   once FOLDER PROGRAM ARGUMENTS...
# The watcher listens to the display before the launch (its start also
# leaves the display time to end the run before: a launch never shares the
# display with the last one's teardown); a run prints its paint event, its
# frame and its mapping, in milliseconds from the launch.
once() {
  "$exe" 0 mapped >"$dir/mapped" 2>/dev/null &
  local watcher=$! start times mapped
  until grep -q ready "$dir/mapped"; do
    kill -0 "$watcher" 2>/dev/null || { echo "the display watcher failed (built without xcb?)" >&2; exit 1; }
    sleep 0.01
  done
  start=${EPOCHREALTIME/./}
  times=$(cd "$dir/$1" && shift && program=$1 && shift && "$program" "$start" "$@" 2>/dev/null |
    tail -n 1)
  wait "$watcher" || { echo "no window was mapped" >&2; exit 1; }
  mapped=$(tail -n 1 "$dir/mapped")
  echo "$times $(awk -v m="$mapped" -v s="$start" 'BEGIN {printf "%.1f", (m - s) / 1000}')"
}
# Warm the caches.
once digits "$minimal" minimal >/dev/null
once digits "$exe" reader BENCH0.ZUP >/dev/null
once prose "$exe" reader BENCH0.ZUP >/dev/null
: >"$dir/t.min"; : >"$dir/t.digits"; : >"$dir/t.prose"
for _ in $(seq "$runs"); do
  once digits "$minimal" minimal >>"$dir/t.min"
  once digits "$exe" reader BENCH0.ZUP >>"$dir/t.digits"
  once prose "$exe" reader BENCH0.ZUP >>"$dir/t.prose"
done
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for column in 3 1 2; do
  case $column in
    3) point="mapped main window" ;;
    1) point="first paint event" ;;
    2) point="first frame painted" ;;
  esac
  m=$(cut -d' ' -f"$column" "$dir/t.min" | median)
  for packet in digits prose; do
    r=$(cut -d' ' -f"$column" "$dir/t.$packet" | median)
    awk -v m="$m" -v r="$r" -v n="$runs" -v p="$point" -v k="$packet" 'BEGIN {
      printf "launch to %s, %d interleaved runs, medians: reader with 5,000 snippets (%s) %.1f ms, minimal Qt window %.1f ms: %.2f x (goal 1.3)%s\n",
             p, n, k, r, m, r / m, (r / m > 1.3 ? "  MISSED" : "")
    }'
  done
done
