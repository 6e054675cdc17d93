#!/bin/bash
# A book of five pages with a book file of its own, in the window as in `lantern play`:
# Down stays on the last page, the index's own digits; a bad book file opens no window at
# all.
source "$(dirname "$0")/window_helpers.bash"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1600x1200x24 -noreset" bash "$0" "$@"; fi
SOURCE_DIR=$2

cp -r "$SOURCE_DIR/tests/fixtures/five_pages" "$WORK/book"
start_window "$WORK/book"

press Down Down Down Down Down
window_picture "$WORK/last.png"
play_picture "Down Down Down Down Down" "$WORK/plast.png"
same_picture "$WORK/last.png" "$WORK/plast.png"

# GOTO is three items to the right of NEXT; this book's "0" opens page 2.
press Right Right Right Return 0
window_picture "$WORK/index0.png"
play_picture "Down Down Down Down Down Right Right Right Enter 0" "$WORK/pindex0.png"
same_picture "$WORK/index0.png" "$WORK/pindex0.png"

press Escape
expect_exit 0
[ "$(tr -d '\r\n' <"$WORK/book/resume")" = 2 ] || fail "bookmark holds '$(cat "$WORK/book/resume")', wanted 2"

printf 'last_page = 4\ntitel = "x"\n' >"$WORK/book/book.toml"
code=0
(cd "$WORK/book" && "$LANTERN" >"$WORK/stdout" 2>"$WORK/stderr") || code=$?
[ "$code" = 1 ] || fail "a bad book file gave exit code $code, wanted 1"
[ "$(wc -l <"$WORK/stderr")" = 1 ] || fail "a bad book file said more than one line: $(cat "$WORK/stderr")"
grep -q "^./book.toml:2:1: error: unknown key 'titel'" "$WORK/stderr" || fail "stderr: $(cat "$WORK/stderr")"
echo "ok"
