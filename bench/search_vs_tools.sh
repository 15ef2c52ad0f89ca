#!/usr/bin/env bash
# Times `zup search` against ripgrep, grep and cat doing the nearest
# equivalent work, on two corpora of different character (digits and fill
# bytes; BASIC statements, English words and lines of the sample sources) at
# two sizes (20 and 200 packets of 5,000 snippets: about 250 MB and 2.5 GB),
# for a word that no snippet holds and for one that most do. Runs are
# interleaved (zup, tool, zup, tool, ...) so that both meet the same machine
# state, and each figure is the median of its runs; the files are read once
# first so that all runs find them in the page cache. Last come the 200-packet
# figures over the 20-packet ones (linear cost: at most 11).
#   bench/search_vs_tools.sh [BUILD_DIR [RUNS [FOLDER]]]
# FOLDER keeps the corpora (default: a new temporary folder, removed at the
# end); one that already holds them is used as it is. SIZES="20",
# CORPORA="prose" or WORDS="PRINT" narrow the run; ONLY_TEXT=1 leaves out the
# subject search, check and totals; FORMS="table raw json" times the text
# search in those output forms too (default: the table, as a pipe gets it).
# PIN="8-9" runs the --jobs 1 search and grep on those cores (taskset), away
# from other work on the machine.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-7}
sizes=${SIZES:-20 200}
corpora=${CORPORA:-digits prose}
words=${WORDS:-RAREWORD PRINT}
forms=${FORMS:-table}
only_text=${ONLY_TEXT:-0}
pin=()
[ -n "${PIN:-}" ] && pin=(taskset -c "$PIN")
zup="$build/cli/zup"
src=$(cd "$(dirname "$0")/../samples/src" && pwd)
tools=()
for tool in rg grep cat; do
  if command -v "$tool" >/dev/null; then tools+=("$tool"); else
    echo "skipped: $tool is not installed (see scripts/apt-packages.txt)" >&2
  fi
done
has() { [[ " ${tools[*]} " == *" $1 "* ]]; }
[ -x "$zup" ] || { echo "missing: $zup (build first)" >&2; exit 1; }
if [ -n "${3:-}" ]; then
  base=$3
  mkdir -p "$base"
else
  base=$(mktemp -d)
  trap 'rm -rf "$base"' EXIT
fi

make_corpus() {  # KIND PACKETS FOLDER
  [ -f "$3/BENCH$(($2 - 1)).IDX" ] && [ ! -f "$3/BENCH$2.IDX" ] && return
  rm -rf "$3"
  if [ "$1" = prose ]; then
    "$build/bench/zup_make_corpus" --sources "$src" "$3" "$2" 5000 0 40 60
  else
    "$build/bench/zup_make_corpus" "$3" "$2" 5000 0 40 60
  fi
}

once() {  # microseconds of one run, output thrown away
  local t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  local t1=$EPOCHREALTIME
  echo $((${t1/./} - ${t0/./}))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

declare -A med
# measure KEY -- CMD... ; KEY -- CMD... ; ... : one run of each in turn, RUNS times.
measure() {
  local keys=() cmds=() cur=() k
  while [ $# -gt 0 ]; do
    k=$1; shift 2; cur=()
    while [ $# -gt 0 ] && [ "$1" != ";" ]; do cur+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    keys+=("$k"); cmds+=("$(printf '%q ' "${cur[@]}")")
  done
  declare -A times
  for _ in $(seq "$runs"); do
    for i in "${!keys[@]}"; do
      times[${keys[$i]}]+="$(eval once "${cmds[$i]}") "
    done
  done
  for k in "${keys[@]}"; do med[$k]=$(printf '%s\n' ${times[$k]} | median); done
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }
ms() { awk -v a="$1" 'BEGIN { printf "%.1f", a / 1000 }'; }
row() {  # LABEL ZUP_KEY TOOL_KEY GOAL
  local r
  if [ -z "${med[$3]:-}" ]; then printf '%-58s %9s ms\n' "$1" "$(ms "${med[$2]}")"; return; fi
  r=$(ratio "${med[$2]}" "${med[$3]}")
  printf '%-58s %9s ms vs %9s ms  %5s x (goal %s)%s\n' "$1" "$(ms "${med[$2]}")" \
    "$(ms "${med[$3]}")" "$r" "$4" "$(awk -v r="$r" -v g="$4" 'BEGIN { if (g != "-" && r + 0 > g + 0) print "  MISSED" }')"
}

echo "$(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); $runs interleaved runs, medians${PIN:+; --jobs 1 and grep on cores $PIN}"
for kind in $corpora; do
  for n in $sizes; do
    dir="$base/$kind$n"
    make_corpus "$kind" "$n" "$dir"
    cd "$dir"
    files=(./BENCH*.ZUP)
    cat ./* >/dev/null
    echo "== $kind corpus, $n packets x 5000 snippets, $(du -sm --apparent-size . | cut -f1) MB"
    for word in $words; do
      for form in $forms; do
        opt=(); label=$word
        [ "$form" = table ] || { opt=("--$form"); label="$word --$form"; }
        args=(measure zup_all -- "$zup" search --text "$word" --text-match exact "${opt[@]}"
              ";" zup_one -- "${pin[@]}" "$zup" search --text "$word" --text-match exact --jobs 1 "${opt[@]}")
        has rg && args+=(";" rg -- rg -c -F -i "$word" "${files[@]}")
        has grep && args+=(";" grep -- "${pin[@]}" grep -c -F -i "$word" "${files[@]}")
        "${args[@]}"
        row "search --text $label (all cores) / rg -c -F -i" zup_all rg 0.8
        row "search --text $label --jobs 1 / grep -c -F -i" zup_one grep 1.0
        if [ "$form" = table ]; then
          med[$kind$n.$word.all]=${med[zup_all]}
          med[$kind$n.$word.one]=${med[zup_one]}
        fi
        unset 'med[rg]' 'med[grep]'
      done
    done
    if [ "$only_text" = 1 ]; then cd "$base"; continue; fi
    args=(measure zup_subject -- "$zup" search --subject RAREWORD
          ";" zup_check -- "$zup" check "${files[@]}"
          ";" zup_totals -- "$zup" totals)
    has cat && args+=(";" cat_idx -- cat ./BENCH*.IDX ";" cat_all -- cat "${files[@]}" ./BENCH*.IDX)
    "${args[@]}"
    row "search --subject / cat of the indexes" zup_subject cat_idx 3.0
    row "check of every packet / cat of their files" zup_check cat_all 2.0
    row "totals / cat of the indexes" zup_totals cat_idx -
    for k in subject check totals; do med[$kind$n.$k]=${med[zup_$k]}; done
    cd "$base"
  done
  if [[ " $sizes " == *" 20 "* && " $sizes " == *" 200 "* ]]; then
    echo "-- $kind: 200 packets / 20 packets (goal: at most 11)"
    keys=()
    for w in $words; do keys+=("$w.all" "$w.one"); done
    [ "$only_text" = 1 ] || keys+=(subject check totals)
    for k in "${keys[@]}"; do
      printf '   %-16s %9s ms / %9s ms = %5s\n' "$k" "$(ms "${med[${kind}200.$k]}")" \
        "$(ms "${med[${kind}20.$k]}")" "$(ratio "${med[${kind}200.$k]}" "${med[${kind}20.$k]}")"
    done
  fi
done
