#!/usr/bin/env bash
# Installs what the build and the tests need, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh asan build/asan
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd build/asan
status=0
ctest --output-on-failure -j "$(nproc)" "$@" || status=$?
# No process that the tests started from this build may outlive them.
left=$(for exe in /proc/[0-9]*/exe; do
    target=$(readlink "$exe" 2>/dev/null) || continue
    case "$target" in "$PWD"/*) echo "${exe%/exe} $target" ;; esac
done)
if [ -n "$left" ]; then
    echo "Processes of the build are still running after the tests:" >&2
    echo "$left" >&2
    status=1
fi
exit $status
