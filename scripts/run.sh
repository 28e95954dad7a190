#!/usr/bin/env bash
# Builds the game in release mode with its demo bundle and runs it: in a window when a display is present, else
# headless for a bounded number of frames, writing screenshots. Extra arguments go to garvo4.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=${GARVO_RUN_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGARVO_TESTS=OFF -DGARVO_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

bundle="$build/app/bundle"
"$build/tools/content/garvo4-content" "$bundle"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$build/app/garvo4" --bundle "$bundle" "$@"
fi

shots="$build/screenshots"
rm -rf "$shots"
echo "run: no display; running headless for 300 frames"
"$build/app/garvo4" --bundle "$bundle" --headless --frames 300 --fixed-step 31 \
    --screenshot-every 60 --screenshot-dir "$shots" "$@"
echo "run: screenshots are in $(cd "$shots" && pwd)"
