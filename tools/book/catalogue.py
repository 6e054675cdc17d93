"""Chapter 0: the catalogue of QUILLMORE WORKS and how to order (pages 53 to 72)."""

import math
import pathlib
import re

from layout import Page, page_frame

CHAPTER = "CHAPTER 0"

# The titles of the order form, in its order, read from the viewer's own table so that
# the catalogue and the printed form cannot drift apart.
def _order_form_titles():
    source = (pathlib.Path(__file__).resolve().parents[2] / "viewer" / "order_form_data.cpp").read_text()
    table = source[source.index("kCatalogueTitles"):]
    return re.findall(r'"([^"]*)"', table[:table.index("};")])


TITLES = _order_form_titles()


def catalogue_cover():
    p = Page(53)
    page_frame(p, CHAPTER, "The QUILLMORE WORKS catalogue")
    p.body([
        "From this page on, the menu item SOUND reads ORDER. The next pages",
        "show seven programs from the makers of this book; each costs $9.95",
        "on one disk, with no charge for postage, handling or tax.",
    ])
    for i, title in enumerate(TITLES):
        y = 76 + i * 14
        p.rect(60, y - 3, 74, y + 9)
        p.text(64, y, [str(i + 1)])
        p.text(90, y, [title.ljust(28, ".") + f" page {54 + 2 * i + 2}"])
    p.small(320, 180, "GOTO and the key 0 bring you back here.", "C")
    return p


def how_to_order():
    p = Page(54)
    page_frame(p, CHAPTER, "How to order")
    p.body([
        "Light ORDER in the menu with Right or Left and press Enter. The",
        "screen turns to text and asks whether a printer is ready:",
        " ",
        "  Y  goes on to the questions.",
        "  N  returns to this page at once; nothing is printed.",
        " ",
        "Then type your name, two address lines, a third and a fourth if",
        "you need them, and a phone number if you like: Enter alone skips",
        "the lines you do not need. Last, press 5 or 3 for the disk size",
        "of your computer. The form is printed and the book comes back.",
    ])
    p.rect(470, 150, 620, 182)
    p.text(484, 162, ["ORDER, Enter"])
    return p


FORM = [
    "       Order form",
    "     QUILLMORE WORKS",
    " ",
    "Ship to: your name",
    "         your address",
    " ",
    "Qty  Product        price",
    "___  Registration   $9.95",
    "___  (seven titles) $9.95",
    "              total:_____",
]


def the_form():
    p = Page(55)
    page_frame(p, CHAPTER, "The printed form")
    p.rect(30, 40, 276, 182)
    p.text(36, 46, FORM, 26)
    p.text(300, 44, [
        "The printer writes one page:",
        "our address, yours, your disk",
        "size, and a row for each title",
        "with room for the quantity.",
        " ",
        "Fill in the quantities and the",
        "total, and send the form with a",
        "check, money order or cash to",
        " ",
        "  QUILLMORE WORKS",
        "  P.O. Box 4417",
        "  Alderbend, OR 97399",
        " ",
        "Your programs come within 9 days.",
    ], 36)
    return p


def typing_pictures(p):
    p.rect(340, 120, 620, 176)
    for row, (x0, count) in enumerate([(352, 12), (360, 11), (368, 10)]):
        for k in range(count):
            x = x0 + k * 21
            y = 126 + row * 14
            p.rect(x, y, x + 16, y + 10)
    p.rect(420, 168, 540, 174)
    p.text(352, 78, ["The quick fox", "jumps over..."], 14)
    p.rect(346, 72, 484, 98)


def typing_pages():
    first, second = Page(56), Page(57)
    page_frame(first, CHAPTER, TITLES[0])
    first.body([
        "Learn to type with all ten fingers, one row of the keyboard at a",
        "time. Starlight shows the keys, times your speed and counts your",
        "mistakes, and each lesson ends with a score under the stars.",
    ])
    typing_pictures(first)
    for i in range(6):
        x, y = 80 + i * 40, 90 + (i % 3) * 18
        first.draw([(x - 4, y, x + 4, y), (x, y - 2, x, y + 2)])
    first.text(40, 150, ["32 lessons,", "from home row", "to numbers"], 13)
    page_frame(second, CHAPTER, TITLES[0] + ", 2")
    second.body([
        "Each lesson starts slowly and speeds up as you grow sure of the",
        "keys. A chart shows your words a minute, lesson after lesson.",
    ])
    chart(second, [8, 11, 13, 17, 19, 24, 26, 31], "words a minute")
    return [first, second]


def chart(p, values, label):
    """A bar chart of small whole numbers, with a hatch in every bar."""
    p.draw([(60, 176, 600, 176), (60, 176, 60, 70)])
    for i, value in enumerate(values):
        x = 90 + i * 62
        top = 176 - value * 3
        p.rect(x, top, x + 34, 176)
        p.pattern(7)
        p.flood(x + 17, 175)
        p.pattern(1)
        p.text(x + 8, top - 12, [str(value).rjust(2)])
    p.text(70, 74, [label])


def ledger_pages():
    first, second = Page(58), Page(59)
    page_frame(first, CHAPTER, TITLES[1])
    first.body([
        "Keep the household books: income, bills, savings and what is",
        "left at the end of the month. Ledger Keeper adds, carries over",
        "and prints a tidy page for every month of the year.",
    ])
    first.rect(150, 74, 490, 146)
    rows = ["Month      In      Out", "January   820.00  745.10", "February  820.00  790.45",
            "March     835.50  702.00", "April     835.50  811.25", "  Left:            262.20"]
    first.text(170, 84, rows, 33)
    first.line(170, 92, 470, 92)
    page_frame(second, CHAPTER, TITLES[1] + ", 2")
    second.body([
        "Where did the money go? A pie of the month's spending, and the",
        "same figures as a list you can print.",
    ])
    pie(second, 210, 130, 80, [("rent", 40), ("food", 25), ("car", 15), ("other", 20)])
    for row, (name, share, pattern) in enumerate([("rent", 40, 7), ("food", 25, 9),
                                                   ("car", 15, 11), ("other", 20, 1)]):
        y = 90 + row * 14
        second.rect(360, y - 2, 384, y + 9)
        second.pattern(pattern)
        second.flood(372, y + 3)
        second.pattern(1)
        second.text(400, y, [f"{name:<8}{share} %"], 12)
    return [first, second]


def pie(p, cx, cy, r, parts):
    """A pie chart: every slice edge drawn first, then one flood a slice."""
    p.circle(cx, cy, r)
    ry = r * 4167 // 10000
    angle = 0
    seeds = []
    for _, share in parts:
        a = math.radians(angle)
        p.line(cx, cy, cx + round(r * math.cos(a)), cy - round(ry * math.sin(a)))
        middle = math.radians(angle + share * 1.8)
        seeds.append((cx + round(r * 0.6 * math.cos(middle)), cy - round(ry * 0.6 * math.sin(middle))))
        angle += share * 3.6
    for (x, y), pattern in zip(seeds, [7, 9, 11, 1]):
        p.pattern(pattern)
        p.flood(x, y)
    p.pattern(1)


def garden_pages():
    first, second = Page(60), Page(61)
    page_frame(first, CHAPTER, TITLES[2])
    first.body([
        "Plan the orchard and the vegetable beds on a map of your garden.",
        "The planner knows when to sow, when to prune and how far apart",
        "to set your trees.",
    ])
    for i in range(4):
        x = 120 + i * 110
        first.circle(x, 120, 34)
        first.pattern(9)
        first.flood(x, 120)
        first.pattern(1)
        first.rect(x - 4, 134, x + 4, 176)
    first.line(40, 176, 600, 176)
    page_frame(second, CHAPTER, TITLES[2] + ", 2")
    second.body([
        "A calendar of the year: the months for sowing, planting out and",
        "picking, bed by bed.",
    ])
    months = "J F M A M J J A S O N D"
    second.text(180, 70, [months])
    for row, (name, start, end) in enumerate([("beans", 4, 8), ("apples", 8, 10),
                                              ("carrots", 3, 7), ("leeks", 5, 11)]):
        y = 88 + row * 22
        second.text(40, y, [name], 8)
        second.rect(180 + (start - 1) * 18, y - 2, 180 + end * 18 - 6, y + 9)
        second.pattern(11)
        second.flood(180 + (start - 1) * 18 + 4, y + 3)
        second.pattern(1)
    return [first, second]


def letter_pages():
    first, second = Page(62), Page(63)
    page_frame(first, CHAPTER, TITLES[3])
    first.body([
        "Write letters that look their best: your address at the top, the",
        "date, the greeting and the closing in their places, every time.",
    ])
    first.rect(200, 62, 440, 182)
    first.text(330, 70, ["12 Elm Row", "Alderbend"], 11)
    first.text(212, 96, ["Dear Ann,", "Thank you for the", "seeds. The beans are", "up!",
                         "     With love, Tom"], 25)
    page_frame(second, CHAPTER, TITLES[3] + ", 2")
    second.body([
        "Keep a list of the people you write to, and print the envelopes",
        "for a whole list at once.",
    ])
    for i in range(3):
        x, y = 80 + i * 170, 90 + i * 10
        second.rect(x, y, x + 150, y + 60)
        second.draw([(x, y, x + 75, y + 30), (x + 75, y + 30, x + 150, y)])
        second.rect(x + 124, y + 6, x + 144, y + 18)
    return [first, second]


def star_pages():
    first, second = Page(64), Page(65)
    page_frame(first, CHAPTER, TITLES[4])
    first.body([
        "The night sky for any evening of the year: the stars, the planets",
        "and the moon, with the names of the constellations.",
    ])
    stars = [(120, 90), (170, 80), (220, 96), (260, 120), (320, 110), (360, 140), (300, 160)]
    first.draw([(*a, *b) for a, b in zip(stars, stars[1:])])
    for x, y in stars:
        first.circle(x, y, 4)
        first.flood(x, y)
    first.circle(520, 110, 36)
    first.pattern(11)
    first.flood(520, 110)
    first.pattern(1)
    first.text(190, 170, ["the Great Bear"])
    first.text(492, 150, ["the moon"])
    page_frame(second, CHAPTER, TITLES[4] + ", 2")
    second.body([
        "Planets and their rings, drawn to scale, with the times they rise",
        "and set where you live.",
    ])
    second.circle(320, 120, 40)
    second.pattern(9)
    second.flood(320, 120)
    second.pattern(1)
    # The back of the ring shows only beside the planet.
    second.ellipse(320, 120, 180, 360, 90, 12)
    second.ellipse(320, 120, 0, 62, 90, 12)
    second.ellipse(320, 120, 118, 180, 90, 12)
    second.text(440, 150, ["a ringed planet"])
    return [first, second]


def recipe_pages():
    first, second = Page(66), Page(67)
    page_frame(first, CHAPTER, TITLES[5])
    first.body([
        "File your recipes by name, by dish or by what is in the larder,",
        "and print a card for the kitchen wall.",
    ])
    first.rect(160, 64, 480, 180)
    first.text(176, 74, ["APPLE CAKE", " ", "3 apples", "2 cups flour", "1 cup sugar",
                         "2 eggs", "Bake one hour."], 18)
    first.ellipse(400, 150, 180, 360, 50, 18)
    first.line(350, 150, 450, 150)
    page_frame(second, CHAPTER, TITLES[5] + ", 2")
    second.body([
        "Tell it how many will eat, and it works out every amount for you.",
    ])
    second.text(120, 70, ["serves 4", " ", "3 apples", "2 cups flour"], 14)
    second.arrow_across(270, 360, 90)
    second.text(380, 70, ["serves 8", " ", "6 apples", "4 cups flour"], 14)
    return [first, second]


def drawing_kit_pages():
    first, second = Page(68), Page(69)
    page_frame(first, CHAPTER, TITLES[6])
    first.body([
        "Draw on squared paper on your screen: lines, boxes, circles and",
        "fills, then print the picture or save it for later.",
    ])
    first.draw([(x, 64, x, 180) for x in range(100, 541, 20)]
               + [(100, y, 540, y) for y in range(64, 181, 8)])
    first.linestyle(3)
    first.rect(220, 96, 420, 160)
    first.ellipse(320, 128, 0, 360, 60, 22)
    first.linestyle(1)
    page_frame(second, CHAPTER, TITLES[6] + ", 2")
    second.body([
        "It also writes your drawing as a page script, ready for a book of",
        "your own made with Lantern.",
    ])
    second.rect(100, 70, 260, 170)
    second.circle(180, 120, 50)
    second.arrow_across(280, 360, 120)
    second.text(380, 84, ["circle", "180", "120", "50"], 6)
    return [first, second]


def registration_page():
    p = Page(70)
    page_frame(p, CHAPTER, "Register the Lantern Guide")
    p.body([
        "The first row of the form is the registration of this book, the",
        "Lantern Guide, for $9.95. It is free with any purchase from the",
        "catalogue: order one title and write nothing in that row.",
        " ",
        "Registered readers hear first of new books and new titles.",
    ])
    p.rect(120, 100, 520, 130)
    p.text(134, 111, ["_____ _Registration: LANTERN GUIDE___"], 40)
    return p


def disks_page():
    p = Page(71)
    page_frame(p, CHAPTER, "Disks and delivery")
    p.body([
        "Every title comes on a 5.25 inch disk or a 3.5 inch disk: the",
        "form asks which your computer takes. Press 5 or 3 when asked.",
    ])
    p.rect(100, 70, 240, 176)
    p.circle(170, 123, 20)
    p.rect(160, 150, 180, 170)
    p.rect(380, 84, 480, 162)
    p.rect(400, 84, 460, 110)
    p.rect(420, 88, 440, 106)
    p.text(128, 178, ["5.25 inch"], 9)
    p.text(394, 170, ["3.5 inch"], 8)
    return p


def last_page():
    p = Page(72)
    page_frame(p, CHAPTER, "The end")
    p.body([
        "This is the last page. Thank you for reading the Lantern Guide.",
        "QUIT or Esc keeps this page as your bookmark; GOTO takes you to",
        "any chapter. Now make a book of your own: start with page 0.",
    ])
    p.bigtext("C", 5, 320, 130, "Good night")
    p.small(320, 170, "QUILLMORE WORKS", "C")
    return p


def pages():
    result = [catalogue_cover(), how_to_order(), the_form()]
    for make in (typing_pages, ledger_pages, garden_pages, letter_pages, star_pages,
                 recipe_pages, drawing_kit_pages):
        result += make()
    return result + [registration_page(), disks_page(), last_page()]
