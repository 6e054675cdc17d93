"""Page scripts for the bundled book, built line by line.

A `Page` collects the lines of one page script exactly as they will stand in the
file. The helpers write the commands the way an author would type them, check the
things that are easy to get wrong by hand (text that overruns its box, an empty line
inside a text block, a "~" inside a text body, lines over 80 characters) and keep the
frame and heading the same on every page.
"""

import functools
import os
import pathlib
import sys

CELL = 9            # a text cell: 8x8 glyph plus one pixel
BODY_X = 14         # left edge of the running text on a page
BODY_COLUMNS = 68   # cells from BODY_X to the right margin
BODY_TOP = 38       # first text row under the heading
LAST_ROW_TOP = 177  # lowest text row that stays clear of the menu bar (row 187)


def columns_of(x1, x2):
    return (x2 - x1) // CELL


# Commands as lists of script lines, so a page can both run them and list them.

def cmd_line(x1, y1, x2, y2):
    return ["line", x1, y1, x2, y2]


def cmd_rectangle(x1, y1, x2, y2):
    return ["rectangle", x1, y1, x2, y2]


def cmd_draw(segments):
    lines = ["draw"]
    for segment in segments:
        lines += list(segment)
    return lines + [""]


def cmd_circle(x, y, r):
    return ["circle", x, y, r]


def cmd_ellipse(x, y, start, end, xr, yr):
    return ["ellipse", x, y, start, end, xr, yr]


def cmd_linestyle(thickness):
    return ["linestyle", thickness]


def cmd_flood(x, y):
    return ["flood", x, y]


def cmd_pattern(number):
    return ["changepattern", number]


def cmd_fatbit(pixels):
    lines = ["fatbit"]
    for x, y, colour in pixels:
        lines += [x, y, colour]
    return lines + [""]


def cmd_delay(ms):
    return ["delay", ms]


def cmd_bigtext(align, size, x, y, text):
    assert text != "KB", "a bigtext text of KB would also run KB"
    return ["bigtext", align, size, x, y, text]


def cmd_kb(x1, y1, x2, y2):
    return ["KB", x1, y1, x2, y2]


def cmd_ky():
    return ["KY"]


def cmd_kc(x1, y1, x2, y2, dx, dy):
    return ["KC", x1, y1, x2, y2, dx, dy]


def cmd_kv(x1, y1, x2, y2, dx, dy):
    return ["KV", x1, y1, x2, y2, dx, dy]


def text_block(x, y, lines, columns=None, allow_empty=False, wrap=False):
    """A "text" command with its body. Each line must fit the box; the body starts
    with a character so the carriage-return rule does not depend on earlier blocks.
    The pages that show what goes wrong otherwise pass allow_empty or wrap."""
    columns = columns or max(len(line) for line in lines)
    assert lines and (lines[0] or allow_empty), "a text block starts with a character"
    for line in lines:
        assert "~" not in line, f"'~' would end the block early: {line!r}"
        assert len(line) <= columns or wrap, f"{line!r} is wider than {columns} columns"
        assert line or allow_empty, "an empty line gives no empty row; use a blank"
    x2 = x + columns * CELL
    bottom = y + len(lines) * CELL - 1
    assert bottom <= 186 or y > 199, f"text at y={y} runs into the menu bar"
    body = list(lines)
    body[-1] = body[-1] + "~"
    return ["text", x, y, x2, bottom] + body


def pixels_from_art(x, y, art, char="#"):
    """(x, y, 1) for every marked character of an ASCII drawing, row by row."""
    return [(x + col, y + row, 1)
            for row, text in enumerate(art)
            for col, ch in enumerate(text) if ch == char]


def enlarged_art(x, y, art, sx=5, sy=2):
    """Lines that draw the ASCII drawing with every pixel as an sx-by-sy block."""
    segments = []
    for row, text in enumerate(art):
        col = 0
        while col < len(text):
            if text[col] != "#":
                col += 1
                continue
            end = col
            while end + 1 < len(text) and text[end + 1] == "#":
                end += 1
            for k in range(sy):
                yy = y + row * sy + k
                segments.append((x + col * sx, yy, x + end * sx + sx - 1, yy))
            col = end + 1
    return cmd_draw(segments)


@functools.cache
def keywords():
    """The page-script keywords, which the build writes from the command table: the file
    $LANTERN_KEYWORDS names, else the default build's."""
    default = pathlib.Path(__file__).resolve().parents[2] / "build/generated/keywords/keywords.txt"
    path = pathlib.Path(os.environ.get("LANTERN_KEYWORDS", default))
    if not path.is_file():
        sys.exit(f"{path}: no keyword list; build first (cmake --build --preset default) "
                 "or name the list with LANTERN_KEYWORDS")
    return frozenset(path.read_text(encoding="ascii").split())


def pack_columns(lines, rows):
    """Cuts a listing into columns of at most `rows` lines, starting a new column at
    a keyword rather than splitting a command, unless the command alone is longer."""
    groups = []
    for line in lines:
        if line in keywords() or not groups:
            groups.append([])
        groups[-1].append(line)
    columns = [[]]
    for group in groups:
        if columns[-1] and len(columns[-1]) + len(group) > rows:
            columns.append([])
        for line in group:
            if len(columns[-1]) == rows:
                columns.append([])
            columns[-1].append(line)
    return columns


class Page:
    def __init__(self, name):
        self.name = str(name)
        self.lines = []

    def put(self, lines):
        for line in lines:
            line = str(line)
            assert len(line) <= 80, f"page {self.name}: line over 80 characters"
            assert "\r" not in line and "\n" not in line
            self.lines.append(line)
        return lines

    def script(self):
        return "".join(line + "\r\n" for line in self.lines)

    # Shorthands for drawing without listing.
    def mainrect(self):
        self.put(["mainrect"])

    def line(self, *a):
        self.put(cmd_line(*a))

    def rect(self, *a):
        self.put(cmd_rectangle(*a))

    def draw(self, segments):
        self.put(cmd_draw(segments))

    def circle(self, *a):
        self.put(cmd_circle(*a))

    def ellipse(self, *a):
        self.put(cmd_ellipse(*a))

    def linestyle(self, t):
        self.put(cmd_linestyle(t))

    def flood(self, x, y):
        self.put(cmd_flood(x, y))

    def pattern(self, n):
        self.put(cmd_pattern(n))

    def fatbit(self, pixels):
        self.put(cmd_fatbit(pixels))

    def delay(self, ms):
        self.put(cmd_delay(ms))

    def bigtext(self, *a):
        self.put(cmd_bigtext(*a))

    def text(self, x, y, lines, columns=None, allow_empty=False):
        self.put(text_block(x, y, lines, columns, allow_empty))
        return y + len(lines) * CELL

    def body(self, lines, y=BODY_TOP):
        """Running text across the page; returns the y below it."""
        return self.text(BODY_X, y, lines, BODY_COLUMNS)

    def small(self, x, y, text, align="-"):
        """8x8 text placed to the pixel, off the cell grid ("bigtext" at size 1)."""
        self.bigtext(align, 1, x, y, text)

    def arrow_down(self, x, y1, y2):
        self.draw([(x, y1, x, y2), (x - 4, y2 - 5, x, y2), (x + 4, y2 - 5, x, y2)])

    def arrow_across(self, x1, x2, y):
        """A level arrow from x1 with its head at x2, either way."""
        back = 6 if x2 > x1 else -6
        self.draw([(x1, y, x2, y), (x2 - back, y - 2, x2, y), (x2 - back, y + 2, x2, y)])

    def listing(self, x, y, script_lines, rows=14, gap=2):
        """Shows script lines in columns of `rows` rows inside a box; an empty script
        line shows as an empty row. A "~" cannot stand inside a text block, so it is
        put in its cell afterwards in the 8x8 font. Returns the right edge of the box."""
        shown = [str(line) if str(line) else " " for line in script_lines]
        rows = min(rows, (176 - y) // CELL)  # the box stays above the menu bar
        chunks = pack_columns(shown, rows)
        left = x + 6
        top = y + 6
        tildes = []
        for chunk in chunks:
            width = max(len(line) for line in chunk)
            for row, line in enumerate(chunk):
                tildes += [(left + col * CELL, top + row * CELL)
                           for col, ch in enumerate(line) if ch == "~"]
            self.text(left, top, [line.replace("~", " ") for line in chunk], width)
            left += (width + gap) * CELL
        for tx, ty in tildes:
            self.small(tx, ty, "~")
        right = left - gap * CELL + 5
        bottom = top + max(len(c) for c in chunks) * CELL + 3
        self.rect(x, y, right, bottom)
        return right

    def demo(self, script_lines, x, y, rows=14):
        """Runs script lines and shows them beside what they draw."""
        right = self.listing(x, y, script_lines, rows)
        self.put(script_lines)
        return right


def page_frame(page, chapter, title):
    """The frame and heading that every numbered page shares."""
    page.mainrect()
    page.bigtext("C", 2, 320, 14, title)
    page.text(12, 10, [chapter])
    tag = f"PAGE {page.name}"
    page.text(628 - 7 - CELL * (len(tag) - 1), 10, [tag])
    page.draw([(6, 30, 633, 30), (6, 32, 633, 32)])
