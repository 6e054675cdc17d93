# bash completion for lantern
_lantern() {
    local cur prev command i
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    command=
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            render|play|check|sheet|preview|publish|export|new|lsp) command=${COMP_WORDS[i]}; break ;;
        esac
    done
    case $prev in
        --book|--screens|--bundle) COMPREPLY=($(compgen -d -- "$cur")); return ;;
        -o|--output|--screen|--trace|--wav|--gif|--keys-file|--printer) COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --keys|--title|--key-wait) return ;;
        --graphics) COMPREPLY=($(compgen -W "kitty iterm sixel text braille" -- "$cur")); return ;;
        --sound) COMPREPLY=($(compgen -W "bell card off" -- "$cur")); return ;;
    esac
    local options
    case $command in
        "") options="--help --version --book --printer --where --terminal --graphics --sound" ;;
        render) options="--help --output -o --aspect" ;;
        play) options="--help --book --keys --keys-file --screens --screen --trace --wav --gif --key-wait --printer" ;;
        check) options="--help --book --fix" ;;
        sheet) options="--help --book --output -o" ;;
        preview) options="--help" ;;
        lsp) options="--help" ;;
        publish) options="--help --book --output -o --bundle --title --force" ;;
        export) options="--help --book --output -o" ;;
        new) options="--help --title" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "render play check sheet preview publish export new lsp" -- "$cur") $(compgen -d -- "$cur"))
    elif [[ $command == render || $command == preview || $command == check ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
    else
        COMPREPLY=($(compgen -d -- "$cur"))
    fi
}
complete -F _lantern lantern
