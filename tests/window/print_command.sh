#!/bin/bash
# A print command that neither reads the form nor ends (`--printer '|sleep 30'`): the window
# keeps drawing while it runs, and closing the window or Ctrl+Break ends the program at
# once ("^C", exit 255), the command and its process group with it.
source "$(dirname "$0")/window_helpers.bash"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1600x1200x24 -noreset" bash "$0" "$@"; fi

make_book "$WORK/book"
# The printer: a command that says where it runs, starts a helper in its group, and sleeps.
cat >"$WORK/slow-printer" <<SCRIPT
#!/bin/sh
sleep 60 &
echo "\$\$ \$!" >"$WORK/printer.pids"
exec sleep 30
SCRIPT
chmod +x "$WORK/slow-printer"
LANTERN_ARGS="--printer |$WORK/slow-printer"

# The order form from page 60, to its end: the whole form goes to the command, which then
# keeps the program waiting for it to end.
print_form() {
    rm -f "$WORK/printer.pids"
    printf '60\r\n' >"$WORK/book/resume"
    start_window "$WORK/book"
    press Right Return Right Right Right Return y J o Return Return Return Return Return Return 3
    local _
    for _ in $(seq 50); do
        [ -s "$WORK/printer.pids" ] && break
        sleep 0.1
    done
    [ -s "$WORK/printer.pids" ] || fail "the print command did not start"
    sleep 1
}

# Ends the program with $1 (a close or Ctrl+Break) and checks that it ends at once and
# takes the print command and its helper with it.
end_with() {
    local started=$SECONDS pids
    "$@"
    expect_exit 255
    [ $((SECONDS - started)) -lt 10 ] || fail "the program took $((SECONDS - started)) s to end after: $*"
    grep -qx '\^C' "$WORK/stdout" || fail "stdout lacks ^C: $(cat "$WORK/stdout")"
    read -r -a pids <"$WORK/printer.pids"
    sleep 0.5
    for pid in "${pids[@]}"; do
        if [ -e "/proc/$pid" ] && ! grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null; then
            fail "the print command's process $pid still runs after: $*"
        fi
    done
}

print_form
# The window still draws: made smaller, it shows the form's text screen ("PRINTING") again.
window_picture "$WORK/printing.png"
xdotool windowsize "$WINDOW_ID" 800 600
sleep 1
window_picture "$WORK/resized.png"
lit=$(convert "$WORK/resized.png" -format '%[fx:int(mean*640*200)]' info:)
[ "$lit" -gt 100 ] || fail "the window was not redrawn while the print command ran ($lit pixels lit)"
same_picture "$WORK/printing.png" "$WORK/resized.png" 100
end_with kill -TERM "$LANTERN_PID"  # the window is told to close, as by its close button

print_form
end_with xdotool key --clearmodifiers ctrl+Pause
echo "ok"
