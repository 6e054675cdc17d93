#!/bin/bash
# Puts the commands' reference that the build made from the command table into
# docs/AUTHORING.md, between its markers, and draws each example into docs/commands/.
# Run after `cmake --build --preset default` (BUILD=build-dir to use another build).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
cmake --build "$BUILD" --target lantern_command_reference_md lantern
GENERATED=$BUILD/generated/keywords/command_reference.md
EXAMPLES=$BUILD/generated/keywords/command_examples
python3 - "$GENERATED" <<'PY'
import re, sys
reference = open(sys.argv[1], encoding='utf-8').read()
docs = open('docs/AUTHORING.md', encoding='utf-8').read()
begin = re.search(r'^<!-- command reference: begin[^\n]*\n', docs, re.M)
end = re.search(r'^<!-- command reference: end', docs, re.M)
open('docs/AUTHORING.md', 'w', encoding='utf-8').write(docs[:begin.end()] + reference + docs[end.start():])
PY
rm -f docs/commands/*.png
for example in "$EXAMPLES"/*; do
    "$BUILD/app/lantern" render "$example" -o "docs/commands/$(basename "$example").png" >/dev/null
done
echo "docs/AUTHORING.md and docs/commands/ now follow the command table"
