#!/usr/bin/env bash
# Checks a site `lantern publish` made of an installed book: the bundle's files from the
# installed web bundle, every page of the book and a manifest that names them, page 0 first.
# usage: tests/package/check_site.sh SITE BOOK_DIR WEB_BUNDLE_DIR
set -euo pipefail
site=$1 book=$2 bundle=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
for file in index.html lantern.js lantern.wasm lantern-page.js book/manifest.json; do
    [ -f "$site/$file" ] || fail "the site lacks $file"
done
cmp -s "$bundle/lantern.wasm" "$site/lantern.wasm" || fail "the site's lantern.wasm is not the installed one"
for page in "$book"/*; do
    cmp -s "$page" "$site/book/$(basename "$page")" || fail "the site lacks the page $(basename "$page")"
done
python3 - "$book" "$site/book/manifest.json" <<'PY' || fail "the manifest does not name the book's pages"
import json, os, sys
manifest = json.load(open(sys.argv[2]))
assert isinstance(manifest["title"], str), manifest
assert sorted(manifest["pages"]) == sorted(os.listdir(sys.argv[1])), manifest["pages"]
assert manifest["pages"][0] == "0", manifest["pages"]
PY
