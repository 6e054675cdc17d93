#!/usr/bin/env python3
"""Writes the committed seed corpora of the fuzzers in fuzz/corpus/: pages of the bundled
book for page_script and check, bookmarks for bookmark, and the tests' key scripts for
viewer (one byte a key, as fuzz/viewer_fuzzer.cpp reads them). Run it again after the
book or the key encoding changes. key_script gets the same key scripts as key files, and
lsp_message editors' sessions with `lantern lsp`, framed."""
import json
import pathlib
import shutil

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "fuzz" / "corpus"

# Pages that between them use every command, kept small.
SCRIPT_PAGES = ["0", "1", "4", "12", "30", "48", "50", "53", "60", "help", "goto"]
BOOKMARKS = [b"17\r\n", b"0\r\n", b"72", b"-1\r\n", b"65535\r\n", b"12\n34\r\n", b" 5\r\n", b"\x1a3\r\n", b""]

NAMED = {"up": 0x80, "down": 0x81, "left": 0x82, "right": 0x83, "home": 0x84, "end": 0x85,
         "pgup": 0x86, "pgdn": 0x87, "ins": 0x88, "del": 0x89}
NAMED.update({f"f{n}": 0x8A + n - 1 for n in range(1, 11)})
NAMED.update({f"shift+f{n}": 0x94 + n - 1 for n in range(1, 11)})
NAMED.update({"enter": 13, "esc": 27, "backspace": 8, "tab": 9, "space": 32, "ctrlbreak": 0xFF})

# Key scripts of the viewer's tests: paging, menu, help and index, GOTO, colour dialog,
# siren, bookmark, order form (with control keys typed into an answer) and Ctrl-Break.
KEY_SCRIPTS = [
    "Enter Enter Right Enter Esc",
    "Down Down Down Down Down Down Down Right Right Enter Enter",
    "Enter Enter Enter Esc Enter",
    "Enter F1 Esc", "Enter ; x", "F1 Up", "F1 F1 x", "Enter Left Left Enter Esc Right Right Enter",
    "Right Right Right Enter 1 2 Enter Down Esc",
    "Right Right Right Enter 9 Down Down Down Down Right Enter",
    "Left Left Left Enter Down Down Up Enter", "Left Left Left Enter Up Up Down Down Down Esc",
    "Left Left Left Enter Down CtrlBreak Enter",
    "Right Right Right Right Enter Esc",
    "Right Right Right Enter 0 Right Enter y \"Jo Smith\" Enter \"12 Elm Street\" Enter \"Flat 3\" Enter "
    "\"Westfield\" Enter \"Kent\" Enter \"555 0199\" Enter 5 Esc",
    "Right Right Right Enter 0 Right Enter Y Enter Enter Enter Enter Enter Enter 4 6 3 Esc",
    "Right Right Right Enter 0 Right Enter y \"Jo\" Esc Tab \"x\" Backspace Enter Enter Enter Enter Enter Enter 5",
    "Right Right Right Enter 0 Right Enter y \"Jo\" CtrlBreak \"Smith\" Enter",
    "Right Right Right Enter 0 Right Enter Enter Esc 7 n",
    "Enter CtrlBreak Esc",
    "Home End PgUp PgDn Ins Del Shift+F6 Enter Esc",
]

# Comments, raw codes with leading zeros, a quoted text over lines, a Ctrl-Break.
KEY_FILE = ("# the order form\nRight Right Right Enter 0 Right Enter y # yes\r\n"
            "\"Jo\nSmith\" Enter #013 #0027 \"#\" # a hash\nAlt+Q Ctrl+Z Shift+F10 F12 CtrlBreak\n#")


def encode(script):
    out = bytearray()
    i = 0
    while i < len(script):
        if script[i] == " ":
            i += 1
        elif script[i] == '"':
            end = script.index('"', i + 1)
            out += script[i + 1:end].encode("ascii")
            i = end + 1
        else:
            end = script.find(" ", i)
            end = len(script) if end < 0 else end
            token = script[i:end]
            out.append(NAMED[token.lower()] if token.lower() in NAMED else ord(token))
            i = end
    return bytes(out)


# Small book files beside the bundled book's: the least one, inline tables, a bad one.
BOOK_FILES = [
    b"last_page = 0\n",
    b'title = "Five"\nlanguage = "de-CH"\nlast_page = 4\nindex = { 1 = 1, "0" = 4 }\n',
    b"last_page = 4\norder = { first_page = 2, last_page = 4 }\n",
    b"last_page = 4\n[index]\n\"2\" = 5\n",
]


def fill(name, seeds):
    folder = OUT / name
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for index, data in enumerate(seeds):
        (folder / f"seed-{index:02d}").write_bytes(data)


def framed(messages):
    """Messages as the language server reads them; the first byte picks the size of the
    pieces they come in (fuzz/lsp_message_fuzzer.cpp)."""
    out = b""
    for message in messages:
        body = json.dumps({"jsonrpc": "2.0", **message}).encode()
        out += b"Content-Length: %d\r\n\r\n" % len(body) + body
    return out


def lsp_sessions(page):
    initialize = {"id": 1, "method": "initialize",
                  "params": {"capabilities": {"general": {"positionEncodings": ["utf-8"]}}}}
    on = lambda uri, **params: {"textDocument": {"uri": uri}, **params}
    at = {"line": 2, "character": 1}
    first = [initialize,
             {"method": "textDocument/didOpen", "params": {"textDocument": {
                 "uri": "file:///b/1", "languageId": "lantern-page", "version": 1, "text": page[:1500]}}},
             {"id": 2, "method": "textDocument/hover", "params": on("file:///b/1", position=at)},
             {"id": 3, "method": "textDocument/inlayHint", "params": on("file:///b/1", range={
                 "start": {"line": 0, "character": 0}, "end": {"line": 99, "character": 0}})},
             {"id": 4, "method": "textDocument/documentSymbol", "params": on("file:///b/1")},
             {"id": 5, "method": "textDocument/foldingRange", "params": on("file:///b/1")}]
    goto = "file:///b/goto"
    second = [initialize,
              {"method": "textDocument/didOpen", "params": {"textDocument": {
                  "uri": goto, "languageId": "lantern-page", "version": 1,
                  "text": "text\n1\n1\n9\n9\n\u2554 page 17~\r\n"}}},
              {"method": "textDocument/didChange", "params": {"textDocument": {"uri": goto, "version": 2},
                                                               "contentChanges": [{"text": "draw\r\n1\r\n2\r\n3\r\n"}]}},
              {"id": 2, "method": "textDocument/formatting", "params": on(goto)},
              {"id": 3, "method": "textDocument/definition", "params": on(goto, position={"line": 5, "character": 10})},
              {"id": 4, "method": "textDocument/completion", "params": on(goto, position={"line": 0, "character": 0})},
              {"id": 5, "method": "shutdown"}, {"method": "exit"}]
    book = "file:///b/book.toml"
    third = [initialize,
             {"method": "textDocument/didOpen", "params": {"textDocument": {
                 "uri": book, "languageId": "toml", "version": 1,
                 "text": "title = \"\u00c6sop \U0001d11e\"\nlast_page = 3\n\n[index]\n\"1\" = 1\n\"2\" = 9\n"}}},
             {"id": 2, "method": "textDocument/hover", "params": on(book, position={"line": 1, "character": 12})},
             {"id": 3, "method": "textDocument/definition", "params": on(book, position={"line": 4, "character": 6})},
             {"method": "textDocument/didChange", "params": {"textDocument": {"uri": book, "version": 2},
                                                              "contentChanges": [{"text": "last_page = x\n[order]\n"}]}},
             {"method": "workspace/didChangeWatchedFiles", "params": {"changes": [{"uri": "file:///b/2", "type": 1}]}},
             {"method": "textDocument/didSave", "params": on(book)},
             {"method": "textDocument/didClose", "params": on(book)},
             {"id": 4, "method": "shutdown"}, {"method": "exit"}]
    broken = b"\x03Content-Length: 5\r\n\r\n{\"a\":Content-Length: 2\r\n\r\n[]"
    return [b"\xff" + framed(first), b"\xff" + framed(second), b"\xff" + framed(third), broken]


def main():
    pages = [(ROOT / "book" / page).read_bytes() for page in SCRIPT_PAGES]
    golden = sorted((ROOT / "tests" / "golden").glob("*.page"))
    scripts = pages + [path.read_bytes() for path in golden]
    fill("page_script", scripts)
    fill("check", scripts + [b"Draw\n10\n", b"text\r\n1\r\n1\r\n1\r\n1\r\nno end"])
    fill("bookmark", BOOKMARKS)
    fill("viewer", [encode(script) for script in KEY_SCRIPTS])
    # A key file's first byte picks the sizes it is read in (fuzz/key_script_fuzzer.cpp).
    key_files = [script.replace(" Enter ", " Enter\n") for script in KEY_SCRIPTS] + [KEY_FILE]
    fill("key_script", [bytes([index * 37 % 256]) + script.encode("ascii") for index, script in enumerate(key_files)])
    fill("lsp_message", lsp_sessions((ROOT / "book" / "1").read_bytes().decode("cp437")))
    fill("book_file", [(ROOT / "book" / "book.toml").read_bytes()] + BOOK_FILES)


if __name__ == "__main__":
    main()
