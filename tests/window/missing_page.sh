#!/bin/bash
# A book that lacks the next page: the window keeps the classic report on the text screen
# with the line that names the page and its file under it, as `lantern play` pictures it,
# until a key; the exit code is the report's, and stderr says the same line.
source "$(dirname "$0")/window_helpers.bash"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1600x1200x24 -noreset" bash "$0" "$@"; fi

make_book "$WORK/book"
rm "$WORK/book/1"
start_window "$WORK/book"
press Return
sleep 0.5
kill -0 "$LANTERN_PID" 2>/dev/null || fail "the window closed before its reader could read the report"
window_picture "$WORK/w.png"
play_picture "Enter" "$WORK/p.png"
same_picture "$WORK/w.png" "$WORK/p.png"
press space
expect_exit 2
grep -q "^Runtime error 002 at 0000:0000.$" "$WORK/stdout" || fail "stdout: $(cat "$WORK/stdout")"
grep -q "the book has no page 1: there is no file ./1" "$WORK/stderr" || fail "stderr: $(cat "$WORK/stderr")"
echo "ok"
