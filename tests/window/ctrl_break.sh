#!/bin/bash
# Ctrl+Break (Ctrl+Pause) in the window: "^C" on stdout, exit 255, no bookmark written.
source "$(dirname "$0")/window_helpers.bash"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1600x1200x24 -noreset" bash "$0" "$@"; fi

make_book "$WORK/book"
start_window "$WORK/book"
xdotool key --clearmodifiers ctrl+Pause
expect_exit 255
[ "$(cat "$WORK/stdout")" = "^C" ] || fail "stdout is '$(cat "$WORK/stdout")', wanted ^C"
[ ! -e "$WORK/book/resume" ] || fail "a bookmark was written"
echo "ok"
