#!/usr/bin/env bash
# Installs what the build and the tests need, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test, then each fuzz target briefly.
# The fuzz targets are built while the tests run, at the lowest priority, so
# that the build takes only the processor time the tests leave unused.
# Arguments go to ctest. The time of each phase is printed as it ends, so that
# a log shows where the time went.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$SECONDS
phase_started=$SECONDS
phase=packages
took() {
    local now=$SECONDS
    printf '=== %s: %dm%02ds (%dm%02ds in all)\n' "$1" $(((now - phase_started) / 60)) \
        $(((now - phase_started) % 60)) $(((now - started) / 60)) $(((now - started) % 60))
    phase_started=$now
}
trap 'took "$phase (failed)"' ERR

bash scripts/install-deps.sh
took packages

phase=build
bash scripts/build.sh asan build/asan
took build

phase=tests
mkdir -p build
# A process group of its own (job control), so that an early end stops the
# whole build; the same session, since the kernel weighs priorities only
# against the other processes of one session.
set -m
nice -n 19 bash scripts/fuzz.sh --build-only </dev/null >build/fuzz-build.log 2>&1 &
fuzz_build=$!
set +m
trap 'kill -- "-$fuzz_build" 2>/dev/null || true' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd build/asan && ctest --output-on-failure -j "$(nproc)" "$@")
took tests

# A short run of every fuzz target (clang, libFuzzer) on its seeds.
phase=fuzzing
if ! wait "$fuzz_build"; then
    cat build/fuzz-build.log
    false
fi
bash scripts/fuzz.sh
took fuzzing
