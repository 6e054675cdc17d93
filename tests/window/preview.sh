#!/bin/bash
# `lantern preview` shows a page as the reader sees it, draws it again when the file is
# saved, turns to the neighbouring page with Right, and closes with Esc.
source "$(dirname "$0")/window_helpers.bash"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1600x1200x24 -noreset" bash "$0" "$@"; fi

make_book "$WORK/book"
WINDOW_TITLE="lantern preview: .*" LANTERN_ARGS="preview 0" start_window "$WORK/book"

window_picture "$WORK/w0.png"
play_picture "" "$WORK/p0.png"
same_picture "$WORK/w0.png" "$WORK/p0.png"

# An author saves the page with a diagonal added; the window follows within a second.
printf 'line\r0\r0\r639\r186\r' >>"$WORK/book/0"
sleep 1
window_picture "$WORK/saved.png"
play_picture "" "$WORK/psaved.png"
same_picture "$WORK/saved.png" "$WORK/psaved.png"

press Right
window_picture "$WORK/w1.png"
play_picture "Enter" "$WORK/p1.png"
same_picture "$WORK/w1.png" "$WORK/p1.png"

press Escape
expect_exit 0
echo "ok"
