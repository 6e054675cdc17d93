#!/bin/bash
# `lantern preview` measures: the title names the screen coordinates under the mouse, a
# click copies "x, y" to the clipboard and prints the line that last drew that pixel, and
# G lays a grid over the picture (and G again takes it away) without changing the page.
source "$(dirname "$0")/window_helpers.bash"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1600x1200x24 -noreset" bash "$0" "$@"; fi
command -v xclip >/dev/null || { echo "xclip is not installed: skipped"; exit 0; }

make_book "$WORK/book"
# Line 2 draws across row 100; the circle of line 7 has its left end at (300, 60).
printf 'mainrect\rline\r0\r100\r639\r100\rcircle\r320\r60\r20\r' >"$WORK/book/0"
WINDOW_TITLE="lantern preview: .*" LANTERN_ARGS="preview 0" start_window "$WORK/book"
xdotool windowsize --sync "$WINDOW_ID" 1280 960 2>/dev/null || true
sleep 0.3

# The window is 1280x960: a screen pixel is 2 window pixels wide and 4.8 high.
click_pixel() {
    xdotool mousemove --window "$WINDOW_ID" $(($1 * 2 + 1)) $(($2 * 48 / 10 + 2)) click 1
    sleep 0.5
}

window_picture "$WORK/before.png" colour
cp "$WORK/raw.png" "$WORK/before-raw.png"
click_pixel 200 100
grep -qx '200, 100: 0:2: line' "$WORK/stdout" || fail "the click on the first line printed: $(cat "$WORK/stdout")"
[ "$(xclip -o -selection clipboard)" = "200, 100" ] || fail "the clipboard holds: $(xclip -o -selection clipboard)"
title=$(xdotool getwindowname "$WINDOW_ID")
[ "$title" = "lantern preview: 0  (200, 100)" ] || fail "the title is: $title"

click_pixel 300 60
grep -qx '300, 60: 0:7: circle' "$WORK/stdout" || fail "the click on the circle printed: $(cat "$WORK/stdout")"
click_pixel 320 150
grep -qx '320, 150: drawn by no command of the script' "$WORK/stdout" || fail "a blank pixel printed: $(cat "$WORK/stdout")"

press g
# The grid's lines are one window pixel wide: compared at the window's own size.
window_picture "$WORK/grid.png" colour
changed=$(compare -metric AE "$WORK/before-raw.png" "$WORK/raw.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 1000 ] 2>/dev/null || fail "G showed no grid ($changed pixels changed)"
press g
window_picture "$WORK/after.png" colour
same_picture "$WORK/before-raw.png" "$WORK/raw.png" 0

press Escape
expect_exit 0
echo "ok"
