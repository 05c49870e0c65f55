#!/bin/sh
# Installs what is missing, builds the native (sanitized) and the Win32 trees, the package and
# the benchmarks (without running them), and runs every test: natively, under ThreadSanitizer,
# under Wine (with Xvfb when there is no display), the packaged program once, and the short
# fuzz runs. The tests under Wine run beside the later phases; each phase prints its start.
# Usage: scripts/test.sh [--no-install] [--no-fuzz]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${GP_BUILD_DIR:-$ROOT/build}"
JOBS=$(nproc)
install=1
fuzz=1
for a in "$@"; do
    case "$a" in
        --no-install) install=0 ;;
        --no-fuzz) fuzz=0 ;;
    esac
done

if [ "$install" = 1 ]; then
    if [ "$(id -u)" = 0 ]; then "$ROOT/scripts/install-deps.sh"; else sudo "$ROOT/scripts/install-deps.sh"; fi
fi

. "$ROOT/scripts/wine-env.sh"

# The Release tree of the package compiles the program's sources with the Win32 tree's flags:
# a compiler cache serves it from the Win32 tree's objects (and every tree on the next run).
if command -v ccache >/dev/null 2>&1 && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_DIR="${CCACHE_DIR:-$BUILD/ccache}" CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
fi

# Each phase's start, with the clock and the seconds since the run began.
T0=$(date +%s)
phase() { echo "== $* ($(date -u +%H:%M:%S), $(($(date +%s) - T0)) s)"; }

phase "win32 build"
cmake -S "$ROOT" -B "$BUILD/win32" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD/win32" -j "$JOBS"

status=0
# The run under Wine is as long as the tests that take the display one after another, and
# leaves most of the machine idle meanwhile: the package, the native tree and its tests,
# ThreadSanitizer, the benchmarks' build and the fuzz runs go beside it, at a lower priority
# so that the tests under Wine keep their pace. Its output follows theirs.
phase "win32 tests under Wine, beside the phases below (output when they end)"
WINE_LOG="$BUILD/win32-tests.log"
(
    trap 'gp_wine_down; gp_display_down' EXIT
    gp_display_up
    gp_wine_up "$BUILD/win32"
    cd "$BUILD/win32" && ctest -j "$JOBS" --output-on-failure
) >"$WINE_LOG" 2>&1 &
wine_pid=$!
SIDE_JOBS=$(((JOBS + 1) / 2))

phase "package (Release tree, build/package/Glimmerpost)"
packaged=1
GP_JOBS="$JOBS" nice -n 10 "$ROOT/scripts/package.sh" || { packaged=0; status=1; }

phase "native build (AddressSanitizer, UBSan)"
{ nice -n 10 cmake -S "$ROOT" -B "$BUILD/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    nice -n 10 cmake --build "$BUILD/native" -j "$JOBS"; } || status=1

phase "native tests"
# LeakSanitizer is on: a reader that runs for days must not grow.
(cd "$BUILD/native" && ASAN_OPTIONS=detect_leaks=1 nice -n 10 ctest -j "$SIDE_JOBS" --output-on-failure) ||
    status=1

phase "ThreadSanitizer (threaded tests)"
GP_JOBS="$JOBS" nice -n 10 "$ROOT/scripts/tsan.sh" "$BUILD/tsan" || status=1

phase "benchmark build (native, built only: they are run by hand)"
{ nice -n 10 cmake -S "$ROOT" -B "$BUILD/bench" -DCMAKE_BUILD_TYPE=Release -DGP_SANITIZE=OFF \
    -DGP_BENCH=ON >/dev/null &&
    nice -n 10 cmake --build "$BUILD/bench" -j "$JOBS" --target FeedBench HtmlBench TemplateBench \
        MergeBench XmlRpcBench TreeSaveBench XmlColdBench StopAllBench FindItemsBench; } || status=1

if [ "$fuzz" = 1 ]; then
    phase "fuzz runs"
    GP_JOBS="$JOBS" nice -n 10 "$ROOT/scripts/fuzz.sh" "$BUILD/fuzz" || status=1
fi

phase "waiting for the win32 tests under Wine"
wine_status=0
wait "$wine_pid" || wine_status=1
cat "$WINE_LOG"
[ "$wine_status" = 0 ] || status=1

phase "the packaged program, started once"
if [ "$packaged" = 1 ]; then
    GP_JOBS="$JOBS" "$ROOT/scripts/package.sh" --start-check || status=1
else
    echo "No package to start: its build failed above."
fi

phase "end"
[ "$status" = 0 ] && echo "All tests passed." || echo "Some tests failed."
exit "$status"
