# bash completion of zup: commands, options, option values, and by position
# the packet names of the folder, a packet's snippet numbers, bundle names and
# packet names without extension. The commands and their options are read
# from zup's own help, so they follow the program that is installed.

# The rows of a help block ("Commands:" or "Options:"): the first word of each
# label, and for option rows every -x / --name form.
_zup_help_words() {
  local help=$1 block=$2 line label
  local in=0
  while IFS= read -r line; do
    if [[ $line == "$block:" ]]; then in=1; continue; fi
    [[ $in == 1 ]] || continue
    [[ -n $line ]] || break
    [[ $line == "  "[!\ ]* ]] || continue
    label=${line#  }
    label=${label%%  *}
    if [[ $block == Commands ]]; then
      printf '%s\n' "${label%% *}"
    else
      local form
      local -a forms
      IFS=',' read -ra forms <<<"$label"
      for form in "${forms[@]}"; do
        form=${form# }
        printf '%s\n' "${form%% *}"
      done
    fi
  done <<<"$help"
}

# The forms of the options that take a value ("--out DIR", "-o, --output FILE").
_zup_value_options() {
  local help=$1 line label form in=0
  local -a forms
  while IFS= read -r line; do
    if [[ $line == "Options:" ]]; then in=1; continue; fi
    [[ $in == 1 ]] || continue
    [[ -n $line ]] || break
    [[ $line == "  "[!\ ]* ]] || continue
    label=${line#  }
    label=${label%%  *}
    [[ $label == *" "[A-Z]* ]] || continue
    IFS=',' read -ra forms <<<"$label"
    for form in "${forms[@]}"; do
      form=${form# }
      printf '%s\n' "${form%% *}"
    done
  done <<<"$help"
}

# 1 to the number of records of FILE (RECORD bytes each), for NUMBER slots.
_zup_numbers_of() {
  local file=$1 record=$2 cur=$3 size n
  [[ -f $file ]] || return
  size=$(stat -c %s -- "$file" 2>/dev/null) || return
  n=$((size / record))
  ((n > 0)) || return
  compgen -W "$(seq 1 "$n")" -- "$cur"
}

# The index of packet PACKET (a name or path, with or without extension)
# seen from DIR, found without regard to case.
_zup_index_of() {
  local dir=$1 packet=$2 folder base path
  [[ $packet == /* ]] || packet=$dir/$packet
  folder=${packet%/*}
  base=${packet##*/}
  [[ ${base,,} == *.zup ]] && base=${base:0:${#base}-4}
  for path in "$folder"/*; do
    [[ -f $path && ${path##*/} == *.* ]] || continue
    local name=${path##*/}
    [[ ${name,,} == "${base,,}.idx" ]] && { printf '%s\n' "$path"; return; }
  done
}

# Names in DIR whose extension is EXT, matched without regard to case.
_zup_names_with() {
  local dir=$1 ext=$2 cur=$3 path name
  for path in "$dir"/*; do
    [[ -f $path ]] || continue
    name=${path##*/}
    [[ ${name,,} == *."$ext" ]] || continue
    [[ ${name,,} == "${cur,,}"* ]] && printf '%s\n' "$name"
  done
}

# The packet names of DIR without their extension, for a name asked so.
_zup_bare_names() {
  local name
  while IFS= read -r name; do
    printf '%s\n' "${name%.*}"
  done < <(_zup_names_with "$1" zup "$2")
}

_zup() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local zup=${COMP_WORDS[0]} cmd= dir=. i w
  for ((i = 1; i < COMP_CWORD; i++)); do
    w=${COMP_WORDS[i]}
    case $w in
      -C)
        ((i++))
        w=${COMP_WORDS[i]}
        w=${w/#\~/$HOME}
        if [[ $w == /* ]]; then dir=$w; else dir=$dir/$w; fi
        ;;
      -*) ;;
      *) [[ -z $cmd ]] && cmd=$w ;;
    esac
  done
  COMPREPLY=()

  case $prev in
    -C | --out | --to)
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      return
      ;;
    --sort)
      mapfile -t COMPREPLY < <(compgen -W 'index subject contributor lines' -- "$cur")
      return
      ;;
    --filter)
      mapfile -t COMPREPLY < <(compgen -W 'qb qbasic pb' -- "$cur")
      return
      ;;
    --*-match)
      mapfile -t COMPREPLY < <(compgen -W 'all any exact' -- "$cur")
      return
      ;;
    -o | --output | --hits)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
      ;;
    --in)
      mapfile -t COMPREPLY < <(_zup_names_with "$dir" zup "$cur")
      return
      ;;
    --extract-name | --subject | --author | --origin | --date | --code | --text)
      return
      ;;
  esac

  if [[ -z $cmd ]]; then
    if [[ $cur == -* ]]; then
      mapfile -t COMPREPLY < <(compgen -W '-C --help --version' -- "$cur")
    else
      local commands
      commands=$(_zup_help_words "$("$zup" --help 2>/dev/null)" Commands)
      mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
    fi
    return
  fi
  if [[ $cur == -* ]]; then
    local options
    options=$(_zup_help_words "$("$zup" "$cmd" --help 2>/dev/null)" Options)
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    return
  fi
  # The arguments before the one being completed, options and their values
  # left out; --hits FILE is kept apart.
  local help value_options hits= seen_cmd=0 skip=0
  help=$("$zup" "$cmd" --help 2>/dev/null)
  value_options=" $(_zup_value_options "$help" | tr '\n' ' ') -C "
  local -a args=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    w=${COMP_WORDS[i]}
    if ((skip)); then
      skip=0
      [[ ${COMP_WORDS[i - 1]} == --hits ]] && hits=$w
      continue
    fi
    case $w in
      --*=*) [[ $w == --hits=* ]] && hits=${w#--hits=} ;;
      -*) [[ $value_options == *" $w "* ]] && skip=1 ;;
      *)
        if ((seen_cmd)); then args+=("$w"); else seen_cmd=1; fi
        ;;
    esac
  done
  local slot=$((${#args[@]} + 1))
  [[ -n $hits ]] && slot=$((slot + 1))  # --hits FILE stands for PACKET

  local -a offers=()
  case $cmd in
    show | postit | delete | edit | move)
      case $slot in
        1) mapfile -t offers < <(_zup_names_with "$dir" zup "$cur") ;;
        2)
          if [[ -n $hits ]]; then
            [[ $hits == /* ]] || hits=$dir/$hits
            mapfile -t offers < <(_zup_numbers_of "$hits" 89 "$cur")
          else
            mapfile -t offers < <(_zup_numbers_of "$(_zup_index_of "$dir" "${args[0]}")" 78 "$cur")
          fi
          ;;
        3) [[ $cmd == move ]] && mapfile -t offers < <(_zup_bare_names "$dir" "$cur") ;;
      esac
      ;;
    list | remove) ((slot == 1)) && [[ -z $hits ]] && mapfile -t offers < <(_zup_names_with "$dir" zup "$cur") ;;
    install) ((slot == 1)) && mapfile -t offers < <(_zup_names_with "$dir" cde "$cur") ;;
    check | html) mapfile -t offers < <(_zup_names_with "$dir" zup "$cur") ;;
    bundle) ((slot > 1)) && mapfile -t offers < <(_zup_names_with "$dir" zup "$cur") ;;
    help)
      ((slot == 1)) && mapfile -t offers < <(compgen -W "$(_zup_help_words "$("$zup" --help 2>/dev/null)" Commands)" -- "$cur")
      ;;
    add)
      case $slot in
        1) mapfile -t offers < <(_zup_names_with "$dir" zup "$cur") ;;
        2) mapfile -t offers < <(compgen -f -- "$cur") ;;
      esac
      ;;
    *) mapfile -t offers < <(_zup_names_with "$dir" zup "$cur"; compgen -f -- "$cur") ;;
  esac
  # A path being typed is completed as a path, but where a number goes.
  if [[ $cur == */* ]] && ! [[ $cur =~ ^[0-9]*$ ]]; then
    mapfile -t offers < <(compgen -f -- "$cur")
  fi
  # Each name once, and not again when it is named already.
  local o a dup
  for o in "${offers[@]}"; do
    dup=0
    for a in "${args[@]}" "${COMPREPLY[@]}"; do [[ ${a,,} == "${o,,}" ]] && dup=1; done
    ((dup)) || COMPREPLY+=("$o")
  done
}

complete -F _zup zup
