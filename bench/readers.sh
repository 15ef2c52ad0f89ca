#!/usr/bin/env bash
# The readers against the plain tools, on two corpora of different character
# (digits and fill bytes; BASIC statements, English words and lines of the
# sample sources), each of 20 packets of 5,000 snippets (about 260 MB) and a
# snippet of 50 MB (9,999 lines of about 5,000 bytes: all alike, or of any
# length up to 10,000), and a snippet of one 50 MB line. Each figure is the
# median of interleaved runs (tool, zup, tool, zup, ...), so that the page
# cache and the machine's other work treat both alike; the ratio is zup's
# median over the tool's.
# zup show -o writes a scratch file that it renames over the target, without
# forcing it to the disk (an extracted text is the user's file, not a
# packet): dd writes its file without conv=fsync alike.
# The corpora go into a memory file system (/dev/shm where there is one,
# else TMPDIR), so that the disk's writeback weighs on neither side.
#   bench/readers.sh [BUILD_DIR] [RUNS]
# CORPORA="prose" narrows the run.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
corpora=${CORPORA:-digits prose}
zup="$build/cli/zup"
src=$(cd "$(dirname "$0")/../samples/src" && pwd)
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
corpus=$(mktemp -d "${TMPDIR:-/tmp}/zup-bench.XXXXXX")
trap 'rm -rf "$corpus"' EXIT

echo "Writing the corpora into $corpus ..."
for kind in $corpora; do
  if [ "$kind" = prose ]; then
    "$build/bench/zup_make_corpus" --sources "$src" "$corpus/$kind" 20 5000 50 40 60 200 >/dev/null
  else
    "$build/bench/zup_make_corpus" "$corpus/$kind" 20 5000 50 12 200 5000 >/dev/null
  fi
  echo "$kind: $(du -sm --apparent-size "$corpus/$kind" | cut -f1) MB in" \
    "$(ls "$corpus/$kind"/BENCH*.ZUP | wc -l) packets and HUGE.ZUP"
done
"$build/bench/zup_make_corpus" "$corpus/l" 0 0 50 1 1 $((50 << 20)) >/dev/null

# Microseconds of one run of the command, output thrown away.
once() {
  local t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  local t1=$EPOCHREALTIME
  echo $(((${t1/./} - ${t0/./})))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# compare KEY LABEL TARGET -- TOOL... -- ZUP... : prints the row and keeps the
# ratio under KEY.
declare -A ratio
compare() {
  local key=$1 label=$2 target=$3
  shift 4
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
  ratio[$key]=$(awk -v t="$tm" -v z="$zm" 'BEGIN { printf "%.2f", z / t }')
  awk -v l="$label" -v t="$tm" -v z="$zm" -v g="$target" -v r="${ratio[$key]}" 'BEGIN {
    printf "%-52s %8.1f ms vs %8.1f ms  ratio %5.2f  (target %s) %s\n", l, z / 1000, t / 1000, r,
           g, (g == "-" || r <= g + 0) ? "" : "MISSED"
  }'
}

dd_of() {  # copies the first $2 bytes of $1 into a file, as dd would
  dd if="$1" of="$corpus/dd.out" bs=1M count="$2" iflag=count_bytes status=none
}

first=$(echo "$corpora" | awk '{print $1}')
cd "$corpus/$first"
compare version "zup --version (QtCore start) / cat" - -- cat BENCH0.IDX BENCH0.ZUP -- "$zup" --version
for kind in $corpora; do
  cd "$corpus/$kind"
  echo "-- $kind"
  compare "list $kind" "zup list --raw (Extras) / cat IDX ZUP" 2.0 -- cat BENCH0.IDX BENCH0.ZUP -- \
    "$zup" list BENCH0.ZUP --raw
  compare "bare $kind" "zup list --raw --no-extras / cat IDX ZUP" 2.0 -- cat BENCH0.IDX BENCH0.ZUP -- \
    "$zup" list BENCH0.ZUP --raw --no-extras
  compare "sort $kind" "zup list --sort subject / zup list" 2.0 -- "$zup" list BENCH0.ZUP --raw -- \
    "$zup" list BENCH0.ZUP --raw --sort subject
  compare "check $kind" "zup check (20 packets) / cat of their files" 3.0 -- \
    sh -c 'cat BENCH*.ZUP BENCH*.IDX' -- "$zup" check $(ls BENCH*.ZUP)
  bytes=$(stat -c %s HUGE.ZUP)
  compare "show $kind" "zup show -o, 50 MB in 9,999 lines / dd" 1.2 -- dd_of HUGE.ZUP "$bytes" -- \
    "$zup" show HUGE.ZUP 1 -o "$corpus/show.out"
  compare "pipe $kind" "zup show > /dev/null, 50 MB in 9,999 lines / dd" 1.2 -- \
    dd_of HUGE.ZUP "$bytes" -- "$zup" show HUGE.ZUP 1
done
cd "$corpus/l"
compare line "zup show -o, one 50 MB line / dd" 1.2 -- dd_of HUGE.ZUP "$(stat -c %s HUGE.ZUP)" -- \
  "$zup" show HUGE.ZUP 1 -o "$corpus/show.out"

rss=$( { /usr/bin/time -f %M "$zup" show HUGE.ZUP 1 -o "$corpus/show.out" >/dev/null; } 2>&1 | tail -n 1)
echo "zup show of the 50 MB line: peak RSS ${rss} KiB"

echo "Side by side (target: list 2.0 x cat, show 1.2 x dd):"
printf '  %-8s %10s %10s\n' corpus list show
for kind in $corpora; do
  printf '  %-8s %10s %10s\n' "$kind" "${ratio[list $kind]}" "${ratio[show $kind]}"
done

if [ -x "$build/bench/zup_bench" ]; then
  echo "In process (loading 9,999 entries; target with Extras: 2 ms):"
  TMPDIR=$corpus "$build/bench/zup_bench" --benchmark_filter=BM_LoadList --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E "median"
fi
