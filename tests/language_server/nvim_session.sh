#!/usr/bin/env bash
# An editor's session against `lantern lsp`: Debian's Neovim, with its built-in LSP
# client, opens a page of a book (code page 437 with box-drawing characters, CR LF line
# ends) and must show `lantern check`'s findings at the check's columns, and a hover on a
# number line that says what the program reads from it.
# Usage: nvim_session.sh LANTERN SOURCE_DIR. Skipped (77) without nvim.
set -euo pipefail
lantern=$1
command -v nvim >/dev/null || { echo "nvim is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
book=$work/book
mkdir -p "$book"
for name in 0 help goto; do printf 'mainrect\r\n' >"$book/$name"; done
# A bigtext line of 85 characters, the first ten box-drawing ones (0xCD); a number line
# with a blank after it.
{
  printf 'bigtext\r\nC\r\n2\r\n320\r\n100\r\n'
  printf '\xcd%.0s' {1..10}
  printf 'x%.0s' {1..75}
  printf '\r\ncircle\r\n100 \r\n50\r\n20\r\n'
} >"$book/5"

# check's exit code says that there are findings, which the fixture is made to have.
{ "$lantern" check "$book/5" || true; } | sed -n "s|^$book/5:\([0-9]*:[0-9]*\): warning: \(.*\)|diagnostic \1: \2|p" >"$work/expected"
[[ -s $work/expected ]] || { echo "the fixture has no findings"; exit 1; }

LANTERN=$lantern LANTERN_PAGE=$book/5 LANTERN_OUT=$work/got LANTERN_HOVER_LINE=8 \
  timeout 60 nvim --headless -u NONE -i NONE -c "luafile $(dirname "$0")/nvim_session.lua" </dev/null >/dev/null 2>&1 ||
  { echo "nvim failed:"; cat "$work/got" 2>/dev/null; exit 1; }

if ! diff <(grep '^diagnostic' "$work/got") "$work/expected"; then
  echo "Neovim's diagnostics differ from lantern check's findings"
  exit 1
fi
grep -q '^hover \*\*x\*\*.*"100 " is not a number (blank after it): it reads \*\*0\*\*' "$work/got" ||
  { echo "no hover on the number line:"; cat "$work/got"; exit 1; }
echo "Neovim shows lantern check's $(wc -l <"$work/expected") findings and the hover"
