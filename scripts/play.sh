#!/usr/bin/env bash
# Sets up what is missing, builds the game and starts it.
# Extra arguments go to the game (for example --fullscreen or --debug).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
build="${RARORU_BUILD:-$here/build/release}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRARORU_TESTS=OFF -DRARORU_BENCH=OFF >/dev/null
cmake --build "$build" --target raroru
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "$*" = "${*#--headless}" ]; then
  echo "No display here: run headless with $build/raroru --headless --script tests/play/main_menu.play --shots /tmp/raroru-shots"
  exit 2
fi
exec "$build/raroru" "$@"
