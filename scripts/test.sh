#!/usr/bin/env bash
# Builds everything and runs every test: once in the ordinary build; then the parsers' fuzz targets
# under clang's libFuzzer for a moment each (skipped without clang); then the whole suite once more
# with the program and the tests built under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
(cd "$root/build" && ctest --output-on-failure -j "$(nproc)")
"$root/scripts/test-libfuzzer.sh"
"$root/scripts/test-sanitizers.sh"
