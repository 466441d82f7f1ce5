#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer into build/fuzz and runs each for a few seconds
# on its seeds (YB_FUZZ_SECONDS, 5 by default).
# Usage: scripts/fuzz.sh [--build-only] [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
if [ "${1:-}" = --build-only ]; then build_only=true; shift; fi
dir=${1:-build/fuzz}
flags=(-DCMAKE_BUILD_TYPE=Debug -DYB_FUZZ=ON -DYB_BUILD_TESTS=OFF -DYB_BUILD_BENCH=OFF
       -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
       -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only
       -DYB_FUZZ_SECONDS="${YB_FUZZ_SECONDS:-5}")
# The compiler cache as scripts/build.sh keeps it.
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_DIR="${CCACHE_DIR:-$PWD/build/ccache}"
    flags+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)" --target yb_fuzz_all
if $build_only; then exit 0; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
