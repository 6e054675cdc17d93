#!/bin/bash
# Without a display `lantern` says so in one line, points to the headless commands, exits 1.
source "$(dirname "$0")/window_helpers.bash"

code=0
(cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$LANTERN" >"$WORK/stdout" 2>"$WORK/stderr") || code=$?
[ "$code" -eq 1 ] || fail "exit code $code, wanted 1"
[ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "stderr is not one line: $(cat "$WORK/stderr")"
grep -q 'display' "$WORK/stderr" || fail "the message does not name the missing display"
grep -q 'lantern play' "$WORK/stderr" && grep -q 'lantern render' "$WORK/stderr" || fail "no pointer to play and render"
[ ! -s "$WORK/stdout" ] || fail "stdout is not empty"
echo "ok"
