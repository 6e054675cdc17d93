#!/usr/bin/env bash
# `cmake --install` into a prefix of its own, which is then moved elsewhere: the installed
# programs hold no path of the source or build tree, find their book in the moved prefix,
# and `lantern publish` makes a site there from the installed web bundle. Without a built
# web bundle (scripts/build-web.sh) the publishing is not tried and the test is skipped
# (exit 77) after the rest.
# usage: tests/package/install_prefix.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd -P)
source_dir=$(cd "$2" && pwd -P)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install"; }
mv "$work/first" "$work/moved"
prefix=$work/moved

for program in "$prefix/bin/lantern" "$prefix"/libexec/lantern/*; do
    [ -f "$program" ] || continue
    if found=$(strings -a "$program" | grep -F -e "$source_dir" -e "$build"); then
        fail "$program holds paths of the source or build tree: $(echo "$found" | head -3)"
    fi
done
[ ! -e "$prefix/bin/lantern-build-tree" ] || fail "the build tree's marker was installed"

mkdir "$work/run"
cd "$work/run"
export XDG_STATE_HOME=$work/state
"$prefix/bin/lantern" --where | grep -qxF "book: $prefix/share/lantern/book" ||
    fail "lantern --where: $("$prefix/bin/lantern" --where)"

if [ ! -f "$prefix/share/lantern/web/lantern.wasm" ]; then
    echo "skipped publishing: no web bundle was installed (build it with scripts/build-web.sh)"
    grep -i -A2 "web bundle" "$work/install.log" || true
    exit 77
fi
"$prefix/bin/lantern" publish -o site >"$work/publish.log" 2>&1 ||
    { cat "$work/publish.log" >&2; fail "lantern publish from the moved prefix"; }
"$here/check_site.sh" site "$prefix/share/lantern/book" "$prefix/share/lantern/web"
[ -z "$(ls -A "$work/run" | grep -v '^site$')" ] || fail "publish wrote beside the site: $(ls -A "$work/run")"
echo "install prefix: ok"
