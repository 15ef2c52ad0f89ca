#!/usr/bin/env bash
# Times zup bundle, install and html on a corpus of 20 packets of 5,000
# snippets (about 260 MB) against cat and cp of the same files, in
# interleaved runs, and prints the ratios of the medians.
#   bench/distro_vs_cat.sh [BUILD_DIR [RUNS [FOLDER]]]
# FOLDER (default: a new temporary folder) decides the file system measured.
set -euo pipefail
build=${1:-build}
runs=${2:-7}
base=${3:-$(mktemp -d)}
zup="$(cd "$build" && pwd)/cli/zup"
make_corpus="$(cd "$build" && pwd)/bench/zup_make_corpus"
work="$base/distro-bench.$$"
mkdir -p "$work"
trap 'rm -rf "$work"; [ -n "${3:-}" ] || rmdir "$base"' EXIT
corpus="$work/corpus"
"$make_corpus" "$corpus" 20 5000 0 60 40
cd "$corpus"
# Each run starts with the disk written out, so that no run pays for the
# writing-back of the one before.
now() { date +%s%N; }
quiet() { sync; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
: >"$work/t.cat" >"$work/t.bundle" >"$work/t.cp" >"$work/t.install" >"$work/t.cat2" >"$work/t.html"
for _ in $(seq "$runs"); do
  rm -f "$work/cat.out"
  quiet; t0=$(now); cat ./*.ZUP ./*.IDX >"$work/cat.out"; t1=$(now)
  echo $((t1 - t0)) >>"$work/t.cat"
  rm -f "$work/cat.out"
  rm -f "$work/DIST.CDE" "$work/DIST.UPD"
  quiet; t0=$(now); "$zup" bundle DIST --out "$work" >/dev/null; t1=$(now)
  echo $((t1 - t0)) >>"$work/t.bundle"

  rm -rf "$work/cp" "$work/inst"; mkdir "$work/inst"
  quiet; t0=$(now); cp -r "$corpus" "$work/cp"; t1=$(now)
  echo $((t1 - t0)) >>"$work/t.cp"
  rm -rf "$work/cp"
  quiet; t0=$(now); "$zup" -C "$work/inst" install "$work/DIST.CDE" --keep >/dev/null; t1=$(now)
  echo $((t1 - t0)) >>"$work/t.install"
  rm -rf "$work/inst"

  quiet; t0=$(now); cat ./*.IDX ./*.ZUP >/dev/null; t1=$(now)
  echo $((t1 - t0)) >>"$work/t.cat2"
  quiet; t0=$(now); "$zup" html --out "$work" >/dev/null; t1=$(now)
  echo $((t1 - t0)) >>"$work/t.html"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
ms() { awk -v a="$1" 'BEGIN {printf "%.1f ms", a / 1e6}'; }
cat_ns=$(median <"$work/t.cat"); bundle_ns=$(median <"$work/t.bundle")
cp_ns=$(median <"$work/t.cp"); install_ns=$(median <"$work/t.install")
cat2_ns=$(median <"$work/t.cat2"); html_ns=$(median <"$work/t.html")
echo "corpus: $(du -sh "$corpus" | cut -f1) in 20 packets of 5000 snippets; $runs interleaved runs, medians"
echo "zup bundle  $(ms "$bundle_ns")  vs cat packets+indexes > file $(ms "$cat_ns"):  $(ratio "$bundle_ns" "$cat_ns") x (goal 1.2)"
echo "zup install $(ms "$install_ns")  vs cp -r of the corpus $(ms "$cp_ns"):  $(ratio "$install_ns" "$cp_ns") x (goal 1.2)"
echo "zup html    $(ms "$html_ns")  vs cat indexes+packets $(ms "$cat2_ns"):  $(ratio "$html_ns" "$cat2_ns") x (goal 3)"
