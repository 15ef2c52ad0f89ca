#!/usr/bin/env bash
# The window opening a 50 MB snippet in its two shapes (9,999 lines of about
# 5,000 bytes; one line of 50 MB), three runs each, interleaved; each run in
# a process of its own for its own peak memory. Targets: 2 s and 400 MB.
#   bench/window_view.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
exe="$build/bench/zup_bench_window_view"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run"
mkdir -m 700 "$dir/run"
"$exe" make "$dir"
for run in 1 2 3; do
  for shape in LINES.ZUP LINE.ZUP; do
    echo "run $run: $("$exe" open "$dir" "$shape")"
  done
done
