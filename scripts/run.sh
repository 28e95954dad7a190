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
rm -rf "$shots" "$build/documents"
echo "run: no display; playing the demo replay headless (title, level select, stage 0)"
"$build/app/garvo4" --bundle "$bundle" --headless --skip-story-movie --fixed-step 31 --replay tests/app/replays/title-to-stage.replay \
    --documents "$build/documents" --screenshot-every 30 --screenshot-dir "$shots" "$@"
echo "run: screenshots are in $(cd "$shots" && pwd)"
