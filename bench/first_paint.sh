#!/usr/bin/env bash
# The window's launch to its first paint, with a packet of 5,000 snippets
# named on its command line, against a minimal Qt Widgets window, under one
# Xvfb display; interleaved runs (minimal, reader, minimal, ...), medians and
# their ratio (goal: at most 1.3).
#   bench/first_paint.sh [BUILD_DIR [RUNS]]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
exe="$build/bench/zup_bench_first_paint"
[ -x "$exe" ] || { echo "missing: $exe (build with the window)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed (see scripts/apt-packages.txt)" >&2; exit 0; }
dir=$(mktemp -d)
display=":$((90 + RANDOM % 800))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$dir"' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run" HOME="$dir/home"
mkdir -p -m 700 "$dir/run" "$dir/home"
"$build/bench/zup_make_corpus" "$dir/packets" 1 5000 0 12 40 >/dev/null
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; "$exe" 0 minimal >/dev/null 2>&1 && break; sleep 0.1; done
cd "$dir/packets"
once() { "$exe" "${EPOCHREALTIME/./}" "$@" 2>/dev/null | tail -n 1; }
once minimal >/dev/null; once reader BENCH0.ZUP >/dev/null  # warm the caches
: >"$dir/t.min"; : >"$dir/t.reader"
for _ in $(seq "$runs"); do
  once minimal >>"$dir/t.min"
  once reader BENCH0.ZUP >>"$dir/t.reader"
done
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
m=$(median <"$dir/t.min"); r=$(median <"$dir/t.reader")
awk -v m="$m" -v r="$r" -v n="$runs" 'BEGIN {
  printf "launch to first paint, %d interleaved runs, medians: reader with 5,000 snippets %.1f ms, minimal Qt window %.1f ms: %.2f x (goal 1.3)%s\n",
         n, r, m, r / m, (r / m > 1.3 ? "  MISSED" : "")
}'
