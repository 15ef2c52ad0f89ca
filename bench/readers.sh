#!/usr/bin/env bash
# The readers against the plain tools, on a corpus of 20 packets of 5,000
# snippets (about 260 MB) and a snippet of 50 MB (9,999 lines of about 5,000
# bytes, and one line of 50 MB). Each figure is the median of interleaved runs
# (tool, zup, tool, zup, ...), so that the page cache and the machine's other
# work treat both alike; the ratio is zup's median over the tool's.
# The corpus goes into a memory file system (/dev/shm where there is one,
# else TMPDIR), so that the disk's writeback weighs on neither side.
#   bench/readers.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
zup="$build/cli/zup"
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
corpus=$(mktemp -d "${TMPDIR:-/tmp}/zup-bench.XXXXXX")
trap 'rm -rf "$corpus"' EXIT

echo "Writing the corpus into $corpus ..."
"$build/bench/zup_make_corpus" "$corpus/c" 20 5000 48 12 200 5000 >/dev/null
"$build/bench/zup_make_corpus" "$corpus/l" 0 0 50 1 1 $((50 << 20)) >/dev/null
cd "$corpus/c"
echo "corpus: $(du -sm --apparent-size . | cut -f1) MB in $(ls BENCH*.ZUP | wc -l) packets"

# Microseconds of one run of the command, output thrown away.
once() {
  local t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  local t1=$EPOCHREALTIME
  echo $(((${t1/./} - ${t0/./})))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# compare LABEL TARGET -- TOOL... -- ZUP...
compare() {
  local label=$1 target=$2
  shift 3
  local tool=() z=()
  while [ "$1" != -- ]; do tool+=("$1"); shift; done
  shift
  z=("$@")
  "${tool[@]}" >/dev/null 2>&1 || true  # warm the cache
  "${z[@]}" >/dev/null 2>&1 || true
  local tt=() zt=()
  for _ in $(seq "$runs"); do
    tt+=("$(once "${tool[@]}")")
    zt+=("$(once "${z[@]}")")
  done
  local tm zm
  tm=$(printf '%s\n' "${tt[@]}" | median)
  zm=$(printf '%s\n' "${zt[@]}" | median)
  awk -v l="$label" -v t="$tm" -v z="$zm" -v g="$target" 'BEGIN {
    r = z / t
    printf "%-48s %8.1f ms vs %8.1f ms  ratio %5.2f  (target %s) %s\n", l, z / 1000, t / 1000, r,
           g, (g == "-" || r <= g + 0) ? "" : "MISSED"
  }'
}

dd_of() {  # copies the first $2 bytes of $1 into a file, as dd would
  dd if="$1" of="$corpus/dd.out" bs=1M count="$2" iflag=count_bytes status=none
}
huge_bytes=$(stat -c %s HUGE.ZUP)
long_bytes=$(stat -c %s ../l/HUGE.ZUP)

compare "zup --version (QtCore start) / cat" - -- cat BENCH0.IDX BENCH0.ZUP -- "$zup" --version
compare "zup list --raw (Extras) / cat IDX ZUP" 3.0 -- cat BENCH0.IDX BENCH0.ZUP -- \
  "$zup" list BENCH0.ZUP --raw
compare "zup list --raw --no-extras / cat IDX ZUP" 3.0 -- cat BENCH0.IDX BENCH0.ZUP -- \
  "$zup" list BENCH0.ZUP --raw --no-extras
compare "zup list --sort subject / zup list" 2.0 -- "$zup" list BENCH0.ZUP --raw -- \
  "$zup" list BENCH0.ZUP --raw --sort subject
compare "zup check (20 packets) / cat of their files" 3.0 -- sh -c 'cat BENCH*.ZUP BENCH*.IDX' -- \
  "$zup" check $(ls BENCH*.ZUP)
compare "zup show -o, 9,999 lines of 5,000 / dd" 1.5 -- dd_of HUGE.ZUP "$huge_bytes" -- \
  "$zup" show HUGE.ZUP 1 -o "$corpus/show.out"
compare "zup show -o, one 50 MB line / dd" 1.5 -- dd_of ../l/HUGE.ZUP "$long_bytes" -- \
  "$zup" -C ../l show HUGE.ZUP 1 -o "$corpus/show.out"
compare "zup show > /dev/null, 9,999 lines / dd" 1.5 -- dd_of HUGE.ZUP "$huge_bytes" -- \
  "$zup" show HUGE.ZUP 1

rss=$( { /usr/bin/time -f %M "$zup" -C ../l show HUGE.ZUP 1 -o "$corpus/show.out" >/dev/null; } 2>&1 | tail -n 1)
echo "zup show of the 50 MB line: peak RSS ${rss} KiB"

if [ -x "$build/bench/zup_bench" ]; then
  echo "In process (loading 9,999 entries; target with Extras: 2 ms):"
  TMPDIR=$corpus "$build/bench/zup_bench" --benchmark_filter=BM_LoadList --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E "median"
fi
