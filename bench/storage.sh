#!/usr/bin/env bash
# What the lock and the journals cost: a build against an earlier one (a
# build of the main branch before them), run interleaved (base, new, base,
# new, ...) so that the page cache and the machine's other work treat both
# alike. Each figure is a median; the ratio is the new build's over the
# base's.
#  - zup add into a packet of 5,000 snippets, on the disk (TMPDIR or /tmp)
#    where the syncs of both builds weigh as they would for a user;
#  - 30 adds started at once into such a packet, against 30 x one add;
#  - the readers on the corpus of bench/readers.sh (20 packets of 5,000
#    snippets), in a memory file system.
#   bench/storage.sh NEW_BUILD_DIR BASE_BUILD_DIR [RUNS]
set -euo pipefail
new=$(cd "$1" && pwd)/cli/zup
base=$(cd "$2" && pwd)/cli/zup
runs=${3:-11}
maker=$(cd "$1" && pwd)/bench/zup_make_corpus
disk=$(mktemp -d "${TMPDIR:-/tmp}/zup-storage.XXXXXX")
shm=$(mktemp -d "$( [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/zup-storage.XXXXXX")
trap 'rm -rf "$disk" "$shm"' EXIT

echo "Writing the corpora ..."
"$maker" "$shm/c" 20 5000 48 12 200 5000 >/dev/null
"$maker" "$disk/one" 1 5000 0 12 200 >/dev/null
for side in new base; do
  mkdir -p "$disk/$side"
  cp "$disk/one/BENCH0.ZUP" "$disk/one/BENCH0.IDX" "$disk/$side/"
done
printf 'PRINT "added"\r\nEND\r\n' >"$disk/SRC.BAS"

us() {  # microseconds of one run of the command, output thrown away
  local t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  local t1=$EPOCHREALTIME
  echo $(((${t1/./} - ${t0/./})))
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
report() {  # LABEL NEW_US BASE_US TARGET
  awk -v l="$1" -v n="$2" -v b="$3" -v g="$4" 'BEGIN {
    r = n / b
    printf "%-46s %8.2f ms vs %8.2f ms  ratio %5.3f  (target %s) %s\n", l, n / 1000, b / 1000, r,
           g, (g == "-" || r <= g + 0) ? "" : "MISSED"
  }'
}

# compare LABEL TARGET ARGS...: the same zup command by both builds.
compare() {
  local label=$1 target=$2
  shift 2
  "$base" "$@" >/dev/null 2>&1 || true
  "$new" "$@" >/dev/null 2>&1 || true
  local bt=() nt=()
  for _ in $(seq "$runs"); do
    bt+=("$(us "$base" "$@")")
    nt+=("$(us "$new" "$@")")
  done
  report "$label" "$(printf '%s\n' "${nt[@]}" | median)" "$(printf '%s\n' "${bt[@]}" | median)" \
    "$target"
}

add() {  # ZUP SIDE: one add into the side's packet of 5,000 snippets
  "$1" -C "$disk/$2" add BENCH0 "$disk/SRC.BAS" --extract-name A.BAS --subject Added \
    --author Bench
}
bt=() nt=()
for _ in $(seq "$runs"); do
  bt+=("$(us add "$base" base)")
  nt+=("$(us add "$new" new)")
done
one_new=$(printf '%s\n' "${nt[@]}" | median)
report "zup add into 5,000 snippets (disk)" "$one_new" "$(printf '%s\n' "${bt[@]}" | median)" 1.10

# 30 adds at once; the base build's are timed too, though they break its packet.
thirty() {  # ZUP SIDE
  local pids=()
  for i in $(seq 30); do
    "$1" -C "$disk/$2" add BENCH0 "$disk/SRC.BAS" --extract-name A.BAS --subject "Added $i" \
      --author Bench >/dev/null 2>&1 &
    pids+=($!)
  done
  wait "${pids[@]}" || true
}
bt=() nt=()
for _ in $(seq 5); do
  for side in new base; do cp "$disk/one/BENCH0.ZUP" "$disk/one/BENCH0.IDX" "$disk/$side/"; done
  bt+=("$(us thirty "$base" base)")
  nt+=("$(us thirty "$new" new)")
done
thirty_new=$(printf '%s\n' "${nt[@]}" | median)
report "30 adds at once / 30 x one add (new build)" "$thirty_new" $((30 * one_new)) 1.00
report "30 adds at once, new / base build" "$thirty_new" "$(printf '%s\n' "${bt[@]}" | median)" -
"$new" -C "$disk/new" check BENCH0.ZUP >/dev/null && echo "the new build's packet is whole after them"

cd "$shm/c"
compare "zup folder" 1.05 folder
compare "zup totals" 1.05 totals
compare "zup list --raw (Extras)" 1.05 list BENCH0.ZUP --raw
compare "zup show 1" 1.05 show BENCH0.ZUP 1
compare "zup check (20 packets)" 1.05 check $(ls BENCH*.ZUP)
compare "zup search --text (20 packets)" 1.05 search --text "NEEDLE"
compare "zup html" 1.05 html --out "$shm"
