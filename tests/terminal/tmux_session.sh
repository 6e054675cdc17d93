#!/bin/bash
# The terminal edition in a real terminal (tmux, 80x24, no display): the bundled book's
# words readable in text mode, paging on, Esc ending with the bookmark; the whole book read
# to its end; the order form printed as `play` prints it; a resize re-laying the screen;
# Ctrl+Z giving the terminal back until `fg` draws it again; Ctrl+C ending as Ctrl-Break;
# and after Esc, Ctrl+C, SIGTERM, SIGHUP, SIGINT and a crash signal, the terminal back in
# its modes (normal screen, cursor shown, cooked mode with echo).
# Called as: tmux_session.sh LANTERN_BINARY SOURCE_DIR
set -euo pipefail
LANTERN=$(realpath "$1")
WORK=$(mktemp -d)
SOCKET="lantern-test-$$"
trap 'tmux -L "$SOCKET" kill-server 2>/dev/null || true; rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; tmux -L "$SOCKET" capture-pane -p -t 0 >&2 2>/dev/null || true; exit 1; }
cp -r "$2/book" "$WORK/book"

# Starts lantern in a fresh pane; after it the shell reports its exit code and modes.
start() {
    tmux -L "$SOCKET" kill-server 2>/dev/null || true
    sleep 0.2  # the old server's socket goes first
    tmux -L "$SOCKET" -f /dev/null new-session -d -x 80 -y 24 \
        "cd '$WORK' && env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color ${START_ENV:-} '$LANTERN' book $*; \
         echo EXIT=\$?; stty -a | tr ' ' '\n' | grep -x -e '-\\?icanon' -e '-\\?echo'; sleep 60"
}
pane() { tmux -L "$SOCKET" capture-pane -p -t 0; }
# Waits until the pane shows $1.
wait_for() {  # TEXT [TENTHS of a second, default 100]
    local _
    for _ in $(seq "${2:-100}"); do
        pane | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "the pane never showed \"$1\""
}
keys() { tmux -L "$SOCKET" send-keys -t 0 "$@"; }
# After the program ended with code $1: its modes are the shell's again.
check_restored() {  # EXIT_CODE [TENTHS to wait for it]
    wait_for "EXIT=$1" "${2:-100}"
    for _ in $(seq 50); do  # and the modes printed after it
        pane | grep -qx -e echo -e -echo && break
        sleep 0.1
    done
    [ "$(tmux -L "$SOCKET" display-message -p -t 0 '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
    [ "$(tmux -L "$SOCKET" display-message -p -t 0 '#{cursor_flag}')" = 1 ] || fail "the cursor stays hidden"
    pane | grep -qx icanon || fail "the terminal stays in raw mode"
    pane | grep -qx echo || fail "echo stays off"
}

# Text mode at 80x24: the words of the first pages are there as characters.
start
wait_for "Lantern Guide"
wait_for "HELP"
[ "$(tmux -L "$SOCKET" display-message -p -t 0 '#{alternate_on}')" = 1 ] || fail "not on the alternate screen"
keys Down
wait_for "QUIT"
keys Escape
check_restored 0
[ -s "$WORK/book/resume" ] || fail "Esc kept no bookmark"

# The whole book, Down from page 0 to the last; Esc keeps the last page as the bookmark.
rm -f "$WORK/book/resume"
start
wait_for "HELP"
for _ in $(seq 72); do keys Down; done
wait_for "The end"
keys Escape
check_restored 0
[ "$(tr -d '\r\n' <"$WORK/book/resume")" = 72 ] || fail "the bookmark is not the last page"

# The order form (GOTO, chapter 0, ORDER on its page) printed to a file: the same bytes as
# play prints for the same keys.
rm -f "$WORK/book/resume"
start --printer=printed
wait_for "HELP"
keys Right Right Right Enter
wait_for "Press a digit"
keys 0
wait_for "catalogue"
keys Right Enter
wait_for "printer ready"
keys y
wait_for "your name"
keys J o Enter Enter Enter Enter Enter Enter 3
wait_for "catalogue"  # printed, and back on the page
keys Escape
check_restored 0
rm -f "$WORK/book/resume"
(cd "$WORK" && "$LANTERN" play book --keys 'Right Right Right Enter 0 Right Enter y "Jo" Enter Enter Enter Enter Enter Enter 3 Esc' \
    --printer played >/dev/null) || fail "play could not print the form"
[ -s "$WORK/played" ] || fail "play printed nothing"
cmp -s "$WORK/printed" "$WORK/played" || fail "the terminal printed otherwise than play: $(diff "$WORK/printed" "$WORK/played" | head -5)"

# A resize lays the screen out anew: the status line moves to the new last row.
start
wait_for "Enter choose"
tmux -L "$SOCKET" resize-window -t 0 -x 120 -y 40
for _ in $(seq 50); do
    [ "$(pane | sed -n 40p | grep -c "Enter choose")" = 1 ] && break
    sleep 0.1
done
[ "$(pane | sed -n 40p | grep -c "Enter choose")" = 1 ] || fail "after the resize the status line is not on row 40"
[ "$(pane | grep -c "Enter choose")" = 1 ] || fail "the old status line stays after the resize"
pane | grep -q HELP || fail "the menu bar is gone after the resize"
keys Escape
check_restored 0

# Ctrl+Z in a shell with job control: the terminal is the shell's while the program is
# stopped; `fg` takes it again and draws the page anew.
tmux -L "$SOCKET" kill-server 2>/dev/null || true
sleep 0.2
tmux -L "$SOCKET" -f /dev/null new-session -d -x 80 -y 24 "cd '$WORK' && env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color PS1='$ ' bash --norc -i"
keys "'$LANTERN' book" Enter
wait_for "HELP"
keys C-z
wait_for "Stopped"
[ "$(tmux -L "$SOCKET" display-message -p -t 0 '#{alternate_on}')" = 0 ] || fail "stopped, still on the alternate screen"
[ "$(tmux -L "$SOCKET" display-message -p -t 0 '#{cursor_flag}')" = 1 ] || fail "stopped, the cursor stays hidden"
keys "clear; stty -a | tr ' ' '\n' | grep -x -e '-\?icanon' -e '-\?echo'" Enter
for _ in $(seq 50); do  # the command's output, not the command line
    pane | grep -qx -e icanon -e -icanon && break
    sleep 0.1
done
pane | grep -qx icanon || fail "stopped, the terminal stays in raw mode"
pane | grep -qx echo || fail "stopped, echo stays off"
keys "clear; fg" Enter
wait_for "HELP"
[ "$(tmux -L "$SOCKET" display-message -p -t 0 '#{alternate_on}')" = 1 ] || fail "after fg, not on the alternate screen"
keys Down
wait_for "QUIT"
keys Escape
for _ in $(seq 50); do  # the program ended: the shell has the terminal again
    [ "$(tmux -L "$SOCKET" display-message -p -t 0 '#{alternate_on}')" = 0 ] && break
    sleep 0.1
done
keys "echo EXIT=\$?; stty -a | tr ' ' '\n' | grep -x -e '-\?icanon' -e '-\?echo'" Enter
check_restored 0

# --sound card: the window program takes over (the one that may load the sound library)
# and plays the siren on the sound card, here SDL's file of samples. What the sound library
# says on stderr as it opens (this driver says it is one) is not written over the picture:
# `script` records every byte the terminal gets.
if [ -x "$(dirname "$LANTERN")/lantern-window" ]; then
    printf '#!/bin/bash\nexec script -q -f -e -c "$(printf "%%q " "$@")" "%s/typescript"\n' "$WORK" >"$WORK/recorded"
    chmod +x "$WORK/recorded"
    START_ENV="SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='$WORK/samples' '$WORK/recorded'"
    start --sound=card --graphics=braille
    START_ENV=
    wait_for "Enter choose"
    # The pane's shell, then script, then the program.
    parents=$(tmux -L "$SOCKET" display-message -p -t 0 '#{pane_pid}') found=
    for _ in 1 2 3; do
        parents=$(for parent in $parents; do pgrep -P "$parent" || true; done)
        for pid in $parents; do
            [ "$(readlink "/proc/$pid/exe")" = "$(realpath "$(dirname "$LANTERN")/lantern-window")" ] && found=$pid
        done
    done
    [ -n "$found" ] || fail "--sound card does not run the window program"
    keys Right Right Right Right  # SOUND
    keys Enter
    sleep 1
    keys C-c  # the siren lasts seconds; Ctrl-Break ends it
    # A sanitizer's build takes far longer over the siren's tones on the sound card.
    check_restored 255 400
    [ "$(tr -d '\0' <"$WORK/samples" | wc -c)" -gt 0 ] || fail "the siren left no sound on the sound card"
    ! grep -aq "disk i/o audio" "$WORK/typescript" || fail "the sound library wrote over the picture"
fi

# Ctrl+C is Ctrl-Break: "^C", exit code 255.
rm -f "$WORK/book/resume"
start
wait_for "HELP"
keys C-c
check_restored 255
pane | grep -q '\^C' || fail "Ctrl-Break did not say ^C"
[ ! -e "$WORK/book/resume" ] || fail "Ctrl-Break kept a bookmark"

# Each ending or crash signal gives the terminal back.
for signal in TERM HUP INT SEGV; do
    start --graphics=braille
    wait_for "Enter choose"
    pid=$(pgrep -P "$(tmux -L "$SOCKET" display-message -p -t 0 '#{pane_pid}')" -x lantern || true)
    [ -n "$pid" ] || fail "no program to send SIG$signal"
    kill -"$signal" "$pid"
    case $signal in TERM) code=143 ;; HUP) code=129 ;; INT) code=130 ;; SEGV) code=139 ;; esac
    check_restored "$code"
done
echo ok
