#!/usr/bin/env python3
"""Writes the bundled book into book/: the page scripts "0" ... "72", "help" and "goto",
and its book file book.toml, whose layout is the classic book's.

    python3 tools/book/make_book.py [OUTPUT_DIR]

The pages are committed as files; this script is how they were made, and the place to
change them so that frames, headings and text widths stay the same across the book. It
reads the keywords from the build (build/generated/keywords/keywords.txt, or the file
$LANTERN_KEYWORDS names), which writes them from the command table.
"""

import pathlib
import sys

import catalogue
import chapters_drawing
import chapters_motion
import chapters_words
import front

ROOT = pathlib.Path(__file__).resolve().parents[2]

# The classic layout: the order form on the catalogue's pages, the index digits opening
# the chapters (the page each chapter starts on).
BOOK_FILE = """\
title = "Lantern Guide: how to read and write illustrated books"
language = "en"
last_page = 72

[order]
first_page = 53
last_page = 72

[index]
"1" = 1
"2" = 4
"3" = 8
"4" = 12
"5" = 17
"6" = 33
"7" = 41
"8" = 47
"9" = 48
"0" = 53
"""


def all_pages():
    return (front.front_pages() + chapters_drawing.pages() + chapters_words.pages()
            + chapters_motion.pages() + catalogue.pages())


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "book"
    out.mkdir(parents=True, exist_ok=True)
    pages = all_pages()
    names = [p.name for p in pages]
    expected = [str(n) for n in range(73)] + ["help", "goto"]
    missing = sorted(set(expected) - set(names), key=lambda n: (len(n), n))
    assert not missing, f"pages missing: {missing}"
    assert len(names) == len(set(names)), "a page is written twice"
    for page in pages:
        (out / page.name).write_bytes(page.script().encode("ascii"))
    (out / "book.toml").write_text(BOOK_FILE, encoding="utf-8")
    print(f"{len(pages)} pages written to {out}")


if __name__ == "__main__":
    main()
