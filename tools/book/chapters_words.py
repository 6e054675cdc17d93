"""Chapter 5: text blocks, big text and the layout of a page."""

from layout import (BODY_COLUMNS, BODY_X, CELL, Page, cmd_bigtext, cmd_circle,
                    cmd_flood, cmd_line, cmd_pattern, cmd_rectangle, page_frame,
                    text_block)

CHAPTER = "CHAPTER 5"


def text_page():
    p = Page(17)
    page_frame(p, CHAPTER, "Text blocks")
    p.body([
        "text takes x1 and y1 of the top left corner, x2 of the right edge",
        "and a bottom y, then the text itself on the lines that follow, up",
        "to a tilde. The bottom y is for your eyes: the text takes as many",
        "rows as it needs.",
    ])
    block = text_block(324, 100, ["Every letter sits in a cell", "of 9 by 9 pixels: an 8 by 8",
                                  "letter and one blank pixel", "to its right and below."], 28)
    p.rect(318, 94, 580, 141)
    p.demo(block, 14, 84, rows=10)
    return p


def columns_page():
    p = Page(18)
    page_frame(p, CHAPTER, "Columns and rows")
    p.body([
        "A box has (x2 - x1) / 9 columns, rounded down: 420 to 510 gives",
        "10. A longer line runs on into the next row, even in the middle",
        "of a word, so break the lines yourself to fit the box.",
    ])
    p.rect(416, 80, 510, 118)
    p.rect(530, 80, 624, 126)
    left = text_block(420, 84, ["Left alone, lines cut words."], 10, wrap=True)
    right = text_block(534, 84, ["Broken by", "hand, the", "lines read", "well."], 10)
    p.demo(left + right, 14, 72, rows=10)
    return p


def return_rule_page():
    p = Page(19)
    page_frame(p, CHAPTER, "The carriage return rule")
    p.body([
        "A line end moves to the next row only after a letter. An empty",
        "line gives no empty row: it pushes the next line to the right.",
        "For an empty row, write a line that holds a single blank.",
    ])
    empty = text_block(44, 78, ["First line", "", "third line"], 20, allow_empty=True)
    blank = text_block(344, 78, ["First line", " ", "third line"], 20)
    p.put(empty + blank)
    p.listing(20, 110, empty[5:], rows=3)
    p.listing(320, 110, blank[5:], rows=3)
    p.small(130, 125, "<- an empty line")
    p.small(430, 125, "<- a single blank")
    p.text(20, 158, ["third line pushed right"])
    p.text(320, 158, ["an empty row between"])
    return p


def first_letter_page():
    p = Page(20)
    page_frame(p, CHAPTER, "Start with a letter")
    p.body([
        "The line end at the start of a block counts from the column where",
        "the block before it ended, even on an earlier page. Begin every",
        "block with a letter and it starts at its top left corner.",
    ])
    first = text_block(330, 84, ["Ends here"], 12)
    second = text_block(330, 120, ["", "Next"], 12, allow_empty=True)
    third = text_block(330, 156, ["Next"], 12)
    p.rect(326, 80, 442, 95)
    p.rect(326, 116, 442, 131)
    p.rect(326, 152, 442, 167)
    p.demo(first + second + third, 14, 72, rows=7)
    p.small(456, 84, "ends in column 9")
    p.small(456, 120, "line end first:")
    p.small(456, 130, "starts in column 4")
    p.small(456, 156, "letter first:")
    p.small(456, 166, "starts in column 1")
    return p


def tilde_page():
    p = Page(21)
    page_frame(p, CHAPTER, "The tilde")
    p.body([
        "The text ends at the first tilde. The rest of its line is read as",
        "the next command, so here a line follows the text. A tilde at",
        "the very end of the last line is the safe habit. A text block",
        "cannot show a tilde; bigtext, or this listing, draws it instead.",
    ])
    script = ["text", 330, 100, 600, 108, "Here the text ends.~line", 330, 120, 600, 120]
    p.demo(script, 14, 84, rows=6)
    return p


def labels_page():
    p = Page(22)
    page_frame(p, CHAPTER, "Labels on pictures")
    p.body([
        "Each letter blanks its 8 by 8 cell before it is drawn, so a label",
        "stays readable on any fill or line. Put labels on after the",
        "floods: a label laid over a border opens a gap in it.",
    ])
    script = (cmd_circle(466, 128, 56) + cmd_pattern(9) + cmd_flood(466, 128)
              + cmd_line(540, 80, 626, 176)
              + text_block(430, 115, ["        ", " planet ", "        "])
              + text_block(556, 115, ["      ", " road ", "      "]))
    p.demo(script, 14, 72, rows=12)
    return p


def eraser_page():
    p = Page(23)
    page_frame(p, CHAPTER, "Blanks as an eraser")
    p.body([
        "A blank is drawn like any letter: it clears its cell. Rows of",
        "blanks rub out a part of a picture; between the cells a line of",
        "single pixels stays, as you see in the window cut here.",
    ])
    p.rect(330, 80, 620, 176)
    p.flood(475, 128)
    blanks = text_block(390, 100, [" " * 18] * 5, 18)
    p.demo(blanks, 14, 72, rows=10)
    return p


def bigtext_page():
    p = Page(24)
    page_frame(p, CHAPTER, "bigtext")
    p.body([
        "bigtext takes an alignment, a size, x, y and a line of text. Sizes",
        "2 and 5 draw the stroked Triplex letters, 18 and 37 pixels high;",
        "the line of text is drawn exactly as it stands, blanks included.",
    ])
    script = (cmd_bigtext("C", 5, 470, 100, "Lantern")
              + cmd_bigtext("C", 2, 470, 150, "size 2 for headings"))
    p.demo(script, 14, 72, rows=6)
    return p


def alignment_page():
    p = Page(25)
    page_frame(p, CHAPTER, "Alignment: C, L and R")
    p.body([
        "The alignment line is C, L or R: x is the centre, the left end or",
        "the right end of the text; y is its middle, top to bottom. The",
        "line at x = 470 shows where each text stands.",
    ])
    script = (cmd_line(470, 74, 470, 180) + cmd_bigtext("C", 2, 470, 92, "Centred")
              + cmd_bigtext("L", 2, 470, 126, "Left end")
              + cmd_bigtext("R", 2, 470, 160, "Right end"))
    p.demo(script, 14, 72, rows=12)
    return p


def small_text_page():
    p = Page(26)
    page_frame(p, CHAPTER, "Small text anywhere")
    p.body([
        "Give bigtext another alignment, here -, and a size other than 2",
        "or 5, here 1: it writes 8 by 8 letters with their top left corner",
        "at x and y, off the grid and without blanking. One trap: bigtext",
        "whose text is KB then runs KB as well, so never write that text.",
    ])
    script = (cmd_circle(500, 132, 64) + cmd_line(500, 132, 564, 132)
              + cmd_bigtext("-", 1, 508, 122, "radius")
              + cmd_bigtext("C", 1, 500, 142, "centre"))
    p.demo(script, 14, 84, rows=10)
    return p


def headings_page():
    p = Page(27)
    page_frame(p, CHAPTER, "Headings")
    p.body([
        "Every page here begins alike: mainrect, a heading in bigtext",
        "size 2 centred at 320, 14, the chapter and the page number in",
        "text blocks, and two lines under it. These are this page's lines.",
    ])
    p.listing(14, 72, p.lines[:p.lines.index("draw") + 10], rows=12)
    p.text(380, 84, ["Copy them to the top of", "each page of your own,", "then change the heading",
                     "and the page number.", " ", "The two lines under the", "heading are one draw",
                     "list: it ends, as every", "list does, at an empty", "line."], 24)
    return p


def planning_page():
    p = Page(28)
    page_frame(p, CHAPTER, "Planning a page")
    p.body([
        "The screen is 640 by 200; the menu bar covers rows 187 to 199.",
        "This book keeps rows 0 to 32 for the heading, text rows from",
        "y = 38, nine pixels apart, and 68 columns from x = 14.",
    ])
    # The page at two fifths of its size.
    p.rect(360, 72, 615, 151)
    p.draw([(360, 85, 615, 85), (360, 146, 615, 146)])
    p.pattern(7)
    p.flood(480, 148)
    p.pattern(1)
    p.draw([(368, y, 607, y) for y in range(92, 143, 6)])
    p.arrow_across(300, 356, 78)
    p.arrow_across(300, 356, 116)
    p.arrow_across(300, 356, 148)
    p.text(14, 74, ["heading, rows 0 to 32"])
    p.text(14, 112, ["text, rows 38 to 186"])
    p.text(14, 144, ["menu bar, rows 187 to 199"])
    p.text(360, 160, ["mainrect frames all three"])
    return p


def postcard_page():
    p = Page(29)
    page_frame(p, CHAPTER, "A page in small")
    p.body([
        "A small page of its own: frame, heading, picture and words. Its",
        "script, on the left, is all you need to start a page like it.",
    ])
    card = (cmd_rectangle(390, 60, 626, 180) + cmd_bigtext("C", 2, 508, 76, "Evening")
            + cmd_circle(440, 132, 28) + cmd_pattern(11) + cmd_flood(440, 132)
            + text_block(488, 112, ["The sun goes", "down behind", "the hill."], 12))
    p.demo(card, 14, 60, rows=13)
    return p


CHECKLIST = [
    "Lines end with CR LF; a line feed alone is not a line end.",
    "Keywords exactly as written, with no blanks around them.",
    "An empty line after every draw and fatbit list.",
    "Every text block starts with a letter and ends with a tilde.",
    "Text lines no wider than the box: (x2 - x1) / 9 columns.",
    "Shapes closed before they are flooded; labels after floods.",
    "Everything above row 187, where the menu bar begins.",
]


def checklist_page():
    p = Page(30)
    page_frame(p, CHAPTER, "Before you publish")
    for i, item in enumerate(CHECKLIST):
        y = 44 + i * 19
        p.rect(24, y - 3, 40, y + 9)
        p.draw([(27, y + 3, 31, y + 7), (31, y + 7, 38, y - 1)])
        p.text(56, y, [item], 63)
    return p


def tools_page():
    p = Page(31)
    page_frame(p, CHAPTER, "Trying your pages")
    p.body([
        "Lantern has helpers for authors. Run them in the folder of your",
        "book, where the pages are:",
        " ",
        "lantern check           finds lines that will not do what you mean",
        "lantern render 12 -o 12.png --aspect",
        "                        draws page 12 into a picture file",
        "lantern play --keys \"Enter Enter Esc\" --screens shots",
        "                        reads the book with the keys given and",
        "                        keeps a picture of every screen",
        "lantern sheet           all pages on one sheet",
        " ",
        "Start lantern alone to read the book in a window.",
    ])
    return p


MISTAKES = [
    ("Draw", "with a capital is no keyword: the line is skipped,",
     "and so are its numbers."),
    ("12 ", "with a blank after it is no number: it counts as 0.", ""),
    ("draw", "without its empty line reads on: the next command",
     "lines become numbers, 0, until an empty line."),
    ("LF", "alone at line ends: the whole file is one line and",
     "the page stays blank."),
]


def mistakes_page():
    p = Page(32)
    page_frame(p, CHAPTER, "Common mistakes")
    for i, (what, line1, line2) in enumerate(MISTAKES):
        y = 42 + i * 36
        p.rect(14, y - 4, 104, y + 20)
        p.text(24, y + 4, [what], 8)
        p.text(124, y, [line1, line2] if line2 else [line1], 55)
    return p


def pages():
    return [text_page(), columns_page(), return_rule_page(), first_letter_page(),
            tilde_page(), labels_page(), eraser_page(), bigtext_page(),
            alignment_page(), small_text_page(), headings_page(), planning_page(),
            postcard_page(), checklist_page(), tools_page(), mistakes_page()]
