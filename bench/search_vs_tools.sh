#!/usr/bin/env bash
# Times `zup search` on a corpus of 20 packets x 5,000 snippets (about 260 MB)
# against ripgrep, grep and cat doing the nearest equivalent work, and prints
# the ratios. Runs are interleaved (zup, tool, zup, tool, ...) so that both
# meet the same machine state; the files are read once first so that all
# runs find them in the page cache.
#   bench/search_vs_tools.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build}
rounds=${2:-15}
zup="$(cd "$build" && pwd)/cli/zup"
# The runs below pass over exit status 1 (nothing found, as intended for a
# word in no snippet), so a tool that is missing must be caught here.
for tool in rg grep cat "$zup"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (see scripts/apt-packages.txt)" >&2; exit 1; }
done
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
"$build/bench/zup_make_corpus" "$corpus" 20 5000 0 40 60
cd "$corpus"
cat ./* >/dev/null
# Every timed command must run to its end: status 0 (found) or 1 (not found).
for check in "$zup search --text RAREWORD --text-match exact" "rg -c -F -i RAREWORD ./BENCH0.ZUP" \
             "grep -c -F -i RAREWORD ./BENCH0.ZUP"; do
  rc=0; $check >/dev/null 2>&1 || rc=$?
  [ "$rc" -le 1 ] || { echo "failed ($rc): $check" >&2; exit 1; }
done

now() { date +%s%N; }
# Adds the microseconds one run of the command takes to the named total.
declare -A total
timed() {
  local key=$1; shift
  local t0 t1
  t0=$(now)
  "$@" >/dev/null 2>&1 || true
  t1=$(now)
  total[$key]=$(( ${total[$key]:-0} + (t1 - t0) / 1000 ))
}

for _ in $(seq "$rounds"); do
  timed zup_all "$zup" search --text RAREWORD --text-match exact
  timed rg rg -c -F -i RAREWORD ./*.ZUP
  timed zup_one "$zup" search --text RAREWORD --text-match exact --jobs 1
  timed grep grep -c -F -i RAREWORD ./*.ZUP
  timed zup_subject "$zup" search --subject RAREWORD
  timed cat_idx cat ./*.IDX
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
avg() { echo $(( ${total[$1]} / rounds )); }
echo "corpus: $(du -sh . | cut -f1) in 20 packets x 5000 snippets; $(nproc) cores; $rounds rounds"
printf '%-52s %8s us  %8s us  %s\n' "" "zup" "tool" "ratio"
printf '%-52s %8d     %8d     %s x\n' "search --text (all cores) vs rg -c -F -i" \
  "$(avg zup_all)" "$(avg rg)" "$(ratio "${total[zup_all]}" "${total[rg]}")"
printf '%-52s %8d     %8d     %s x\n' "search --text --jobs 1 vs grep -c -F -i" \
  "$(avg zup_one)" "$(avg grep)" "$(ratio "${total[zup_one]}" "${total[grep]}")"
printf '%-52s %8d     %8d     %s x\n' "search --subject vs cat of the indexes" \
  "$(avg zup_subject)" "$(avg cat_idx)" "$(ratio "${total[zup_subject]}" "${total[cat_idx]}")"
