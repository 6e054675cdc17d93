"""Chapters 2 to 4: page scripts, lines and boxes; circles and ellipses; patterns."""

from layout import (Page, text_block, cmd_circle, cmd_draw, cmd_ellipse, cmd_flood, cmd_line,
                    cmd_linestyle, cmd_pattern, cmd_rectangle, page_frame)

KEYWORDS = ["draw", "rectangle", "mainrect", "line", "circle", "linestyle",
            "ellipse", "flood", "fatbit", "text", "changepattern", "delay",
            "bigtext", "KB", "KY", "KC", "KV"]


def script_page():
    p = Page(4)
    page_frame(p, "CHAPTER 2", "What a page script is")
    p.body([
        "A page is a plain text file named after its number, 0 to 72, in",
        "the folder of the book. Each command is a keyword on a line of its",
        "own, then its numbers, one to a line. Lines end with CR LF. Write",
        "keywords exactly as below, with no blanks: other lines are skipped.",
    ])
    p.listing(14, 84, KEYWORDS, rows=9)
    # The screen, drawn at two fifths of its size.
    p.rect(360, 96, 615, 175)
    p.line(360, 170, 615, 170)
    p.pattern(7)
    p.flood(480, 172)
    p.pattern(1)
    p.small(360, 86, "0,0")
    p.small(615, 86, "639,0", "R")
    p.text(350, 178, ["menu bar: rows 187 to 199"])
    p.text(396, 118, ["the screen:", "640 by 200"])
    return p


def line_page():
    p = Page(5)
    page_frame(p, "CHAPTER 2", "line and draw")
    p.body([
        "line takes four numbers: x and y of one end, then of the other.",
        "draw takes any number of such groups of four, one after another,",
        "and ends at an empty line. x runs from 0 to 639, y from 0 at the",
        "top down to 199. Both ends of a line are drawn.",
    ])
    mountains = [(300, 176, 360, 112), (360, 112, 400, 142), (400, 142, 470, 94),
                 (470, 94, 530, 150), (530, 150, 566, 124), (566, 124, 626, 176)]
    p.demo(cmd_line(300, 84, 626, 84) + cmd_draw(mountains), 14, 80, rows=11)
    p.small(600, 74, "line")
    p.small(480, 160, "draw")
    return p


def rectangle_page():
    p = Page(6)
    page_frame(p, "CHAPTER 2", "rectangle and mainrect")
    p.body([
        "rectangle takes two corners: x1 and y1, then x2 and y2. mainrect",
        "takes no numbers: it frames the whole screen, as on every page of",
        "this book. The menu bar covers rows 187 to 199: draw above it.",
    ])
    boxes = [(300, 76, 620, 178), (316, 86, 450, 168), (466, 86, 604, 122),
             (466, 132, 604, 168)]
    script = []
    for box in boxes:
        script += cmd_rectangle(*box)
    p.demo(script, 14, 72, rows=10)
    p.text(338, 122, ["a window", "of boxes"])
    return p


def linestyle_page():
    p = Page(7)
    page_frame(p, "CHAPTER 2", "linestyle and numbers")
    p.body([
        "linestyle 3 draws lines three pixels wide; linestyle 1 goes back",
        "to thin lines, and every page starts thin. A number is decimal,",
        "may have a sign, or is hexadecimal after a $: $26C is 620.",
        "Anything else, even a blank after the digits, counts as 0.",
    ])
    script = (cmd_linestyle(3) + cmd_rectangle(300, 84, 450, 132)
              + cmd_line(300, 152, 626, 152) + cmd_linestyle(1)
              + ["rectangle", 476, 84, "$26C", 132] + cmd_line(300, 170, 626, 170))
    p.demo(script, 14, 80, rows=11)
    p.text(340, 104, ["thick"])
    p.text(520, 104, ["thin"])
    return p


def circle_page():
    p = Page(8)
    page_frame(p, "CHAPTER 3", "circle")
    p.body([
        "circle takes the centre x and y, then the radius. A pixel is 2.4",
        "times as tall as it is wide, so a circle is drawn about 0.42 as",
        "high as it is wide in pixels, and looks round on the screen.",
    ])
    script = (cmd_circle(400, 156, 40) + cmd_circle(400, 129, 28)
              + cmd_circle(400, 111, 18) + cmd_circle(560, 130, 56)
              + cmd_circle(560, 130, 36) + cmd_circle(560, 130, 16))
    p.demo(script, 14, 72, rows=12)
    return p


def ellipse_page():
    p = Page(9)
    page_frame(p, "CHAPTER 3", "ellipse")
    p.body([
        "ellipse takes the centre x and y, a start angle and an end angle,",
        "then the radius across and the radius up and down, in pixels.",
        "The angles 0 and 360 draw the whole ellipse.",
    ])
    script = (cmd_ellipse(300, 120, 0, 360, 24, 24)
              + cmd_ellipse(420, 120, 0, 360, 60, 12)
              + cmd_ellipse(564, 120, 0, 360, 50, 30))
    p.demo(script, 14, 72, rows=11)
    p.text(260, 160, ["24 by 24"])
    p.text(384, 160, ["60 by 12"])
    p.text(528, 160, ["50 by 30"])
    return p


def arc_page():
    p = Page(10)
    page_frame(p, "CHAPTER 3", "Arcs")
    p.body([
        "Angles are in degrees: 0 points right, 90 up, 180 left, 270 down.",
        "The arc runs counter-clockwise from the start to the end angle:",
        "0 to 180 is the upper half, 180 to 360 the lower half.",
    ])
    # A compass of angles beside the face, not part of the listing.
    p.draw([(330, 126, 390, 126), (360, 104, 360, 148)])
    p.small(394, 122, "0")
    p.small(352, 94, "90")
    p.small(302, 122, "180")
    p.small(348, 151, "270")
    script = (cmd_circle(520, 126, 64)
              + cmd_ellipse(496, 116, 0, 360, 7, 4) + cmd_ellipse(544, 116, 0, 360, 7, 4)
              + cmd_ellipse(496, 108, 30, 150, 12, 5) + cmd_ellipse(544, 108, 30, 150, 12, 5)
              + cmd_ellipse(520, 128, 200, 340, 36, 14))
    p.demo(script, 14, 72, rows=12)
    return p


def bicycle_page():
    p = Page(11)
    page_frame(p, "CHAPTER 3", "A picture from shapes")
    p.body([
        "Two circles, a small one and a few lines make a bicycle. Draw the",
        "large parts first and the small ones after; check the joins.",
    ])
    frame = [(445, 150, 510, 150), (510, 150, 575, 126), (575, 126, 500, 126),
             (500, 126, 445, 150), (575, 126, 596, 150), (510, 150, 496, 114),
             (484, 114, 508, 114), (575, 126, 570, 110), (560, 110, 582, 110)]
    script = (cmd_circle(445, 150, 32) + cmd_circle(596, 150, 32)
              + cmd_circle(510, 150, 6) + cmd_draw(frame))
    p.demo(script, 14, 60, rows=13)
    return p


def flood_page():
    p = Page(12)
    page_frame(p, "CHAPTER 4", "flood")
    p.body([
        "flood takes a point and fills the area around it, up to the lit",
        "pixels that enclose it. It stops only at a closed border, so",
        "close every shape before you flood it.",
    ])
    script = (cmd_circle(330, 128, 60) + cmd_flood(330, 128)
              + cmd_rectangle(430, 84, 620, 172) + cmd_circle(525, 128, 50)
              + cmd_flood(440, 90))
    p.demo(script, 14, 72, rows=12)
    return p


def pattern_page():
    p = Page(13)
    page_frame(p, "CHAPTER 4", "changepattern")
    p.body([
        "changepattern sets the fill of the floods that follow: 1 solid,",
        "7 hatch, 9 interleave, 11 close dots; other numbers change",
        "nothing. Every page starts solid. The boxes are rectangles.",
    ])
    script = []
    for i, number in enumerate([1, 7, 9, 11]):
        x = 300 + i * 82
        p.rect(x, 80, x + 74, 160)
        p.text(x + 28, 166, [str(number).ljust(2)])
        script += cmd_pattern(number) + cmd_flood(x + 37, 120)
    p.demo(script, 14, 72, rows=10)
    return p


def leak_page():
    p = Page(14)
    page_frame(p, "CHAPTER 4", "Close your shapes")
    p.body([
        "A flood runs out through any gap. The box on the left has a gap",
        "of one pixel in its top edge: the dots run out and fill the frame",
        "around it. The box on the right, closed, keeps its own hatch.",
    ])
    leaky = [(290, 96, 335, 96), (337, 96, 380, 96), (380, 96, 380, 160),
             (380, 160, 290, 160), (290, 160, 290, 96)]
    p.rect(260, 80, 626, 178)
    p.rect(470, 96, 600, 160)
    p.pattern(7)
    p.flood(535, 128)
    script = cmd_draw(leaky) + cmd_pattern(11) + cmd_flood(335, 128)
    p.demo(script, 14, 72, rows=12)
    p.text(312, 124, ["leaks"])
    p.text(508, 124, ["closed"])
    return p


def order_page():
    p = Page(15)
    page_frame(p, "CHAPTER 4", "Fill first, write after")
    p.body([
        "A text block blanks every cell it writes, so write labels after",
        "the fills and they stay readable. Patterns line up from the top",
        "left of the screen, so floods side by side meet without a seam.",
    ])
    p.rect(320, 80, 470, 170)
    p.rect(470, 80, 620, 170)
    script = (cmd_pattern(7) + cmd_flood(395, 125) + cmd_flood(545, 125)
              + text_block(364, 116, [" left "]) + text_block(513, 116, [" right "]))
    p.demo(script, 14, 72, rows=12)
    return p


def house_page():
    p = Page(16)
    page_frame(p, "CHAPTER 4", "A filled picture")
    p.body([
        "The house is drawn first with lines, rectangles and a circle;",
        "then each part gets its fill, one pattern and one flood at a time.",
    ])
    p.draw([(370, 112, 460, 66), (460, 66, 550, 112), (550, 112, 370, 112)])
    p.rect(380, 112, 540, 178)
    p.rect(445, 140, 475, 178)
    p.rect(395, 126, 430, 152)
    p.rect(490, 126, 525, 152)
    p.circle(600, 74, 20)
    script = (cmd_pattern(7) + cmd_flood(460, 96) + cmd_pattern(9) + cmd_flood(390, 168)
              + cmd_pattern(1) + cmd_flood(460, 160) + cmd_pattern(11) + cmd_flood(600, 74))
    p.demo(script, 14, 62, rows=12)
    return p


def pages():
    return [script_page(), line_page(), rectangle_page(), linestyle_page(),
            circle_page(), ellipse_page(), arc_page(), bicycle_page(),
            flood_page(), pattern_page(), leak_page(), order_page(), house_page()]
