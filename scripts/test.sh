#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=${GARVO_TEST_BUILD:-build/sanitize}
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DGARVO_SANITIZE=ON -DGARVO_TESTS=ON -DGARVO_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
