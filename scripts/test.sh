#!/usr/bin/env bash
# Sets up what is missing, builds the game and its tests, and runs every test.
# RARORU_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
if [ "${RARORU_SANITIZE:-0}" = 1 ]; then
  build="${RARORU_BUILD:-$here/build/sanitize}"
  flags=(-DCMAKE_BUILD_TYPE=Debug -DRARORU_SANITIZE=ON -DRARORU_BENCH=OFF)
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
  export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  build="${RARORU_BUILD:-$here/build/test}"
  flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi
cmake -S "$here" -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build"
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
