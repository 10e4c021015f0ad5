#!/usr/bin/env bash
# Builds every parser's fuzz target with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) into build-fuzz/ and runs each for a couple of seconds on a
# scratch copy of its seed corpus (tests/fuzz/corpus/<target>/, never written to). Fails on any
# crash, leak, timeout or sanitizer report and names the input that caused it. Skipped, with a
# line saying so, where clang or its fuzzer runtime is missing (GCC has no libFuzzer).
# CRATERA_LIBFUZZER_SECONDS sets the time per target (2 by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
corpus="$root/tests/fuzz/corpus"
seconds="${CRATERA_LIBFUZZER_SECONDS:-2}"
jobs="$(nproc)"

# Does clang build and run a fuzzer at all?
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
cat >"$probe/probe.cpp" <<'EOF'
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
EOF
if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null ||
   ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
       >/dev/null 2>&1 ||
   ! "$probe/probe" -runs=1 >/dev/null 2>&1; then
  echo "test-libfuzzer: skipped (clang++ with libFuzzer is not available; install clang and libclang-rt-14-dev)"
  exit 0
fi

cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCRATERA_LIBFUZZER=ON >/dev/null
# Only the fuzz executables and the Qt-free libraries they link; nothing of the Qt layers.
cmake --build "$build" -j "$jobs" --target libfuzzer_targets

# Targets are the corpus folders; each has its executable.
mapfile -t targets < <(find "$corpus" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
scratch="$build/fuzz-runs"
rm -rf "$scratch"
mkdir -p "$scratch"
# The targets' temporary files (the settings records are written and read back on every input)
# in memory where the system offers it: a hundred times faster than on disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  tmp="$(mktemp -d /dev/shm/cratera-libfuzzer-XXXXXX)"
else
  tmp="$scratch/tmp"
  mkdir -p "$tmp"
fi
trap 'rm -rf "$probe" "$tmp"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=()
for target in "${targets[@]}"; do
  exe="$build/fuzz/${target}_libfuzzer"
  if [ ! -x "$exe" ]; then
    echo "test-libfuzzer: $target: no executable for corpus/$target" >&2
    failed+=("$target")
    continue
  fi
  work="$scratch/$target"
  mkdir -p "$work/corpus"
  cp -R "$corpus/$target/." "$work/corpus/"
  # Crashing inputs land in $work/ as crash-*, leak-*, timeout-*, oom-*.
  status=0
  (cd "$work" && TMPDIR="$tmp" "$exe" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$work/" \
      corpus >"$work/log.txt" 2>&1) || status=$?
  stats="$(grep -E '^#[0-9]+[[:space:]]+DONE' "$work/log.txt" | tail -1 || true)"
  if [ "$status" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' \
       "$work/log.txt"; then
    echo "test-libfuzzer: $target FAILED (exit $status); log: $work/log.txt"
    grep -E 'ERROR:|SUMMARY:|runtime error:|fuzz invariant failed' "$work/log.txt" | head -5 || true
    grep -E 'Test unit written to' "$work/log.txt" || true
    failed+=("$target")
  else
    printf '%-18s %s\n' "$target" "$stats"
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "test-libfuzzer: ${#failed[@]} target(s) failed: ${failed[*]}" >&2
  exit 1
fi
echo "test-libfuzzer: ${#targets[@]} targets ran ${seconds} s each without a fault"
