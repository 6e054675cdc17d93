#!/usr/bin/env python3
"""Writes the bundled book into book/: the page scripts "0" ... "72", "help" and "goto".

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
    print(f"{len(pages)} pages written to {out}")


if __name__ == "__main__":
    main()
