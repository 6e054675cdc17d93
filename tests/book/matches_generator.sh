#!/usr/bin/env bash
# The committed book is exactly what its generator writes: nobody edited a page by hand
# and forgot the generator, or the other way round.
set -euo pipefail
source_dir=$1
export LANTERN_KEYWORDS=$2  # written by the build from the command table
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$source_dir/tools/book/make_book.py" "$out" >/dev/null
diff -r "$out" "$source_dir/book" && echo "book/ matches tools/book/make_book.py"
