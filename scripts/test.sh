#!/bin/sh
# Installs what is missing, builds the native (sanitized) and the Win32 trees and the
# benchmarks (without running them), and runs every test: natively, under Wine (with Xvfb
# when there is no display), and the short fuzz runs.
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

echo "== native build (AddressSanitizer, UBSan)"
cmake -S "$ROOT" -B "$BUILD/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD/native" -j "$JOBS"

echo "== benchmark build (native, built only: they are run by hand)"
cmake -S "$ROOT" -B "$BUILD/bench" -DCMAKE_BUILD_TYPE=Release -DGP_SANITIZE=OFF -DGP_BENCH=ON \
    >/dev/null
cmake --build "$BUILD/bench" -j "$JOBS" --target FeedBench HtmlBench TemplateBench MergeBench XmlRpcBench TreeSaveBench \
    XmlColdBench

echo "== win32 build"
cmake -S "$ROOT" -B "$BUILD/win32" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD/win32" -j "$JOBS"

echo "== package (Release tree, build/package/Glimmerpost)"
GP_JOBS="$JOBS" "$ROOT/scripts/package.sh"

status=0
echo "== native tests"
# LeakSanitizer is on: a reader that runs for days must not grow.
(cd "$BUILD/native" && ASAN_OPTIONS=detect_leaks=1 ctest -j "$JOBS" --output-on-failure) || status=1

echo "== ThreadSanitizer (threaded tests)"
GP_JOBS="$JOBS" "$ROOT/scripts/tsan.sh" "$BUILD/tsan" || status=1

echo "== win32 tests under Wine"
trap 'gp_wine_down; gp_display_down' EXIT
gp_display_up
gp_wine_up "$BUILD/win32"
(cd "$BUILD/win32" && ctest -j "$JOBS" --output-on-failure) || status=1
echo "== the packaged program, started once"
GP_JOBS="$JOBS" "$ROOT/scripts/package.sh" --start-check || status=1
gp_wine_down
gp_display_down
trap - EXIT

if [ "$fuzz" = 1 ]; then
    echo "== fuzz runs"
    "$ROOT/scripts/fuzz.sh" "$BUILD/fuzz" || status=1
fi

[ "$status" = 0 ] && echo "All tests passed." || echo "Some tests failed."
exit "$status"
