#!/usr/bin/env bash
# Import and export against the plain tools, in a memory file system:
#   zup import of 10,000 small source files against cat of them into one
#   file (target: at most 2 x cat plus zup's fixed start-up, the time of an
#   import of an empty folder, stated apart), on two corpora: generated
#   sources of about 30 lines of prose and BASIC, and the sample packets'
#   files (smaller, some binaries stored as Postit! code) repeated; and zup
#   export of a 5,000-snippet packet against cp of the files it writes
#   (target: 2 x cp).
# Each figure is the median of interleaved runs (tool, zup, tool, zup, ...);
# every run writes into a fresh folder.
#   bench/archive.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-11}
zup="$build/cli/zup"
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
corpus=$(mktemp -d "${TMPDIR:-/tmp}/zup-bench-archive.XXXXXX")
trap 'rm -rf "$corpus"' EXIT
cd "$corpus"

echo "Writing the corpus into $corpus ..."
# 10,000 sources of about 30 lines of 40 bytes, made by exporting a packet.
"$build/bench/zup_make_corpus" --prose src 1 10000 0 30 40 >/dev/null
"$zup" -C src export BENCH0 --out "$corpus/files" >/dev/null
rm -f files/index.tsv files/index.jsonl
"$build/bench/zup_make_corpus" --prose exp 1 5000 0 30 40 >/dev/null
"$zup" -C exp export BENCH0 --out "$corpus/exp/exported" >/dev/null
# The sample packets' files, repeated to 10,000.
"$zup" -C "$build/samples/packets" export $(cd "$build/samples/packets" && ls ./*.ZUP) \
  --out "$corpus/samples" >/dev/null
rm -f samples/index.tsv samples/index.jsonl
mkdir files2
n=0
while [ "$n" -lt 10000 ]; do
  for f in samples/*; do
    [ "$n" -lt 10000 ] || break
    cp "$f" "files2/$(printf %05d "$n")_$(basename "$f")"
    n=$((n + 1))
  done
done
mkdir empty
echo "import: $(ls files | wc -l) files, $(du -sk --apparent-size files | cut -f1) KB;" \
  "samples: $(ls files2 | wc -l) files, $(du -sk --apparent-size files2 | cut -f1) KB;" \
  "export: $(ls exp/exported | wc -l) files, $(du -sk --apparent-size exp/exported | cut -f1) KB"

once() {  # microseconds of one run, output thrown away
  local t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  local t1=$EPOCHREALTIME
  echo $(((${t1/./} - ${t0/./})))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

cat_files() { rm -f one; cat files/* >one; }
import_files() { rm -rf w; mkdir w; "$zup" -C w import ../files --packet BENCH; }
cat_samples() { rm -f one; cat files2/* >one; }
import_samples() { rm -rf w; mkdir w; "$zup" -C w import ../files2 --packet BENCH; }
import_empty() { rm -rf w; mkdir w; "$zup" -C w import ../empty --packet BENCH; }
cp_files() { rm -rf copy; cp -r exp/exported copy; }
export_packet() { rm -rf out; "$zup" -C exp export BENCH0 --out ../out; }

import_files >/dev/null 2>&1 || true  # warm the cache
import_samples >/dev/null 2>&1 || true
cat_files
cat_samples
cp_files
ct=() it=() c2t=() i2t=() st=() pt=() et=()
for _ in $(seq "$runs"); do
  ct+=("$(once cat_files)")
  it+=("$(once import_files)")
  c2t+=("$(once cat_samples)")
  i2t+=("$(once import_samples)")
  st+=("$(once import_empty)")
  pt+=("$(once cp_files)")
  et+=("$(once export_packet)")
done
c=$(printf '%s\n' "${ct[@]}" | median)
i=$(printf '%s\n' "${it[@]}" | median)
c2=$(printf '%s\n' "${c2t[@]}" | median)
i2=$(printf '%s\n' "${i2t[@]}" | median)
s=$(printf '%s\n' "${st[@]}" | median)
p=$(printf '%s\n' "${pt[@]}" | median)
e=$(printf '%s\n' "${et[@]}" | median)
awk -v c="$c" -v i="$i" -v c2="$c2" -v i2="$i2" -v s="$s" -v p="$p" -v e="$e" 'BEGIN {
  printf "zup start-up (empty folder) %8.1f ms\n", s / 1000
  printf "zup import, 10,000 files    %8.1f ms   cat %7.1f ms\n", i / 1000, c / 1000
  r = (i - s) / c
  printf "  (import - start-up) / cat  %5.2f  (target 2.0) %s\n", r, r <= 2 ? "" : "MISSED"
  printf "zup import, 10,000 samples  %8.1f ms   cat %7.1f ms\n", i2 / 1000, c2 / 1000
  r = (i2 - s) / c2
  printf "  (import - start-up) / cat  %5.2f  (target 2.0) %s\n", r, r <= 2 ? "" : "MISSED"
  printf "zup export, 5,000 snippets  %8.1f ms   cp -r %7.1f ms\n", e / 1000, p / 1000
  r = e / p
  printf "  export / cp                %5.2f  (target 2.0) %s\n", r, r <= 2 ? "" : "MISSED"
}'
