# Shared by the window tests (sourced, not run): a tiny book, the window under Xvfb, its
# picture scaled back to 640x200, and the same keys played headless for comparison.
# Each test script is called as: script.sh LANTERN_BINARY SOURCE_DIR, and runs itself under
# its own Xvfb, whose number is picked at random (several test runs may share the machine),
# started with -noreset: a server that resets as its last client leaves refuses the next one.

set -euo pipefail
LANTERN=$1
WORK=$(mktemp -d)
trap 'kill "${LANTERN_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Pages "0" ... "72" with a box that moves along with the page number, "help" and "goto".
make_book() {
    local book=$1 n
    mkdir -p "$book"
    for n in $(seq 0 72); do
        printf 'mainrect\rrectangle\r%d\r20\r%d\r%d\rcircle\r320\r100\r%d\r' \
            $((10 + n * 7)) $((60 + n * 7)) $((40 + n)) $((5 + n)) >"$book/$n"
    done
    printf 'mainrect\rcircle\r320\r90\r60\r' >"$book/help"
    printf 'mainrect\rline\r0\r0\r639\r199\r' >"$book/goto"
}

# Starts `lantern` in folder $1 (more environment in LANTERN_ENV, arguments in
# LANTERN_ARGS, window title in WINDOW_TITLE) and waits for its window.
start_window() {
    local _ title=${WINDOW_TITLE:-Lantern}
    for _ in $(seq 100); do  # xvfb-run may return before its server takes clients
        xdotool getdisplaygeometry >/dev/null 2>&1 && break
        sleep 0.1
    done
    (cd "$1" && exec env ${LANTERN_ENV:-} "$LANTERN" ${LANTERN_ARGS:-} >"$WORK/stdout" 2>"$WORK/stderr") &
    LANTERN_PID=$!
    WINDOW_ID=
    for _ in $(seq 100); do
        WINDOW_ID=$(xdotool search --name "^$title\$" 2>/dev/null | head -1 || true)
        [ -n "$WINDOW_ID" ] && break
        sleep 0.1
    done
    [ -n "$WINDOW_ID" ] || fail "no window appeared; stderr: $(grep -v ALSA "$WORK/stderr" | head -c 500)"
    xdotool windowfocus --sync "$WINDOW_ID" 2>/dev/null || true
    sleep 0.5
}

# Types xdotool key names one by one, giving the program time to draw after each.
press() {
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.3
    done
}

# The window's picture, scaled back to 640x200 with lit pixels white: $1 output, $2
# "colour" keeps the colour instead.
window_picture() {
    import -window "$WINDOW_ID" "$WORK/raw.png"
    if [ "${2:-}" = colour ]; then
        convert "$WORK/raw.png" -filter point -resize '640x200!' "$1"
    else
        convert "$WORK/raw.png" -filter point -resize '640x200!' -colorspace gray -threshold 25% "$1"
    fi
}

# `lantern play` with the same keys in a copy of the book; its last screen lit-white in $2.
play_picture() {
    local keys=$1 out=$2 copy="$WORK/play-book"
    rm -rf "$copy"
    cp -r "$WORK/book" "$copy"
    (cd "$copy" && "$LANTERN" play --keys "$keys" --screen "$WORK/play.png" >/dev/null 2>&1) || true
    [ -f "$WORK/play.png" ] || fail "lantern play wrote no screen for: $keys"
    convert "$WORK/play.png" -colorspace gray -threshold 25% "$out"
}

# Fails unless two 640x200 pictures differ in at most $3 pixels (default 16: the text cursor).
same_picture() {
    local differing
    differing=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
    differing=${differing%% *}
    [ "${differing%.*}" -le "${3:-16}" ] || fail "$1 and $2 differ in $differing pixels"
}

# Waits for the program to end and checks its exit code ($1).
expect_exit() {
    local code=0
    wait "$LANTERN_PID" || code=$?
    LANTERN_PID=
    [ "$code" -eq "$1" ] || fail "exit code $code, wanted $1 (stderr: $(head -c 500 "$WORK/stderr"))"
}
