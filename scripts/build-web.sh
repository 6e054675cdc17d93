#!/usr/bin/env bash
# Builds the web edition: the font generator natively (it runs at build time), the viewer
# as WebAssembly with emscripten, then publishes the bundled book with it into
# build-web/site/. The native build is LANTERN_NATIVE_BUILD (default build/, configured
# here when missing); `lantern publish` comes from it too.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${LANTERN_NATIVE_BUILD:-build}
out=build-web
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi

if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
fi
cmake --build "$native" -j 2 --target lantern_fontgen lantern lantern_icons

# Debian's emcc finds its node modules only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B "$out/cross" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DLANTERN_FONTGEN="$PWD/$native/tools/fontgen/lantern_fontgen" >/dev/null
cmake --build "$out/cross" -j 2
# The icons of the installable page, drawn as the desktop's are.
for size in 192 512; do
  cp "$native/packaging/icons/${size}x${size}/lantern.png" "$out/cross/web/icon-$size.png"
done

rm -rf "$out/site"
"$native/app/lantern" publish book -o "$out/site" --bundle "$out/cross/web"  # the title is the book file's
