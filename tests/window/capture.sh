#!/bin/bash
# The capture keys: Ctrl+F5 writes the screen as two PNGs into the pictures folder, the
# 640x200 one equal to `lantern play --screen` for the same keys; Ctrl+Alt+F5 twice writes a
# GIF whose frames are the screens shown meanwhile. Neither key reaches the book.
source "$(dirname "$0")/window_helpers.bash"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1600x1200x24 -noreset" bash "$0" "$@"; fi

make_book "$WORK/book"
PICTURES="$WORK/pictures"
LANTERN_ENV="XDG_PICTURES_DIR=$PICTURES" start_window "$WORK/book"
shots="$PICTURES/lantern"

press ctrl+F5
[ -f "$shots/book-0001.png" ] && [ -f "$shots/book-0001-4x3.png" ] || fail "no screenshot: $(ls -R "$PICTURES" 2>&1)"
[ "$(identify -format '%wx%h' "$shots/book-0001.png")" = 640x200 ] || fail "the screenshot is not 640x200"
[ "$(identify -format '%wx%h' "$shots/book-0001-4x3.png")" = 3200x2400 ] || fail "the 4:3 copy is not 3200x2400"
xdotool getwindowname "$WINDOW_ID" | grep -q "saved book-0001.png" || fail "the title does not say what was saved"
play_picture "" "$WORK/p0.png"
convert "$shots/book-0001.png" -colorspace gray -threshold 25% "$WORK/s0.png"
same_picture "$WORK/s0.png" "$WORK/p0.png" 0

# A recording of one page turn; a second screenshot numbers on. X servers keep Ctrl+Alt+F5
# to switch consoles unless told otherwise, which is why Ctrl+Shift+F5 does the same.
start_key=ctrl+shift+F5
if command -v setxkbmap >/dev/null; then setxkbmap -option srvrkeys:none && start_key=ctrl+alt+F5; fi
press "$start_key" Return
sleep 0.5
press ctrl+shift+F5 ctrl+F5
[ -f "$shots/book-0002.gif" ] || fail "no recording: $(ls "$shots")"
[ -f "$shots/book-0003.png" ] || fail "the next screenshot is not numbered 3: $(ls "$shots")"
convert "$shots/book-0002.gif" -coalesce -colorspace gray -threshold 25% "$WORK/frame-%d.png"
[ -f "$WORK/frame-0.png" ] || fail "the GIF has no frames"
last=$(ls "$WORK"/frame-*.png | sort -t- -k2 -n | tail -1)
same_picture "$WORK/frame-0.png" "$WORK/p0.png"
play_picture "Enter" "$WORK/p1.png"
same_picture "$last" "$WORK/p1.png"

# The keys reached nobody: one Enter was typed, so Esc keeps page 1 as the bookmark.
press Escape
expect_exit 0
[ "$(tr -d '\r\n' <"$WORK/book/resume")" = 1 ] || fail "bookmark holds '$(cat "$WORK/book/resume")', wanted 1"
echo "ok"
