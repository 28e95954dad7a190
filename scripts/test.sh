#!/usr/bin/env bash
# Builds the suite twice and runs it each time: with AddressSanitizer and UndefinedBehaviorSanitizer (with the
# benchmarks, so they keep compiling), then as a Release build without benchmarks or debug information, since some
# faults (reused addresses, uninitialised reads, optimiser-visible undefined behaviour) show only there. Both are of
# build type Release at -O2: the code that the instrumented build leaves uninstrumented (the tests' own code, the
# content builder) is then compiled there exactly as in the Release build, which takes those objects from ccache.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
run_suite() {
    local build=$1
    shift
    echo "test: building $build"
    cmake -S . -B "$build" -G Ninja "$@" >/dev/null
    cmake --build "$build" -j "$jobs"
    echo "test: running $build"
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
}

# -O2, the default build's level (CMake's Release has -O3, which compiles a fifth slower).
release=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG")
run_suite "${GARVO_TEST_BUILD:-build/sanitize}" "${release[@]}" -DGARVO_SANITIZE=ON -DGARVO_TESTS=ON \
    -DGARVO_BENCHMARKS=ON
run_suite "${GARVO_TEST_RELEASE_BUILD:-build/release-tests}" "${release[@]}" -DGARVO_SANITIZE=OFF -DGARVO_TESTS=ON \
    -DGARVO_BENCHMARKS=OFF
