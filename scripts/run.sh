#!/bin/sh
# Installs what is missing, builds the Win32 tree and starts Glimmerpost under Wine
# (on the user's display, or under Xvfb when there is none).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${GP_BUILD_DIR:-$ROOT/build}"
if [ "$(id -u)" = 0 ]; then "$ROOT/scripts/install-deps.sh"; else sudo "$ROOT/scripts/install-deps.sh"; fi
. "$ROOT/scripts/wine-env.sh"
cmake -S "$ROOT" -B "$BUILD/win32" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD/win32" -j "$(nproc)" --target Glimmerpost
gp_display_up
gp_wine_up "$BUILD/win32"
trap 'gp_wine_down; gp_display_down' EXIT
wine "$BUILD/win32/Glimmerpost.exe" "$@"
