# bash completion for lantern
_lantern() {
    local cur prev command i
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    command=
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            render|play|check|sheet|preview|publish) command=${COMP_WORDS[i]}; break ;;
        esac
    done
    case $prev in
        --book|--screens|--bundle) COMPREPLY=($(compgen -d -- "$cur")); return ;;
        -o|--output|--screen|--trace|--wav|--keys-file|--printer) COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --keys|--title) return ;;
    esac
    local options
    case $command in
        "") options="--help --version --book --printer --where" ;;
        render) options="--help --output -o --aspect" ;;
        play) options="--help --book --keys --keys-file --screens --screen --trace --wav --printer" ;;
        check) options="--help --book --fix" ;;
        sheet) options="--help --book --output -o" ;;
        preview) options="--help" ;;
        publish) options="--help --book --output -o --bundle --title --force" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "render play check sheet preview publish" -- "$cur") $(compgen -d -- "$cur"))
    elif [[ $command == render || $command == preview || $command == check ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
    else
        COMPREPLY=($(compgen -d -- "$cur"))
    fi
}
complete -F _lantern lantern
