#!/bin/bash
# The order form's text screen in the window matches `lantern play`'s; closing the window is
# Ctrl-Break: "^C", exit 255, no bookmark.
source "$(dirname "$0")/window_helpers.bash"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1600x1200x24 -noreset" bash "$0" "$@"; fi

make_book "$WORK/book"
printf '60\r\n' >"$WORK/book/resume"
start_window "$WORK/book"

# RESUME (one right of NEXT) to page 60, then ORDER (three more right), then "y" and a name.
press Right Return Right Right Right Return y J o
window_picture "$WORK/form.png"
play_picture 'Right Enter Right Right Right Enter y "Jo"' "$WORK/pform.png"
same_picture "$WORK/form.png" "$WORK/pform.png"

kill -TERM "$LANTERN_PID"  # the window is told to close, as by its close button
expect_exit 255
grep -qx '\^C' "$WORK/stdout" || fail "stdout lacks ^C: $(cat "$WORK/stdout")"
[ "$(tr -d '\r\n' <"$WORK/book/resume")" = 60 ] || fail "the bookmark was rewritten"
echo "ok"
