"""The cover, the help and index pages, and chapter 1: reading this book."""

from layout import CELL, Page, page_frame

CHAPTERS = [
    ("1", "Reading this book", 1),
    ("2", "Page scripts, lines, boxes", 4),
    ("3", "Circles and ellipses", 8),
    ("4", "Patterns and flood fill", 12),
    ("5", "Text blocks, big text, layout", 17),
    ("6", "Fatbit pictures", 33),
    ("7", "Animation with delay", 41),
    ("8", "Command reference card", 47),
    ("9", "Screen regions: KB KY KC KV", 48),
    ("0", "Catalogue and ordering", 53),
]


def lantern_picture(p, cx, top):
    """A hanging lantern with a lit flame, about 84 pixels tall."""
    p.circle(cx, top + 3, 8)
    p.draw([(cx - 20, top + 9, cx + 20, top + 9), (cx + 20, top + 9, cx + 30, top + 19),
            (cx + 30, top + 19, cx - 30, top + 19), (cx - 30, top + 19, cx - 20, top + 9)])
    p.flood(cx, top + 14)
    p.rect(cx - 24, top + 21, cx + 24, top + 65)
    p.ellipse(cx, top + 45, 0, 360, 7, 11)
    p.flood(cx, top + 45)
    p.pattern(11)
    p.flood(cx - 20, top + 25)
    p.pattern(1)
    p.draw([(cx - 32, top + 67, cx + 32, top + 67), (cx + 32, top + 67, cx + 38, top + 75),
            (cx + 38, top + 75, cx - 38, top + 75), (cx - 38, top + 75, cx - 32, top + 67)])
    p.flood(cx, top + 71)
    p.draw([(cx - 40, top + 43, cx - 56, top + 43), (cx + 40, top + 43, cx + 56, top + 43),
            (cx - 36, top + 28, cx - 50, top + 20), (cx + 36, top + 28, cx + 50, top + 20),
            (cx - 36, top + 58, cx - 50, top + 66), (cx + 36, top + 58, cx + 50, top + 66)])


def cover():
    p = Page(0)
    p.mainrect()
    p.rect(8, 4, 631, 183)
    p.bigtext("C", 5, 320, 30, "Lantern Guide")
    p.bigtext("C", 2, 320, 66, "how to read and write illustrated books")
    lantern_picture(p, 320, 90)
    p.text(40, 112, ["Enter turns the page;", "Up and Down do too."])
    p.text(404, 112, ["F1 opens the help page,", "GOTO the chapter index."])
    p.small(320, 176, "QUILLMORE WORKS", "C")
    return p


def help_page():
    p = Page("help")
    p.mainrect()
    p.bigtext("C", 2, 320, 14, "Help")
    p.draw([(6, 30, 633, 30), (6, 32, 633, 32)])
    p.text(14, 40, [
        "KEYS",
        " ",
        "Enter       starts the lit item",
        "Up or h     the page before",
        "Down or p   the page after",
        "Left or k   highlight to the left",
        "Right or m  highlight to the right",
        "F1 or ;     this help page",
        "Esc         quit, keep bookmark",
    ], 34)
    p.text(336, 40, [
        "THE MENU BAR",
        " ",
        "HELP    this page",
        "BACK    one page back",
        "NEXT    one page on",
        "RESUME  back to your bookmark",
        "QUIT    keep bookmark and leave",
        "GOTO    the chapter index",
        "SOUND   a siren (pages 0 to 52)",
        "ORDER   order form (53 to 72)",
        "COLOR   the colour of the screen",
    ], 32)
    p.line(323, 38, 323, 136)
    p.draw([(6, 140, 633, 140)])
    p.text(14, 147, [
        "QUIT and Esc write your page into the file resume beside the book;",
        "RESUME, chosen later, opens that page again. In COLOR, Up and Down",
        "change the colour and Enter keeps it.",
    ], 68)
    p.small(320, 183, "Press any key to return to your page.", "C")
    return p


def index_page():
    p = Page("goto")
    p.bigtext("C", 2, 320, 18, "Index")
    p.draw([(12, 34, 627, 34)])
    for row, (key, title, page) in enumerate(CHAPTERS):
        y = 44 + row * 13
        p.rect(118, y - 3, 134, y + 10)
        p.text(123, y, [key])
        p.text(150, y, [f"{title} ".ljust(36, ".") + f" page {page:>2}"])
    p.small(320, 180, "Press a digit; any other key returns to your page.", "C")
    return p


MENU_ITEMS = [
    ("HELP", ["keys", "and", "items"]),
    ("BACK", ["one", "page", "back"]),
    ("NEXT", ["one", "page", "on"]),
    ("RESUME", ["back to", "your", "page"]),
    ("QUIT", ["keep", "page,", "leave"]),
    ("GOTO", ["chapter", "index"]),
    ("SOUND", ["siren;", "ORDER", "from 53"]),
    ("COLOR", ["screen", "colour"]),
]


def menu_bar_page():
    p = Page(1)
    page_frame(p, "CHAPTER 1", "The menu bar")
    p.body([
        "Welcome to the Lantern Guide, a book about making books like it.",
        "You read it one page at a time. The bar at the bottom is the menu:",
        "Right and Left move its highlight and Enter starts the lit item.",
        "NEXT is lit when you begin, so Enter, again and again, reads on.",
    ])
    for i, (name, words) in enumerate(MENU_ITEMS):
        centre = 80 * i + 40
        for row, word in enumerate([name, " "] + words):
            if word.strip():
                p.text(centre - (len(word) * CELL - 1) // 2, 88 + row * 9, [word])
        p.arrow_down(centre, 136, 183)
    return p


KEYS = [
    ("Enter", ["starts the item that", "is lit in the menu"]),
    ("Up or h", ["one page back, what-", "ever item is lit"]),
    ("Down or p", ["one page on, what-", "ever item is lit"]),
    ("F1 or ;", ["opens the help page", "from any item"]),
    ("Left or k", ["moves the highlight", "one item left"]),
    ("Right or m", ["moves it right; it", "wraps at the ends"]),
    ("Esc", ["quits at once and", "keeps your bookmark"]),
]


def keys_page():
    p = Page(2)
    page_frame(p, "CHAPTER 1", "Keys")
    for i, (key, words) in enumerate(KEYS):
        x = 14 if i < 4 else 330
        y = 42 + (i % 4) * 35
        p.rect(x, y, x + 98, y + 16)
        p.text(x + 5 + (10 - len(key)) * CELL // 2, y + 5, [key])
        p.text(x + 108, y, words, 21)
    p.text(330, 147, ["Keys pressed while a page", "is drawing are kept and", "used in order."], 25)
    return p


def bookmark_page():
    p = Page(3)
    page_frame(p, "CHAPTER 1", "Bookmark, colour and sound")
    p.body([
        "QUIT or Esc ends your reading and writes the number of your page",
        "into a small file named resume, beside the pages. The book always",
        "opens at page 0: choose RESUME to go back to your page.",
        "GOTO shows the index: a digit from 1 to 9, or 0, opens a chapter.",
        "COLOR opens a box: Up and Down step through sixteen colours and",
        "Enter keeps the one you like. SOUND plays a siren on the speaker,",
        "so turn the volume down first. From page 53 on, SOUND becomes",
        "ORDER, which prints an order form; index chapter 0 tells more.",
    ])
    # An open book with a ribbon bookmark.
    p.rect(200, 124, 316, 180)
    p.rect(322, 124, 438, 180)
    p.line(316, 180, 322, 180)
    p.draw([(212, y, 304, y) for y in range(134, 176, 7)])
    p.draw([(334, y, 350, y) for y in range(134, 176, 7)])
    p.draw([(374, y, 426, y) for y in range(134, 176, 7)])
    p.draw([(356, 120, 368, 120), (368, 120, 368, 184), (368, 184, 362, 178),
            (362, 178, 356, 184), (356, 184, 356, 120)])
    p.flood(362, 150)
    p.text(456, 140, ["your page,", "kept in", "the file", "resume"])
    p.arrow_across(450, 372, 144)
    return p


def front_pages():
    return [cover(), help_page(), index_page(), menu_bar_page(), keys_page(),
            bookmark_page()]
