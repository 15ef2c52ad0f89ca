#!/usr/bin/env bash
# zup site on the corpus of 20 packets of 5,000 snippets (about 250 MB):
# a full build into an empty folder against `zup export` of the same packets
# (or, where zup has no export, against `cp` of them), and a rebuild after
# one packet changed against the full build. Medians of interleaved runs;
# the ratios are zup site's median over the other's. Then the peak memory of
# a full build and of a build of one packet: a build holds one packet at a
# time, so the two are alike. The corpus and the sites go into a memory file
# system (/dev/shm where there is one, else TMPDIR). The sizes of the
# search index and of the text parts that Exact reads bodies from follow.
#   bench/site.sh [BUILD_DIR] [RUNS] [JOBS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
jobs=${3:-4}
zup="$build/cli/zup"
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
work=$(mktemp -d "${TMPDIR:-/tmp}/zup-site-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "Writing the corpus into $work ..."
"$build/bench/zup_make_corpus" "$work/c" 20 5000 0 12 200 >/dev/null
cd "$work/c"
echo "corpus: $(du -sm --apparent-size . | cut -f1) MB in $(ls BENCH*.ZUP | wc -l) packets;" \
  "zup site --jobs $jobs"

ms() {  # milliseconds of one run
  local t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  local t1=$EPOCHREALTIME
  echo $(((${t1/./} - ${t0/./}) / 1000))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

if "$zup" export --help >/dev/null 2>&1; then
  other=(zup export)
  other_run() { "$zup" export --out "$work/x" >/dev/null; }
else
  other=(cp of the packets)
  other_run() { mkdir "$work/x" && cp BENCH* "$work/x"; }
fi
full() { "$zup" site --jobs "$jobs" --out "$work/s"; }
rebuild() { touch BENCH7.ZUP && "$zup" site --jobs "$jobs" --out "$work/s"; }

# The targets are emptied outside the timings.
full >/dev/null && other_run
ft=() ot=() rt=()
for _ in $(seq "$runs"); do
  rm -rf "$work/x"
  ot+=("$(ms other_run)")
  rm -rf "$work/s"
  ft+=("$(ms full)")
  rt+=("$(ms rebuild)")
done
f=$(printf '%s\n' "${ft[@]}" | median)
o=$(printf '%s\n' "${ot[@]}" | median)
r=$(printf '%s\n' "${rt[@]}" | median)
files=$(find "$work/s" -type f | wc -l)
mb=$(du -sm --apparent-size "$work/s" | cut -f1)
echo "site: $files files, $mb MB"
kb() { du -ck --apparent-size "$@" 2>/dev/null | tail -n 1 | cut -f1; }
texts=$(find "$work/s/p" -name 'text*.js' | wc -l)
echo "search index: $(kb "$work/s/i") KB in i/; bodies for Exact: $(( $(kb $(find "$work/s/p" -name 'text*.js') /dev/null) / 1024 )) MB in $texts text parts"
awk -v f="$f" -v o="$o" -v r="$r" -v what="${other[*]}" 'BEGIN {
  printf "full build %8d ms vs %s %6d ms  ratio %6.2f  (target 5)%s\n", f, what, o, f / o,
         f / o <= 5 ? "" : "  MISSED"
  printf "rebuild, one packet changed %6d ms vs full build  ratio %6.3f  (target 0.1)%s\n", r, r / f,
         r / f <= 0.1 ? "" : "  MISSED"
}'
rm -rf "$work/s" "$work/x"
all=$( { /usr/bin/time -f %M "$zup" site --jobs "$jobs" --out "$work/s" >/dev/null; } 2>&1 | tail -n 1)
one=$( { /usr/bin/time -f %M "$zup" site BENCH0 --jobs "$jobs" --out "$work/one" >/dev/null; } 2>&1 | tail -n 1)
echo "peak memory: $((all / 1024)) MB for 20 packets, $((one / 1024)) MB for one"
