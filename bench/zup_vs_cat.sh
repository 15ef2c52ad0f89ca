#!/usr/bin/env bash
# Times `zup list --raw` on a 9999-snippet packet against `cat` of the same
# files, and `zup show` of a snippet of many megabytes with its peak memory.
#   bench/zup_vs_cat.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$build/bench/zup_make_corpus" "$corpus" 1 9999 64
zup="$(cd "$build" && pwd)/cli/zup"
cd "$corpus"
run() { local n=$1; shift; local t0 t1; t0=$(date +%s%N); for _ in $(seq "$n"); do "$@" >/dev/null; done; t1=$(date +%s%N); echo $(( (t1 - t0) / n / 1000 )); }
cat_us=$(run 20 cat BENCH0.IDX BENCH0.ZUP)
list_us=$(run 20 "$zup" list BENCH0.ZUP --raw)
noex_us=$(run 20 "$zup" list BENCH0.ZUP --raw --no-extras)
echo "cat index+packet:           ${cat_us} us"
echo "zup list --raw (extras):    ${list_us} us"
echo "zup list --raw --no-extras: ${noex_us} us"
rss=$(/usr/bin/time -f %M "$zup" show HUGE.ZUP 1 -o view.txt 2>&1 >/dev/null | tail -n 1)
echo "zup show of a $(( $(stat -c %s view.txt) / 1048576 )) MiB snippet: peak RSS ${rss} KiB"
