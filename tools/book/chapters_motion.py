"""Chapters 6 to 9: fatbit pictures, animation, the command card, screen regions."""

from layout import (Page, cmd_circle, cmd_delay, cmd_draw, cmd_fatbit, cmd_flood,
                    cmd_kb, cmd_kc, cmd_kv, cmd_ky, cmd_line, cmd_pattern,
                    cmd_rectangle, enlarged_art, page_frame, pixels_from_art, text_block)

HEART = [
    "..####...####..",
    ".######.######.",
    "###############",
    "###############",
    ".#############.",
    "...#########...",
    ".....#####.....",
    ".......#.......",
]

HOUSE = [
    ".......##.......",
    ".....######.....",
    "...##########...",
    ".##############.",
    "################",
    ".##..........##.",
    ".##.###..###.##.",
    ".##.###..###.##.",
    ".##......###.##.",
    ".##############.",
]

NOTE = [
    ".......######",
    ".......#....#",
    ".......#....#",
    ".......#....#",
    "...#####.####",
    ".#######.####",
    "..#####..###.",
]

CAT = [
    ".#.....#......",
    ".##...##......",
    ".#######......",
    "##.###.##.....",
    ".#######.....#",
    "..#####.....#.",
    "..#########.#.",
    "..##########..",
    "..##.##.##.#..",
]

def diamond(half, gap=False):
    """A diamond outline of single pixels, each row one step from the next, so
    neighbouring pixels touch at their corners; with gap, one pixel is left out."""
    width = 2 * half + 1
    rows = []
    for r in range(width):
        k = half - abs(r - half)
        row = ["."] * width
        row[half - k] = row[half + k] = "#"
        rows.append("".join(row))
    if gap:
        row = list(rows[half + 3])
        row[3] = "."
        rows[half + 3] = "".join(row)
    return rows


def fatbit_page():
    p = Page(33)
    page_frame(p, "CHAPTER 6", "fatbit")
    p.body([
        "fatbit sets single pixels: x, y and a colour, 1 to light a pixel",
        "and 0 to put it out, three lines for each pixel and as many as",
        "you like, with an empty line at the end. On the right the same",
        "five pixels, and beside them each pixel drawn six times larger.",
    ])
    art = ["#.#.#", ".#.#."]
    p.demo(cmd_fatbit(pixels_from_art(400, 130, art)), 14, 84, rows=9)
    p.put(enlarged_art(470, 122, art, 12, 5))
    p.circle(402, 131, 14)
    p.arrow_across(420, 462, 131)
    return p


def heart_page():
    p = Page(34)
    page_frame(p, "CHAPTER 6", "A small picture")
    pixels = pixels_from_art(500, 70, HEART)
    p.body([
        f"This heart is {len(pixels)} fatbit pixels, written row by row from",
        "its top left corner at 500, 70. Below, it is drawn again with a",
        "block of 6 by 3 pixels for each of its pixels.",
    ])
    shown = cmd_fatbit(pixels)
    p.listing(14, 72, shown[:22] + ["and so on"], rows=12)
    p.put(shown)
    p.put(enlarged_art(414, 100, HEART, 6, 3))
    return p


def eraser_page():
    p = Page(35)
    page_frame(p, "CHAPTER 6", "Colour 0 puts pixels out")
    p.body([
        "A fatbit of colour 0 puts a pixel out. Flood a shape first, then",
        "put single pixels out to draw on it: here a cheese with holes.",
    ])
    p.draw([(400, 150, 600, 150), (600, 150, 600, 100), (600, 100, 400, 150)])
    p.flood(560, 130)
    holes = []
    for hx, hy in [(576, 112), (556, 130), (586, 136), (520, 140), (470, 144)]:
        holes += [(hx + dx, hy + dy, 0) for dy in (0, 1) for dx in range(-3, 4)
                  if not (dy == 1 and abs(dx) == 3)]
    shown = cmd_fatbit(holes)
    p.listing(14, 62, shown[:31] + ["and so on"], rows=13)
    p.put(shown)
    return p


def tall_pixels_page():
    p = Page(36)
    page_frame(p, "CHAPTER 6", "Tall pixels")
    p.body([
        "A pixel is 2.4 times as tall as it is wide. A picture of 10 by 10",
        "pixels stands tall and thin; make it 24 wide and 10 high and it",
        "looks square. Plan small pictures wide.",
    ])
    script = cmd_rectangle(380, 110, 389, 119) + cmd_rectangle(480, 110, 503, 119)
    p.demo(script, 14, 72, rows=10)
    p.text(344, 140, ["10 by 10"])
    p.text(456, 140, ["24 by 10"])
    return p


def squared_paper_page():
    p = Page(37)
    page_frame(p, "CHAPTER 6", "Squared paper")
    p.body([
        "Draw the picture on squared paper, one square for each pixel, and",
        "number the columns and rows from 0. A lit square in column c and",
        "row r is the fatbit x + c, y + r, 1 for a picture placed at x, y.",
    ])
    x, y = 240, 80
    p.put(enlarged_art(x, y, HOUSE, 12, 8))
    p.draw([(x + 12 * c, y, x + 12 * c, y + 80) for c in range(17)]
           + [(x, y + 8 * r, x + 192, y + 8 * r) for r in range(11)])
    p.fatbit(pixels_from_art(540, 110, HOUSE))
    p.arrow_across(450, 530, 114)
    p.text(20, 90, ["column 0 at", "the left,", "row 0 at", "the top"])
    p.text(520, 140, ["at 540, 110"])
    return p


def gallery_page():
    p = Page(38)
    page_frame(p, "CHAPTER 6", "A gallery")
    p.body([
        "Four small pictures at their true size, and each enlarged three",
        "times across and twice down. The page scripts of small pictures",
        "are long, but each line is simple.",
    ])
    for i, art in enumerate([HEART, HOUSE, NOTE, CAT]):
        x = 40 + i * 150
        p.put(enlarged_art(x, 90, art, 3, 2))
        p.fatbit(pixels_from_art(x + 16, 140, art))
    return p


def outline_page():
    p = Page(39)
    page_frame(p, "CHAPTER 6", "Outlines for floods")
    p.body([
        "A flood spreads left, right, up and down, never corner to corner,",
        "so pixels that touch only at their corners still hold it. But one",
        "pixel missing, and the flood runs out into the box around.",
    ])
    closed, leaky = diamond(14), diamond(14, gap=True)
    p.rect(340, 70, 500, 178)
    p.fatbit(pixels_from_art(406, 110, leaky))
    p.fatbit(pixels_from_art(536, 110, closed))
    p.pattern(9)
    p.flood(420, 124)
    p.flood(550, 124)
    p.pattern(1)
    p.text(20, 84, ["in the box: one", "pixel missing,", "and the flood", "fills the box",
                    " ", "far right: all", "corners touch"], 15)
    p.arrow_across(160, 400, 130)
    return p


def shades_page():
    p = Page(40)
    page_frame(p, "CHAPTER 6", "Shades of your own")
    p.body([
        "The four fill patterns are not the only greys: light one pixel in",
        "eight, in four or in two, and the eye sees three shades. Each",
        "patch below is 40 by 14 pixels, set one fatbit at a time.",
    ])
    for i, step in enumerate([8, 4, 2]):
        x = 140 + i * 140
        pixels = [(x + c, 100 + r, 1) for r in range(14) for c in range(40)
                  if (c + (r % 2) * step // 2) % step == 0]
        p.rect(x - 2, 98, x + 41, 115)
        p.fatbit(pixels)
        p.text(x - 20, 120, [f"1 in {step}"], 8)
    return p


def delay_page():
    p = Page(41)
    page_frame(p, "CHAPTER 7", "delay")
    p.body([
        "delay waits a number of milliseconds before the next command:",
        "1000 is one second. The page appears as it is drawn, so waits",
        "between drawings make it move. Turn back and forth to see again.",
    ])
    script = (cmd_circle(380, 128, 30) + cmd_delay(400) + cmd_circle(470, 128, 30)
              + cmd_delay(400) + cmd_circle(560, 128, 30))
    p.demo(script, 14, 72, rows=12)
    return p


def step_page():
    p = Page(42)
    page_frame(p, "CHAPTER 7", "Step by step")
    p.body([
        "A drawing that builds itself: each line, then a short wait. The",
        "house draws in six steps of 150 milliseconds.",
    ])
    lines = [(440, 176, 440, 116), (440, 116, 600, 116), (600, 116, 600, 176),
             (600, 176, 440, 176), (430, 116, 520, 66), (520, 66, 610, 116)]
    script = []
    for segment in lines:
        script += cmd_line(*segment) + cmd_delay(150)
    p.demo(script, 14, 60, rows=14)
    return p


def ripple_page():
    p = Page(43)
    page_frame(p, "CHAPTER 7", "Ripples")
    p.body([
        "Circles that grow outward, one every 120 milliseconds, like the",
        "rings on a pond when a stone drops in.",
    ])
    script = []
    for r in range(10, 100, 15):
        script += cmd_circle(500, 126, r) + cmd_delay(120)
    p.demo(script, 14, 60, rows=12)
    return p


def blink_page():
    p = Page(44)
    page_frame(p, "CHAPTER 7", "Blinking")
    p.body([
        "Blanks rub out what a text block wrote, so a word can blink: the",
        "word, a wait, blanks, a wait, and the word again to finish.",
    ])
    script = []
    for _ in range(2):
        script += (text_block(470, 120, ["READY"]) + cmd_delay(300)
                   + text_block(470, 120, ["     "]) + cmd_delay(300))
    script += text_block(470, 120, ["READY"])
    p.rect(440, 108, 546, 138)
    p.demo(script, 14, 60, rows=13)
    return p


BALL = ["###", "###"]


def bounce_page():
    p = Page(45)
    page_frame(p, "CHAPTER 7", "A moving dot")
    p.body([
        "A small dot moves: light it, wait, put it out, light it one step",
        "on. The last place stays lit. Each step is written out in full.",
    ])
    p.line(430, 178, 626, 178)
    path = [(440 + 16 * i, 176 - round(70 * (1 - ((i - 5.5) / 5.5) ** 2))) for i in range(12)]
    script = []
    for i, (x, y) in enumerate(path):
        script += cmd_fatbit(pixels_from_art(x, y - 2, BALL))
        if i + 1 < len(path):
            script += cmd_delay(60) + cmd_fatbit([(px, py, 0) for px, py, _ in
                                                  pixels_from_art(x, y - 2, BALL)])
    shown = script[:script.index("delay") + 2]
    p.listing(14, 60, shown + ["fatbit", "...", "and so on"], rows=11)
    p.put(script)
    return p


def clock_page():
    p = Page(46)
    page_frame(p, "CHAPTER 7", "Keep it short")
    p.body([
        "Waits add up, and the reader waits with them; keys pressed",
        "meanwhile are kept for later. Two seconds of motion is plenty.",
        "This clock ticks twelve times in just over a second.",
    ])
    import math
    p.circle(520, 130, 60)
    script = []
    for hour in range(12):
        a = math.radians(90 - 30 * hour)
        x1, y1 = 520 + round(48 * math.cos(a)), 130 - round(20 * math.sin(a))
        x2, y2 = 520 + round(56 * math.cos(a)), 130 - round(23 * math.sin(a))
        script += cmd_line(x1, y1, x2, y2) + cmd_delay(90)
    script += cmd_line(520, 130, 520, 112) + cmd_line(520, 130, 556, 130)
    p.listing(14, 72, script[:21] + ["and so on"] + script[-10:], rows=11)
    p.put(script)
    return p


CARD = [
    "draw        x1 y1 x2 y2 ... empty",
    "rectangle   x1 y1 x2 y2",
    "mainrect    (no numbers)",
    "line        x1 y1 x2 y2",
    "circle      x y radius",
    "linestyle   1 thin, 3 thick",
    "ellipse     x y start end xr yr",
    "flood       x y",
    "fatbit      x y colour ... empty",
    "text        x1 y1 x2 y2 text",
    "changepattern  1, 7, 9 or 11",
    "delay       milliseconds",
    "bigtext     align size x y text",
    "KB          x1 y1 x2 y2",
    "KY          (no numbers)",
    "KC          x1 y1 x2 y2 dx dy",
    "KV          x1 y1 x2 y2 dx dy",
]


def card_page():
    p = Page(47)
    page_frame(p, "CHAPTER 8", "Command reference card")
    p.body(["Each keyword on a line of its own; each number or text on the next."])
    p.text(20, 54, CARD[:9], 34)
    p.text(332, 54, CARD[9:], 33)
    p.line(323, 50, 323, 134)
    p.text(20, 146, [
        "draw and fatbit lists end at an empty line; text ends at a tilde.",
        "bigtext: align C, L or R; size 2 or 5, or 1 for small letters.",
        "KB sets a region, KY blanks it, KC copies an area, KV moves it.",
    ], 66)
    return p


# Every page that sets a region ends with this one, so a later KY stays tidy.
STICKER = (560, 150, 620, 176)


def region_page():
    p = Page(48)
    page_frame(p, "CHAPTER 9", "KB and KY")
    p.body([
        "KB names a region of the screen by two corners; KY blanks it. Here",
        "a patterned box gets a clear window, and words are put in it.",
    ])
    p.rect(330, 66, 620, 178)
    p.pattern(9)
    p.flood(475, 120)
    script = cmd_kb(380, 90, 570, 154) + cmd_ky() + text_block(420, 118, ["a window"])
    p.demo(script, 14, 60, rows=13)
    p.put(cmd_kb(*STICKER))
    return p


def tree(p, x, y):
    p.draw([(x, y, x + 20, y - 40), (x + 20, y - 40, x + 40, y), (x + 40, y, x, y)])
    p.pattern(7)
    p.flood(x + 20, y - 10)
    p.pattern(1)
    p.rect(x + 16, y, x + 24, y + 12)


def copy_page():
    p = Page(49)
    page_frame(p, "CHAPTER 9", "KC copies")
    p.body([
        "KC takes two corners of an area and a place to copy it to: the",
        "top left corner of the copy. One tree, copied four times, makes",
        "a little wood.",
    ])
    tree(p, 300, 150)
    script = []
    for i in range(1, 5):
        script += cmd_kc(300, 110, 340, 162, 300 + 64 * i, 110 + (i % 2) * 14)
    p.demo(script, 14, 72, rows=14)
    p.put(cmd_kb(*STICKER))
    return p


def car(p, x, y):
    p.draw([(x, y, x + 60, y), (x + 60, y, x + 60, y - 12), (x + 60, y - 12, x + 44, y - 12),
            (x + 44, y - 12, x + 36, y - 22), (x + 36, y - 22, x + 14, y - 22),
            (x + 14, y - 22, x + 8, y - 12), (x + 8, y - 12, x, y - 12), (x, y - 12, x, y)])
    p.circle(x + 14, y + 2, 7)
    p.circle(x + 46, y + 2, 7)


def move_page():
    p = Page(50)
    page_frame(p, "CHAPTER 9", "KV moves")
    p.body([
        "KV is KC that also blanks the place the area came from: the area",
        "moves. With a delay between moves, the car drives across.",
    ])
    p.line(300, 170, 626, 170)
    car(p, 408, 158)
    script = []
    for step in range(4):
        x = 400 + 40 * step
        script += cmd_kv(x, 134, x + 70, 168, x + 40, 134) + cmd_delay(100)
    p.demo(script, 14, 60, rows=14)
    p.put(cmd_kb(*STICKER))
    return p


def leftover_page():
    p = Page(51)
    page_frame(p, "CHAPTER 9", "Where the region is left")
    p.body([
        "After KC or KV the region is the place the copy went to and the",
        "second corner of the area copied, so a KY then blanks something",
        "odd: here the strip between them. End a page that uses regions",
        "with a KB of your own, so the next KY knows where it stands.",
    ])
    p.rect(320, 84, 626, 180)
    p.rect(330, 90, 400, 130)
    p.pattern(11)
    p.flood(322, 86)
    p.pattern(9)
    p.flood(365, 110)
    p.pattern(1)
    script = cmd_kc(330, 90, 400, 130, 470, 140) + cmd_ky() + cmd_kb(*STICKER)
    p.demo(script, 14, 84, rows=9)
    p.arrow_across(560, 474, 122)
    p.text(564, 118, ["KY"])
    return p


def carried_region_page():
    p = Page(52)
    page_frame(p, "CHAPTER 9", "The region of the page before")
    p.body([
        "The region lives on from page to page. This page draws a sticker",
        "at the right and then runs KY with no KB of its own: it blanks the",
        "region left by the page before. Coming by NEXT from page 51, you",
        "see the sticker gone from its frame.",
    ])
    p.rect(552, 144, 628, 182)
    p.pattern(7)
    p.flood(590, 163)
    p.pattern(1)
    p.demo(cmd_ky(), 14, 90, rows=2)
    p.text(80, 96, ["the only region command on this", "page: there is no KB before it"], 37)
    p.text(14, 130, ["If you came another way, the region may be",
                     "another one, or none yet: the sticker stays."], 45)
    p.text(410, 160, ["the sticker"], 11)
    p.arrow_across(512, 548, 163)
    return p


def pages():
    return [fatbit_page(), heart_page(), eraser_page(), tall_pixels_page(),
            squared_paper_page(), gallery_page(), outline_page(), shades_page(),
            delay_page(), step_page(), ripple_page(), blink_page(), bounce_page(),
            clock_page(), card_page(), region_page(), copy_page(), move_page(),
            leftover_page(), carried_region_page()]
