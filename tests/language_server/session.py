#!/usr/bin/env python3
"""`lantern lsp` as an editor runs it: initialize, open each page, diagnostics, hover,
inlay hints, completion, a change, formatting, a book's book file (its findings, an error
typed in, hover, go to definition, a page made), shutdown and exit. The diagnostics of every
bundled page and of the check's fuzz seeds must be `lantern check`'s findings, word for
word and place for place. Then the ends a client can bring: a 10 MB page, a client that
goes away mid-message, a stream that cannot be framed.

Usage: session.py LANTERN SOURCE_DIR
"""

import json
import os
import pathlib
import subprocess
import sys
import tempfile

TIMEOUT_S = 60


class Client:
    def __init__(self, lantern):
        self.process = subprocess.Popen([lantern, "lsp"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.next_id = 0
        self.notifications = []

    def send(self, message):
        body = json.dumps(message).encode()
        self.process.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.process.stdin.flush()

    def read(self):
        length = None
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the server ended: " + self.process.stderr.read().decode())
            if line == b"\r\n":
                break
            name, value = line.decode().split(":", 1)
            if name.lower() == "content-length":
                length = int(value)
        return json.loads(self.process.stdout.read(length))

    def request(self, method, params):
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": self.next_id, "method": method, "params": params})
        while True:
            message = self.read()
            if message.get("id") == self.next_id:
                return message
            self.notifications.append(message)

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def diagnostics(self, uri):
        while True:
            for i, message in enumerate(self.notifications):
                if message["method"] == "textDocument/publishDiagnostics" and message["params"]["uri"] == uri:
                    del self.notifications[i]
                    return message["params"]["diagnostics"]
            self.notifications.append(self.read())

    def end(self):
        return self.process.wait(timeout=TIMEOUT_S)


def check_findings(lantern, path):
    """(line, column, message) of each finding `lantern check` prints for the file."""
    printed = subprocess.run([lantern, "check", str(path)], capture_output=True, timeout=TIMEOUT_S).stdout
    findings = []
    prefix = (str(path) + ":").encode("cp437")
    for line in printed.split(b"\n"):
        if not line.startswith(prefix):
            continue
        rest = line[len(prefix):].decode("cp437")
        line_number, column, message = rest.split(":", 2)
        findings.append((int(line_number), int(column), message.removeprefix(" warning: ")))
    return findings


def open_page(client, path, text, version=1):
    uri = path.as_uri()
    client.notify("textDocument/didOpen",
                  {"textDocument": {"uri": uri, "languageId": "lantern-page", "version": version, "text": text}})
    return uri


def book_file_session(client, failures):
    """A book's book file in the editor: an error typed into it, a digit and a last_page
    that promise a page the folder lacks, the page made, hover and go to definition."""
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        for name in ("0", "1", "help", "goto"):
            (folder / name).write_bytes(b"mainrect\r\n")
        book_file = folder / "book.toml"
        saved = 'title = "\u00c6sop"\nlast_page = 2\n\n[index]\n"1" = 1\n"2" = 2\n'
        book_file.write_text(saved, encoding="utf-8")
        uri = book_file.as_uri()
        client.notify("textDocument/didOpen",
                      {"textDocument": {"uri": uri, "languageId": "toml", "version": 1, "text": saved}})
        said = [(d["range"]["start"]["line"], d["range"]["start"]["character"], d["message"])
                for d in client.diagnostics(uri)]
        expected = [(1, 12, 'the book has no page script "2"'),
                    (5, 6, 'the index digit "2" opens page 2, which the book lacks')]
        if said != expected:
            failures.append(f"book.toml's findings: {said}, not {expected}")

        # An error typed in after a character outside ASCII: placed in UTF-16 units.
        client.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 2}, "contentChanges": [
            {"text": 'title = "\u00c6sop" x\nlast_page = 2\n'}]})
        typed = client.diagnostics(uri)
        if len(typed) != 1 or typed[0]["range"]["start"] != {"line": 0, "character": 15}:
            failures.append(f"the error typed into book.toml: {typed}")
        client.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 3},
                                                 "contentChanges": [{"text": saved}]})
        client.diagnostics(uri)

        hover = client.request("textDocument/hover", {"textDocument": {"uri": uri},
                                                      "position": {"line": 1, "character": 3}})["result"]
        if not hover or "last_page" not in hover["contents"]["value"]:
            failures.append(f"hover on last_page: {hover}")
        hover = client.request("textDocument/hover", {"textDocument": {"uri": uri},
                                                      "position": {"line": 5, "character": 6}})["result"]
        if not hover or "no page 2" not in hover["contents"]["value"]:
            failures.append(f"hover on a missing page's number: {hover}")
        definition = client.request("textDocument/definition", {"textDocument": {"uri": uri},
                                                                "position": {"line": 4, "character": 6}})["result"]
        if not definition or definition["uri"] != (folder / "1").as_uri():
            failures.append(f"go to definition from the digit 1's page: {definition}")

        # Page 2 made outside the editor: the book file's findings are cleared.
        (folder / "2").write_bytes(b"mainrect\r\n")
        client.notify("workspace/didChangeWatchedFiles", {"changes": [{"uri": (folder / "2").as_uri(), "type": 1}]})
        cleared = client.diagnostics(uri)
        if cleared != []:
            failures.append(f"page 2 made, book.toml still says {cleared}")
        client.notify("textDocument/didClose", {"textDocument": {"uri": uri}})
        client.diagnostics(uri)


def main():
    lantern, source = sys.argv[1], pathlib.Path(sys.argv[2]).resolve()
    failures = []
    client = Client(lantern)
    init = client.request("initialize", {"processId": os.getpid(), "capabilities": {},
                                         "initializationOptions": {"debounceMs": 0}})
    assert init["result"]["capabilities"]["positionEncoding"] == "utf-16", init
    client.notify("initialized", {})

    pages = sorted(path for path in (source / "book").iterdir() if path.name != "book.toml")
    seeds = sorted((source / "fuzz/corpus/check").iterdir()) + sorted((source / "fuzz/corpus/page_script").iterdir())
    compared = 0
    for path in pages + seeds:
        # Code page 437's characters are all in the BMP: a UTF-16 unit is a byte of the page.
        text = path.read_bytes().decode("cp437")
        uri = open_page(client, path, text)
        got = [(d["range"]["start"]["line"] + 1, d["range"]["start"]["character"] + 1, d["message"])
               for d in client.diagnostics(uri)]
        expected = check_findings(lantern, path)
        if got != expected:
            failures.append(f"{path}: diagnostics {got[:3]}... differ from lantern check's {expected[:3]}...")
        client.notify("textDocument/didClose", {"textDocument": {"uri": uri}})
        if client.diagnostics(uri) != []:
            failures.append(f"{path}: closing it does not clear its diagnostics")
        compared += 1

    # One page through the rest of an editor's requests.
    page = source / "book/1"
    uri = open_page(client, page, page.read_bytes().decode("cp437"))
    client.diagnostics(uri)
    hover = client.request("textDocument/hover", {"textDocument": {"uri": uri}, "position": {"line": 0, "character": 1}})
    if "contents" not in (hover.get("result") or {}):
        failures.append(f"no hover on the first keyword: {hover}")
    hints = client.request("textDocument/inlayHint", {"textDocument": {"uri": uri}, "range": {
        "start": {"line": 0, "character": 0}, "end": {"line": 40, "character": 0}}})["result"]
    if not hints:
        failures.append("no inlay hints")
    completion = client.request("textDocument/completion",
                                {"textDocument": {"uri": uri}, "position": {"line": 0, "character": 0}})["result"]
    if "bigtext" not in [item["label"] for item in completion]:
        failures.append("no bigtext among the completions")
    client.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": 2},
                                             "contentChanges": [{"text": "circle\n100\n50\n20\n"}]})
    changed = client.diagnostics(uri)
    if not changed or "line feed" not in changed[0]["message"]:
        failures.append(f"the changed text's diagnostics: {changed}")
    edits = client.request("textDocument/formatting", {"textDocument": {"uri": uri}, "options": {
        "tabSize": 4, "insertSpaces": True}})["result"]
    if len(edits) != 4 or any(e["newText"] != "\r" for e in edits):
        failures.append(f"formatting: {edits}")

    # A page of 10 MB: checked, its diagnostics cut to the most an editor is sent, and answered.
    big = "line\r\n" + "x\r\n" * (10 * 1024 * 1024 // 3)
    big_uri = open_page(client, pathlib.Path("/tmp/big-page"), big)
    if len(client.diagnostics(big_uri)) > 2000:
        failures.append("the 10 MB page's diagnostics are not cut short")
    hover = client.request("textDocument/hover",
                           {"textDocument": {"uri": big_uri}, "position": {"line": 0, "character": 0}})
    if "contents" not in (hover.get("result") or {}):
        failures.append("no hover on the 10 MB page")

    book_file_session(client, failures)

    if client.request("shutdown", None).get("result", 1) is not None:
        failures.append("shutdown's answer is not null")
    if "error" not in client.request("textDocument/hover", {"textDocument": {"uri": uri},
                                                            "position": {"line": 0, "character": 0}}):
        failures.append("a request after shutdown is answered")
    client.notify("exit", None)
    if client.end() != 0:
        failures.append("exit after shutdown does not end with 0")

    # A client that goes away in the middle of a message; a stream that cannot be framed.
    for stream, why in ((b"Content-Length: 100\r\n\r\n{\"jsonrpc\"", "gone mid-message"),
                        (b"GET / HTTP/1.1\r\nHost: x\r\n\r\n", "not framed")):
        process = subprocess.run([lantern, "lsp"], input=stream, capture_output=True, timeout=TIMEOUT_S)
        if process.returncode != 1:
            failures.append(f"{why}: exit code {process.returncode}, stderr {process.stderr!r}")

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{compared} pages compared with lantern check; {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
