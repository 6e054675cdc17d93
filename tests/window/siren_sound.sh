#!/bin/bash
# The siren on the sound card, recorded with SDL's disk audio driver: a square wave that
# falls from about 3000 Hz to about 750 Hz over about 6.75 seconds, then a short burst.
source "$(dirname "$0")/window_helpers.bash"
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1600x1200x24 -noreset" bash "$0" "$@"; fi

make_book "$WORK/book"
LANTERN_ENV="SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$WORK/speaker.raw"
start_window "$WORK/book"
press Right Right Right Right Return  # SOUND, four right of NEXT
sleep 9
press Escape
expect_exit 0

python3 - "$WORK/speaker.raw" <<'PY'
import array, sys
RATE = 44100  # 16-bit mono, as the speaker opens the device
samples = array.array("h", open(sys.argv[1], "rb").read())
sounding = [i for i, s in enumerate(samples) if s != 0]
if not sounding:
    sys.exit("FAIL: the recording is silent")
start = sounding[0]

def frequency(from_s, to_s):
    part = samples[start + int(from_s * RATE):start + int(to_s * RATE)]
    crossings = sum(1 for a, b in zip(part, part[1:]) if (a > 0) != (b > 0))
    return crossings / 2 / (to_s - from_s)

first, last = frequency(0.01, 0.11), frequency(6.60, 6.70)
print(f"sweep from {first:.0f} Hz to {last:.0f} Hz; sound lasts {(sounding[-1] - start) / RATE:.2f} s")
if not 2800 <= first <= 3100:
    sys.exit(f"FAIL: the sweep starts at {first:.0f} Hz, not near 3000")
if not 700 <= last <= 850:
    sys.exit(f"FAIL: the sweep ends at {last:.0f} Hz, not near 750")
length = (sounding[-1] - start) / RATE
if not 6.9 <= length <= 8.0:
    sys.exit(f"FAIL: sweep and burst last {length:.2f} s, not about 6.75 s and a few tenths")
PY
echo "ok"
