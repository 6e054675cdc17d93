#!/bin/bash
# Sixel in a real terminal: xterm as a VT340 under Xvfb, where `lantern --terminal` finds
# sixel by asking the terminal. The picture xterm shows (its window's screenshot) is `lantern
# play`'s screen scaled, pixel for pixel, on the first page and after Down (which sends only
# the cells that changed); Esc ends with 0.
# Called as: xterm_sixel.sh LANTERN_BINARY SOURCE_DIR
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24 -noreset" bash "$0" "$@"
fi
LANTERN=$(realpath "$1")
MATCHES="$2/tests/terminal/screenshot_matches.py"
WORK=$(mktemp -d)
trap 'kill "${XTERM_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$WORK/stderr" >&2 2>/dev/null || true; exit 1; }
cp -r "$2/book" "$WORK/book"
# Colours of the terminal's own that no page uses, so the picture stands out from them.
BACKGROUND='#123456' FOREGROUND='#fedcba'

xterm -ti vt340 -fn fixed -geometry 80x24+0+0 -bg "$BACKGROUND" -fg "$FOREGROUND" -title lantern-sixel \
    -e sh -c "cd '$WORK' && env -u TMUX -u LANTERN_GRAPHICS TERM=xterm '$LANTERN' book --terminal 2>stderr; echo \$? >exit" &
XTERM_PID=$!
WINDOW_ID=
for _ in $(seq 100); do
    WINDOW_ID=$(xdotool search --name '^lantern-sixel$' 2>/dev/null | head -1 || true)
    [ -n "$WINDOW_ID" ] && break
    sleep 0.1
done
[ -n "$WINDOW_ID" ] || fail "no xterm window"
# No window manager: the keys go where the pointer is.
xdotool mousemove --window "$WINDOW_ID" 100 100
xdotool windowfocus --sync "$WINDOW_ID" 2>/dev/null || true

# Compares the window with `play`'s screen after keys $1 (the picture may still be on its way).
compare_with_play() {
    (cd "$WORK" && "$LANTERN" play book --keys "$1" --screen play.png >/dev/null 2>&1) || true
    convert "$WORK/play.png" -depth 8 "$WORK/play.ppm"
    for _ in $(seq 30); do
        import -window "$WINDOW_ID" -depth 8 "$WORK/shot.ppm"
        python3 "$MATCHES" "$WORK/shot.ppm" "$WORK/play.ppm" "$BACKGROUND" "$FOREGROUND" >"$WORK/match" 2>&1 && return 0
        sleep 0.2
    done
    fail "after \"$1\" xterm does not show play's screen: $(cat "$WORK/match")"
}

compare_with_play ""
xdotool key Down
compare_with_play "Down"
xdotool key Escape
for _ in $(seq 50); do
    [ -s "$WORK/exit" ] && break
    sleep 0.1
done
[ "$(cat "$WORK/exit" 2>/dev/null)" = 0 ] || fail "Esc did not end with 0"
echo ok
