#!/usr/bin/env bash
# Builds and runs every test: the normal build (with the window tests under Xvfb), the web
# edition and its browser tests, the fuzzers for FUZZ_SECONDS (60) each, then the whole
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer (last, so that the run
# closes on the test summary).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

# The presets of CMakePresets.json, with every compiler warning an error.
cmake --preset default -DLANTERN_WERROR=ON
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

# The web edition: built once, then its browser tests in headless Chromium.
scripts/build-web.sh
(cd tests/web && npm ci --no-audit --no-fund && node --test)
# The editor extension: its grammar on the bundled pages, then packaged as a .vsix.
(cd editors/vscode && npm ci --no-audit --no-fund &&
  LANTERN_KEYWORD_LIST=../../build/generated/keywords/keywords.txt node --test test/ && npm run package)
# An installation into a prefix that is moved away, now with the web bundle to publish with.
ctest --preset default -R '^package\.install_prefix$' --output-on-failure

# The Debian package, installed and tried as a new user would, then removed.
tests/package/deb.sh build

# The fuzzers, a bounded time each.
LANTERN_WERROR=ON FUZZ_SECONDS=${FUZZ_SECONDS:-60} scripts/fuzz.sh

cmake --preset sanitize -DLANTERN_WERROR=ON
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"
