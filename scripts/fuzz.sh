#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a short time, in parallel.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$1"
SECONDS_EACH="${2:-${GP_FUZZ_SECONDS:-60}}"
ls "$ROOT"/tests/fuzz/*Fuzz.cpp >/dev/null 2>&1 || { echo "no fuzz targets"; exit 0; }
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DGP_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "${GP_JOBS:-$(nproc)}"
status=0
pids=""
for src in "$ROOT"/tests/fuzz/*Fuzz.cpp; do
    name=$(basename "$src" .cpp)
    corpus="$BUILD/corpus-$name"
    mkdir -p "$corpus"
    seeds=""
    [ -d "$ROOT/tests/fuzz/seeds/$name" ] && seeds="$ROOT/tests/fuzz/seeds/$name"
    # A token dictionary beside the target lets the short runs reach past the first tags.
    dict=""
    [ -f "$ROOT/tests/fuzz/$name.dict" ] && dict="-dict=$ROOT/tests/fuzz/$name.dict"
    (
        ASAN_OPTIONS=detect_leaks=0 "$BUILD/$name" -max_total_time="$SECONDS_EACH" -timeout=10 \
            -artifact_prefix="$BUILD/$name-" \
            -rss_limit_mb=2048 -print_final_stats=0 $dict "$corpus" $seeds >"$BUILD/$name.log" 2>&1 \
            && echo "fuzz $name: clean for ${SECONDS_EACH}s" \
            || { echo "fuzz $name: FAILED"; tail -40 "$BUILD/$name.log"; exit 1; }
    ) &
    pids="$pids $!"
done
for p in $pids; do wait "$p" || status=1; done
exit "$status"
