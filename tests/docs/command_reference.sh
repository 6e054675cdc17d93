#!/bin/bash
# docs/AUTHORING.md's reference of the commands is the one the command table makes, and
# each example's picture in docs/commands/ is what `lantern render` draws of it today.
# Called as: command_reference.sh SOURCE_DIR GENERATED_REFERENCE EXAMPLES_DIR LANTERN
set -euo pipefail
SOURCE=$1 GENERATED=$2 EXAMPLES=$3 LANTERN=$4
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
HOW="run scripts/update-authoring-reference.sh (after a build) and commit docs/AUTHORING.md and docs/commands/"

# The lines between the markers, as update-authoring-reference.sh puts them there.
sed -n '/^<!-- command reference: begin/,/^<!-- command reference: end/p' "$SOURCE/docs/AUTHORING.md" |
    sed '1d;$d' >"$WORK/in-docs.md"
if ! cmp -s "$WORK/in-docs.md" "$GENERATED"; then
    diff -u "$WORK/in-docs.md" "$GENERATED" | head -40 >&2 || true
    echo "FAIL: the commands' reference in docs/AUTHORING.md differs from the command table's; $HOW" >&2
    exit 1
fi

failed=0
for example in "$EXAMPLES"/*; do
    keyword=$(basename "$example")
    picture="$SOURCE/docs/commands/$keyword.png"
    "$LANTERN" render "$example" -o "$WORK/$keyword.png" >/dev/null
    if ! cmp -s "$WORK/$keyword.png" "$picture"; then
        echo "FAIL: docs/commands/$keyword.png is not what lantern render draws of its example" >&2
        failed=1
    fi
done
for picture in "$SOURCE"/docs/commands/*.png; do
    [ -e "$EXAMPLES/$(basename "$picture" .png)" ] || { echo "FAIL: $picture belongs to no command" >&2; failed=1; }
done
[ "$failed" = 0 ] || { echo "$HOW" >&2; exit 1; }
echo ok
