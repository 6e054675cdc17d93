#!/usr/bin/env bash
# The Debian package as a new user meets it: builds it with cpack in BUILD_DIR, installs it
# with apt-get, and from an empty folder as an ordinary user (made here when missing)
# checks the version, a headless run of the bundled book with the bookmark in the user's
# state folder, `lantern publish` of the bundled book with the installed web bundle (built
# by scripts/build-web.sh before the package), the man page and the menu entry; then
# removes the package, and the user and files it made, whatever happened.
# usage: tests/package/deb.sh BUILD_DIR   (as root, or with sudo)
set -euo pipefail
build=$(cd "$1" && pwd -P)
source_dir=$(cd "$(dirname "$0")/../.." && pwd -P)
user=lantern-ci
sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
work=$(mktemp -d)
chmod 755 "$work"
installed=no
made_user=no
state_existed=yes

fail() { echo "FAIL: $*" >&2; exit 1; }

cleanup() {
    if [ "$installed" = yes ]; then $sudo apt-get remove -y -qq lantern >/dev/null 2>&1 || echo "could not remove lantern" >&2; fi
    if [ "$made_user" = yes ]; then
        $sudo userdel -r "$user" >/dev/null 2>&1 || echo "could not remove the user $user" >&2
    elif [ "$state_existed" = no ]; then
        $sudo rm -rf "$(getent passwd "$user" | cut -d: -f6)/.local/state/lantern/book"
    fi
    $sudo rm -rf "$work"
}
trap cleanup EXIT

# Someone's own installation is left alone.
if dpkg-query -W -f='${Status}' lantern 2>/dev/null | grep -q "install ok installed"; then
    fail "a lantern package is installed already; remove it first"
fi

rm -f "$build"/lantern_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log") || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(echo "$build"/lantern_*.deb)
[ -f "$deb" ] || fail "cpack made no package"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package's dependencies lack SDL: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -c "$deb" >"$work/contents"
grep -q '/usr/share/lantern/web/lantern.wasm$' "$work/contents" ||
    fail "the package holds no web bundle: build it with scripts/build-web.sh before the package"
cp "$deb" "$work/"

installed=yes
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$work/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get install"; }

if ! id "$user" >/dev/null 2>&1; then
    $sudo useradd --create-home --shell /bin/bash "$user"
    made_user=yes
fi
home=$(getent passwd "$user" | cut -d: -f6)
[ -e "$home/.local/state/lantern/book" ] || state_existed=no

# A login-like environment: the user's own home, no DISPLAY, nothing of the build.
as_user() { $sudo runuser -u "$user" -- env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 "$@"; }

as_user sh -c 'cd "$(mktemp -d)" && lantern --version' | grep -q '^lantern ' || fail "lantern --version"
as_user sh -c 'cd "$(mktemp -d)" && lantern play --keys "Enter Esc" && ls -A' >"$work/play.out" ||
    fail "lantern play of the bundled book: $(cat "$work/play.out")"
[ -z "$(cat "$work/play.out")" ] || fail "lantern play wrote into the folder it ran in: $(cat "$work/play.out")"
[ "$($sudo cat "$home/.local/state/lantern/book/resume")" = $'1\r' ] || fail "no bookmark in the state folder"
[ ! -e /usr/share/lantern/book/resume ] || fail "the bookmark went into the installed book"
as_user lantern --where | grep -qx "book: /usr/share/lantern/book" || fail "lantern --where: $(as_user lantern --where)"
# root, who could write there, keeps the installed book's bookmark in its state folder too:
# the package's folders stay as installed, and removing the package leaves none behind.
$sudo env -u XDG_STATE_HOME HOME="$work/root-home" lantern play /usr/share/lantern/book --keys "Enter Esc" \
    >"$work/root-play.out" 2>&1 || fail "lantern play as root: $(cat "$work/root-play.out")"
[ ! -e /usr/share/lantern/book/resume ] || fail "root's bookmark went into the installed book"
[ "$($sudo cat "$work/root-home/.local/state/lantern/book/resume")" = $'1\r' ] || fail "no bookmark in root's state folder"

# The bundled book as a web site, from the installed web bundle, in a folder of the user's.
$sudo install -d -o "$user" "$work/publish"
as_user sh -c "cd '$work/publish' && lantern publish -o site" >"$work/publish.log" 2>&1 ||
    fail "lantern publish of the bundled book: $(cat "$work/publish.log")"
"$source_dir/tests/package/check_site.sh" "$work/publish/site" /usr/share/lantern/book /usr/share/lantern/web
if found=$(strings -a /usr/bin/lantern | grep -F -e "$source_dir" -e "$build"); then
    fail "/usr/bin/lantern holds paths of the source or build tree: $(echo "$found" | head -3)"
fi

man -w lantern >/dev/null || fail "man -w lantern"
desktop-file-validate /usr/share/applications/lantern.desktop || fail "desktop-file-validate"
[ -x /usr/libexec/lantern/lantern-window ] || fail "no window program"
ldd /usr/bin/lantern | grep -q SDL && fail "lantern links SDL"
echo "package: ok ($(basename "$deb"))"
