#!/usr/bin/env bash
# Builds the program and every test under AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs the whole test suite there (scripts/test.sh calls it after the ordinary
# run; arguments go to ctest, e.g. -R DamagedData). The runtime data tree (Datafiles/, Images/, …)
# is not rebuilt: build-asan/bin/ links to the one of the main build, so run scripts/build.sh
# first. Benchmarks are not built here, and the data build's programs are not run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
main="$root/build"
asan="$root/build-asan"
jobs="$(nproc)"

if [ ! -d "$main/bin/Datafiles" ]; then
  echo "test-sanitizers: build the main tree first (scripts/build.sh)" >&2
  exit 2
fi

flags="-O1 -g -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="$flags" -DCMAKE_C_FLAGS_DEBUG="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null

# The programs and the test programs; not `all`, which would also build the benchmarks and run
# the data build under the sanitizers.
mapfile -t targets < <(cmake --build "$asan" --target help | sed -n 's/^\.\.\. \([A-Za-z0-9_]*_test\)$/\1/p')
cmake --build "$asan" -j "$jobs" --target cratera cratera-almanac cratera-chart cratera-data \
  "${targets[@]}"

# The shipped data tree of the main build, shared rather than made again.
for entry in "$main"/bin/*; do
  name="$(basename "$entry")"
  [ -x "$entry" ] && [ -f "$entry" ] && continue  # programs come from this build
  ln -sfn "$entry" "$asan/bin/$name"
done

# Not strict_string_checks: the X keyboard library copies names that are not zero-terminated with
# a bounded strndup, which that check reports at every start on a display.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$asan"
ctest --output-on-failure -j "$jobs" --timeout 600 "$@"
