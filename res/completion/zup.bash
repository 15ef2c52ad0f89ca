# bash completion of zup: commands, options, option values and the packet
# names of the folder. The commands and their options are read from zup's own
# help, so they follow the program that is installed.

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
  if [[ $cur == */* ]]; then
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    return
  fi
  case $cmd in
    install) mapfile -t COMPREPLY < <(_zup_names_with "$dir" cde "$cur") ;;
    add) mapfile -t COMPREPLY < <(_zup_names_with "$dir" zup "$cur"; compgen -f -- "$cur") ;;
    *) mapfile -t COMPREPLY < <(_zup_names_with "$dir" zup "$cur") ;;
  esac
}

complete -F _zup zup
