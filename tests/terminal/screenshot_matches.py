#!/usr/bin/env python3
"""Whether a terminal's screenshot shows `lantern play`'s screen scaled: the picture is
found as the pixels in neither of the terminal's own two colours (background and
foreground, which the test chose unlike any the book uses), must be 4:3, and each of its
pixels must be lit exactly where the screen's pixel it scales from (nearest neighbour) is.

    screenshot_matches.py SCREENSHOT.ppm PLAY.ppm BACKGROUND FOREGROUND   (colours as #rrggbb)
"""
import sys


def read_ppm(path):
    with open(path, "rb") as file:
        data = file.read()
    fields, at = [], 0
    while len(fields) < 4:  # P6, width, height, maximum, each after blanks or comments
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    return width, height, [pixels[row * width * 3:(row + 1) * width * 3] for row in range(height)]


def colour(text):
    return bytes.fromhex(text.lstrip("#"))


def main():
    shot_width, shot_height, shot = read_ppm(sys.argv[1])
    play_width, play_height, play = read_ppm(sys.argv[2])
    terminal_colours = {colour(sys.argv[3]), colour(sys.argv[4])}
    xs, ys = [], []
    for y in range(shot_height):
        row = shot[y]
        for x in range(shot_width):
            if row[x * 3:x * 3 + 3] not in terminal_colours:
                xs.append(x)
                ys.append(y)
    if not xs:
        sys.exit("no picture in the screenshot")
    left, top, right, bottom = min(xs), min(ys), max(xs) + 1, max(ys) + 1
    width, height = right - left, bottom - top
    print(f"picture {width}x{height} at ({left}, {top})")
    if height != width * 3 // 4:
        sys.exit(f"the picture is {width}x{height}, not 4:3")
    black = b"\0\0\0"
    wrong = 0
    for y in range(height):
        source = play[y * play_height // height]
        row = shot[top + y]
        for x in range(width):
            sx = x * play_width // width
            wrong += (row[(left + x) * 3:(left + x) * 3 + 3] != black) != (source[sx * 3:sx * 3 + 3] != black)
    if wrong:
        sys.exit(f"{wrong} of {width * height} pixels differ from the screen scaled")


main()
