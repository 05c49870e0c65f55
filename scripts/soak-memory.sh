#!/bin/bash
# Memory over a long run of the Release package under Wine (a benchmark, not a test): a copy of
# build/package/Glimmerpost with a data folder of 300 feeds on one-minute periods, against a
# server on 127.0.0.1 whose feeds change on every fetch (scripts/soak-feeds.py: new items with
# 1 KB texts each time). Every minute it prints the resident memory of the program's process
# (VmRSS) and the feed fetches so far; at the end the slope after the warm-up (MiB per hour, a
# least-squares line through the minutes from the warm-up on) and the spread of those minutes.
# Each run has its own Wine prefix and display, so runs of two builds can go side by side.
# With -d a reader uses the program meanwhile (build/win32/SoakDriver.exe, with a window manager
# on the run's display): the big group in the newspaper and back, rows read, marked, deleted
# and copied to memories, Find Items, Mark All Read, Settings -> OK; each minute's line then
# also gives the longest wait for the window (WM_NULL every 20 ms) and the run ends with the
# longest of all the minutes.
#
# Usage: scripts/soak-memory.sh [-m MINUTES] [-w WARMUP] [-f FEEDS] [-s group|none] [-d]
#                               [-p PACKAGE_FOLDER] [-x PROGRAM] [-o DIR] [-n NAME]
#   -m  length of the run in minutes (default 30; 5 for a quick look)
#   -w  minute from which the slope is taken (default 10)
#   -s  "group" (default) starts with the group of 60 percent of the feeds selected in the
#       item list; "none" with nothing selected
#   -p  the package folder to run (default: build/package/Glimmerpost, built first by
#       scripts/package.sh); give another tree's package to compare builds
#   -x  run this program in the package folder's place of Glimmerpost.exe (for instance
#       build/win32/GlimmerpostHeapTrace.exe, which also writes the C runtime heap's figures
#       every minute to heap.log in the run's folder; they are printed beside the memory)
#   -d  drive the program as a reader does (above)
#   -o  the run's folder (default build/soak/NAME); -n  its name (default "run")
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${GP_BUILD_DIR:-$ROOT/build}"
minutes=30
warmup=10
feeds=300
select=group
package=""
program=""
name=run
out=""
drive=0
while getopts "m:w:f:s:p:x:o:n:d" opt; do
    case "$opt" in
        m) minutes=$OPTARG ;;
        w) warmup=$OPTARG ;;
        f) feeds=$OPTARG ;;
        s) select=$OPTARG ;;
        p) package=$OPTARG ;;
        x) program=$(readlink -f "$OPTARG") ;;
        o) out=$OPTARG ;;
        n) name=$OPTARG ;;
        d) drive=1 ;;
        *) exit 2 ;;
    esac
done
out=$(mkdir -p "${out:-$BUILD/soak/$name}" && cd "${out:-$BUILD/soak/$name}" && pwd)

if [ -z "$package" ]; then
    "$ROOT/scripts/package.sh" >"$out/package.log" 2>&1 ||
        { echo "package build failed: $out/package.log" >&2; exit 1; }
    package="$BUILD/package/Glimmerpost"
fi
[ -f "$package/Glimmerpost.exe" ] || { echo "no package in $package" >&2; exit 1; }

# The data folder is written, and the reader driven, by tools of this tree's Win32 build.
profiler="$BUILD/win32/SoakProfile.exe"
driver="$BUILD/win32/SoakDriver.exe"
if [ ! -f "$profiler" ] || { [ "$drive" = 1 ] && [ ! -f "$driver" ]; }; then
    cmake -S "$ROOT" -B "$BUILD/win32" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
        cmake --build "$BUILD/win32" -j "${GP_JOBS:-3}" --target SoakProfile SoakDriver \
            >"$out/tool.log" 2>&1 ||
        { echo "cannot build the soak tools: $out/tool.log" >&2; exit 1; }
fi

. "$ROOT/scripts/wine-env.sh"
# A display of its own, its number chosen by the server: runs started together never share one.
rm -f "$out/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >/dev/null 2>&1 </dev/null &
xvfb=$!
server=""
wm=""
cleanup() {
    gp_wine_down
    kill $server $wm "$xvfb" 2>/dev/null
}
trap cleanup EXIT
trap 'exit 130' INT TERM
for _ in $(seq 1 100); do
    [ -s "$out/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$out/display")"
# The reader's clicks and keys go to the window that is active, which needs a window manager.
if [ "$drive" = 1 ]; then
    openbox --sm-disable >/dev/null 2>&1 </dev/null &
    wm=$!
fi
rm -rf "$out/Glimmerpost" "$out/heap.log"
cp -a "$package" "$out/Glimmerpost"
exe="$out/Glimmerpost/Glimmerpost.exe"
if [ -n "$program" ]; then
    cp "$program" "$exe"
fi
mkdir -p "$out/Glimmerpost/UserData"
gp_wine_up "$out" >/dev/null

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 "$ROOT/scripts/soak-feeds.py" "$port" >"$out/server.log" 2>&1 &
server=$!

wine "$profiler" "Z:$out/Glimmerpost/UserData" "$port" "$feeds" 60 "$select" </dev/null ||
    { echo "cannot write the profile" >&2; exit 1; }
GP_HEAP_TRACE_FILE="Z:$out/heap.log" wine "$exe" </dev/null >"$out/program.log" 2>&1 &

# The Linux process that runs the program in this run's prefix.
pid=""
for _ in $(seq 1 300); do
    for p in $(grep -lx 'Glimmerpost.exe' /proc/[0-9]*/comm 2>/dev/null); do
        p=${p#/proc/}
        p=${p%/comm}
        if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
            pid=$p
        fi
    done
    [ -n "$pid" ] && break
    sleep 0.2
done
[ -n "$pid" ] || { echo "the program did not start" >&2; exit 1; }
rm -f "$out/driver.log"
if [ "$drive" = 1 ]; then
    wine "$driver" "$minutes" "Z:$out/driver.log" </dev/null >/dev/null 2>&1 &
fi

echo "soak $name: $feeds feeds, one-minute periods, selected: $select, $minutes minutes," \
    "package $package${program:+ with $program}$([ "$drive" = 1 ] && echo ", driven by a reader")"
samples="$out/rss.txt"
: >"$samples"
for m in $(seq 1 "$minutes"); do
    sleep 60 &
    wait $!
    kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
    [ -n "$kb" ] || { echo "minute $m: the program has ended" >&2; exit 1; }
    fetched=$(curl -s "http://127.0.0.1:$port/stats" || echo "?")
    heap=""
    [ -f "$out/heap.log" ] && heap=$(tail -n 1 "$out/heap.log")
    echo "$m $kb" >>"$samples"
    # What the program shows, once it has its items: the selection is seen to hold.
    [ "$m" = 2 ] && command -v import >/dev/null && import -window root "$out/screen.png" 2>/dev/null
    # The reader's line for the minute is written a moment after the minute ends.
    wait=""
    if [ "$drive" = 1 ]; then
        for _ in $(seq 1 40); do
            wait=$(sed -nE "s/^minute $m: longest wait ([0-9]+ ms \(during [^)]*\)).*/\1/p" \
                "$out/driver.log" 2>/dev/null)
            [ -n "$wait" ] && break
            sleep 0.25
        done
    fi
    printf "minute %3d  resident %7.1f MiB  fetches %s%s%s\n" "$m" "$(echo "$kb / 1024" | bc -l)" \
        "$fetched" "${wait:+  longest wait $wait}" "${heap:+  heap: $heap}"
done

awk -v w="$warmup" '
    $1 >= w { n++; x = $1; y = $2 / 1024; sx += x; sy += y; sxx += x * x; sxy += x * y
              if (n == 1 || y < lo) lo = y; if (n == 1 || y > hi) hi = y; if (n == 1) first = y
              last = y }
    END {
        if (n < 2) { print "too short for a slope after minute " w; exit }
        slope = (n * sxy - sx * sy) / (n * sxx - sx * sx)
        printf "after minute %d: slope %+.1f MiB/h, %.1f -> %.1f MiB, spread %.1f MiB\n",
               w, slope * 60, first, last, hi - lo
    }' "$samples"
if [ "$drive" = 1 ] && [ -s "$out/driver.log" ]; then
    sed -nE 's/^minute ([0-9]+): longest wait ([0-9]+) ms.*/\1 \2/p' "$out/driver.log" |
        awk '$2 > worst { worst = $2; at = $1 } $2 > 250 { over++ }
             END { printf "longest wait for the window: %d ms (minute %d); minutes over 250 ms: %d\n",
                   worst, at, over }'
fi

# With the heap report: the callers of the most bytes in large blocks in the last minute,
# named from the program's line tables (frames of the allocator and the containers left out).
if [ -n "$program" ] && [ -s "$out/heap.log" ]; then
    last=$(awk '/^=== minute/ { m = $3 } END { print m }' "$out/heap.log")
    echo "blocks of 4 KB and more in minute ${last%:} by caller (allocated MB, held MB):"
    awk -v m="$last" '/^=== minute/ { on = ($3 == m); next } on && / MB /' "$out/heap.log" |
        sort -k2,2gr | head -n 8 | while read -r count mb _ held heldMb _ pcs; do
            names=$(for pc in $pcs; do echo "0x$pc"; done |
                i686-w64-mingw32-addr2line -f -e "$program" 2>/dev/null | awk 'NR % 2 == 1' |
                sed 's/^Z/_Z/' | c++filt | sed 's/(.*//' | cut -c1-60 |
                grep -v -E '^\?\?|operator new|new_allocator|_Vector_base|_M_create|_M_mutate|_M_allocate|_M_realloc|Allocate$|Track$|Callers$' |
                head -n 4 | paste -sd';' | sed 's/;/ ; /g')
            printf "  %6s blocks %8s MB, held %s: %s\n" "$count" "$mb" "$heldMb" "${names:-?}"
        done
fi
