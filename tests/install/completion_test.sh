#!/usr/bin/env bash
# The bash and zsh completions of zup offer the commands and options of the
# zup given, the values of --sort, --filter and the match rules, and by
# position the packet names of the folder (also of a -C folder) without
# regard to case, a packet's snippet numbers, names without extension where
# one is asked, nothing for a name to be made, and each name once.
#   completion_test.sh ZUP-PROGRAM SOURCE-ROOT
set -uo pipefail
zup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/sub"
touch "$work/ALGOR.ZUP" "$work/ALGOR.IDX" "$work/mouse.zup" "$work/NOTES.TXT" "$work/sub/SOUND.Zup" \
  "$work/NEW.CDE"
mkdir "$work/DIR.ZUP"
truncate -s 234 "$work/ALGOR.IDX"  # three entries
truncate -s 178 "$work/hits"        # two hits
cd "$work" || exit 1
failures=0

# Each case: the words typed (the last one is being completed) | the offers.
cases=(
  "zup |$(printf '%s ' $("$zup" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z]*\) .*/\1/p'))"
  "zup li|list "
  "zup list --so|--sort "
  "zup list --sort |index subject contributor lines "
  "zup list --filter q|qb qbasic "
  "zup list |ALGOR.ZUP mouse.zup "
  "zup list m|mouse.zup "
  "zup -C sub show |SOUND.Zup "
  "zup show --h|--hits --help "
  "zup install |NEW.CDE "
  "zup show ALGOR.ZUP |1 2 3 "
  "zup delete algor |1 2 3 "
  "zup show --hits hits |1 2 "
  "zup move ALGOR.ZUP 2 |ALGOR mouse "
  "zup bundle |"
  "zup bundle NEWS ALGOR.ZUP |mouse.zup "
  "zup check mouse.zup |ALGOR.ZUP "
  "zup help li|list "
)
if "$zup" search --help >/dev/null 2>&1; then
  cases+=("zup search --subject-match |all any exact ")
fi

bash_offers() {
  # shellcheck source=/dev/null
  source "$root/res/completion/zup.bash"
  read -ra COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_WORDS[0]=$zup
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _zup
  ((${#COMPREPLY[@]} == 0)) || printf "%s " "${COMPREPLY[@]}"
}

for c in "${cases[@]}"; do
  typed=${c%%|*}
  want=${c#*|}
  got=$(bash_offers "$typed")
  if [[ $got != "$want" ]]; then
    echo "bash: '$typed' offers '$got', expected '$want'"
    failures=$((failures + 1))
  fi
done

if command -v zsh >/dev/null; then
  zsh -n "$root/res/completion/_zup" || failures=$((failures + 1))
  for c in "${cases[@]}"; do
    typed=${c%%|*}
    want=${c#*|}
    # compadd and _files are stand-ins that print what would be offered.
    got=$(ZUP="$zup" TYPED="$typed" zsh -f -c '
      typeset -ga offered
      compadd() { if [[ $1 == -a ]]; then offered+=(${(P)2}); else [[ $1 == -- ]] && shift; offered+=("$@"); fi }
      _files() { offered+=("<files>") }
      _message() { }
      _call_program() { shift; "$@" }
      source "'"$root"'/res/completion/_zup" 2>/dev/null
      offered=()
      words=(${=TYPED})
      [[ $TYPED == *" " ]] && words+=("")
      words[1]=$ZUP
      CURRENT=${#words}
      _zup
      print -rn -- "${(j: :)offered} "')
    # zsh matches the typed prefix itself: compare the offers that match.
    prefix=${typed##* }
    filtered=""
    for w in $got; do [[ ${w,,} == "${prefix,,}"* ]] && filtered+="$w "; done
    if [[ $filtered != "$want" ]]; then
      echo "zsh: '$typed' offers '$filtered', expected '$want'"
      failures=$((failures + 1))
    fi
  done
else
  echo "zsh is not installed: its completion is not tried"
fi
exit $((failures > 0))
