#!/bin/sh
# Builds the program and its plug-ins as a Release tree (build/release) and writes the folder a
# user copies to a Windows machine, build/package/Glimmerpost, and build/package/Glimmerpost.zip
# of it. The binaries in the folder are stripped; their symbols are kept apart in
# build/package/symbols, each binary naming its file through a debug link, so a crash address
# can still be read:
#     i686-w64-mingw32-addr2line -f -C -e build/package/symbols/Glimmerpost.exe.debug 0x4a1b2c
# Fails when a binary is too large, keeps a debug section or imports a DLL that Windows lacks.
#
# Usage: scripts/package.sh                 build the package
#        scripts/package.sh --start-check   start the built package once under Wine (the window
#                                           shows, the plug-ins load, a loopback feed updates)
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${GP_BUILD_DIR:-$ROOT/build}"
JOBS="${GP_JOBS:-$(nproc)}"
RELEASE="$BUILD/release"
OUT="$BUILD/package"
FOLDER="$OUT/Glimmerpost"
HOST=i686-w64-mingw32
MAX_PROGRAM=$((10 * 1024 * 1024))
MAX_PLUGIN=$((2 * 1024 * 1024))

if [ "${1:-}" = "--start-check" ]; then
    # The check is a Win32 program of the test tree, configured as scripts/test.sh does.
    . "$ROOT/scripts/wine-env.sh"
    [ -d "$FOLDER" ] || { echo "No package in $FOLDER: run scripts/package.sh first" >&2; exit 1; }
    cmake -S "$ROOT" -B "$BUILD/win32" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD/win32" -j "$JOBS" --target PackageStartSuite
    gp_display_up
    gp_wine_up "$BUILD/win32"
    trap 'gp_wine_down; gp_display_down' EXIT
    rc=0
    GP_PACKAGE_DIR="Z:$FOLDER" "$BUILD/win32/wine-run.sh" "$BUILD/win32/PackageStartSuite.exe" ||
        rc=$?
    exit "$rc"
fi

start=$(date +%s)
# The shipped code is the code the tests run: the same optimisation, and -g (cut to line tables,
# -g1, by CMakeLists.txt as in the test tree) so that the symbols kept apart can name a line. The Win32 test tree's first configure fetched the editing
# component's sources; this tree takes them from there rather than from the network.
if [ ! -d "$RELEASE/thirdparty/scite" ] && [ -d "$BUILD/win32/thirdparty/scite" ]; then
    mkdir -p "$RELEASE/thirdparty"
    cp -a "$BUILD/win32/thirdparty/scite" "$RELEASE/thirdparty/"
fi
cmake -S "$ROOT" -B "$RELEASE" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -g -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -g -DNDEBUG" >/dev/null
cmake --build "$RELEASE" -j "$JOBS" --target Glimmerpost
built=$(date +%s)

# Exactly what the install rules name (cmake/Package.cmake), into a fresh folder.
rm -rf "$OUT"
cmake --install "$RELEASE" --prefix "$FOLDER" >/dev/null

mkdir -p "$OUT/symbols"
fail=0
for binary in "$FOLDER/Glimmerpost.exe" "$FOLDER"/Plugins/*.dll; do
    name=$(basename "$binary")
    symbols="$OUT/symbols/$name.debug"
    $HOST-objcopy --only-keep-debug "$binary" "$symbols"
    $HOST-strip --strip-all "$binary"
    $HOST-objcopy --add-gnu-debuglink="$symbols" "$binary"

    size=$(stat -c %s "$binary")
    limit=$MAX_PLUGIN
    [ "$name" = Glimmerpost.exe ] && limit=$MAX_PROGRAM
    echo "$name: $size bytes (limit $limit)"
    if [ "$size" -ge "$limit" ]; then
        echo "$name is too large" >&2
        fail=1
    fi
    if $HOST-objdump -h "$binary" | grep -q ' \.debug_'; then
        echo "$name keeps a debug section" >&2
        fail=1
    fi
done
binaries=$(printf '%s;' "$FOLDER/Glimmerpost.exe" "$FOLDER"/Plugins/*.dll)
cmake -DOBJDUMP=$HOST-objdump "-DBINARIES=${binaries%;}" \
    -P "$ROOT/tests/support/CheckSystemImports.cmake" || fail=1
[ "$fail" = 0 ] || { echo "The package is not fit to ship." >&2; exit 1; }

(cd "$OUT" && cmake -E tar cf Glimmerpost.zip --format=zip Glimmerpost)
done_at=$(date +%s)
echo "Package: $FOLDER ($(du -sk "$FOLDER" | cut -f1) KB), $OUT/Glimmerpost.zip" \
    "($(stat -c %s "$OUT/Glimmerpost.zip") bytes), symbols in $OUT/symbols"
echo "Release build $((built - start)) s, packaging $((done_at - built)) s"
