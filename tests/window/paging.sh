#!/bin/bash
# The window shows what `lantern play` shows for the same keys: the first page, Enter paging
# forward, the colour dialog changing the displayed colour; Esc ends with 0 and a bookmark.
source "$(dirname "$0")/window_helpers.bash"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1600x1200x24 -noreset" bash "$0" "$@"; fi

make_book "$WORK/book"
start_window "$WORK/book"

window_picture "$WORK/w0.png"
play_picture "" "$WORK/p0.png"
same_picture "$WORK/w0.png" "$WORK/p0.png"

press Return Return
window_picture "$WORK/w2.png"
play_picture "Enter Enter" "$WORK/p2.png"
same_picture "$WORK/w2.png" "$WORK/p2.png"

# COLOR is three items to the left of NEXT; Down in the dialog gives blue (1).
press Left Left Left Return Down
window_picture "$WORK/dialog.png"
play_picture "Enter Enter Left Left Left Enter Down" "$WORK/pdialog.png"
same_picture "$WORK/dialog.png" "$WORK/pdialog.png"
window_picture "$WORK/dialog-colour.png" colour
blue=$(convert "$WORK/dialog-colour.png" -format '%[fx:maxima.b>0.5 && maxima.r<0.1 ? 1 : 0]' info:)
[ "$blue" = 1 ] || fail "lit pixels are not blue after Down in the colour dialog"

press Return Escape
expect_exit 0
[ "$(tr -d '\r\n' <"$WORK/book/resume")" = 2 ] || fail "bookmark holds '$(cat "$WORK/book/resume")', wanted 2"
echo "ok"
