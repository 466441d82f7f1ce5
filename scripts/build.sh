#!/usr/bin/env bash
# Configures and builds. Usage: scripts/build.sh [asan|release|debug] [build-dir]
#   asan    (default) Debug with AddressSanitizer and UndefinedBehaviorSanitizer (line
#           tables only), the tests without the benchmarks
#   release optimised, for the program and the benchmarks
#   debug   plain debug build
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-asan}
case "$kind" in
    # Line tables are all the sanitizers' reports need, and they make the
    # objects and the links of the test tree much smaller than full debug data.
    asan)    dir=${2:-build/asan};    flags=(-DCMAKE_BUILD_TYPE=Debug -DYB_SANITIZE=ON -DYB_BUILD_BENCH=OFF
                                             -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1) ;;
    release) dir=${2:-build/release}; flags=(-DCMAKE_BUILD_TYPE=Release) ;;
    debug)   dir=${2:-build/debug};   flags=(-DCMAKE_BUILD_TYPE=Debug) ;;
    *) echo "usage: $0 [asan|release|debug] [build-dir]" >&2; exit 2 ;;
esac
# ccache, when present, keeps compiled objects for the next build. Its cache is
# build/ccache unless CCACHE_DIR names another (one shared by several work trees
# of the repository, say), so that a build writes nothing outside the tree.
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_DIR="${CCACHE_DIR:-$PWD/build/ccache}"
    flags+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
