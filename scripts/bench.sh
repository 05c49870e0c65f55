#!/bin/bash
# Builds and runs the benchmarks that matter for a change to a shared road (hints, locks, saves,
# the tree or list refresh, transport) and prints each headline figure on one line beside the
# last one recorded on this machine (build/bench-last.txt) and the committed baseline
# (docs/bench-baseline.txt). Run it on the old code and on the new, and a closing note can say
# "before / after" from the two outputs.
#   Natively (build/bench, Release without the sanitizers): FeedBench (ParseFeed's MB/s),
#   MergeBench (time per item), XmlColdBench (against pugixml from a cold heap), TreeSaveBench
#   (one save of a thousand feeds), StopAllBench (how long Stop All holds the caller with 10
#   trickling requests).
#   Under Wine (build/win32, in a Wine prefix and an Xvfb display of their own):
#   StartupBench (start-up with a user's amount of data) and FeedsBench (Update All of 1,000
#   loopback feeds at 4 connections; update rounds with the group selected).
#
# Usage: scripts/bench.sh [--only NAME] [--quick] [--memory] [--no-build]
#   --only NAME  run that benchmark alone (FeedBench, MergeBench, XmlColdBench, TreeSaveBench,
#                StopAllBench, StartupBench, FeedsBench, FeedsRounds, Memory); may be given
#                more than once
#   --quick      fewer runs and smaller inputs (their figures are recorded apart from the full
#                ones, in build/bench-last-quick.txt)
#   --memory     also the long-run memory mode, for a few minutes (when scripts/soak-memory.sh
#                is there)
#   --no-build   run what is built
# The whole output of each benchmark is kept in build/bench-logs/NAME.log. The benchmarks under
# Wine use the display in DISPLAY when it answers (a window manager is started there only when
# it has none), else an Xvfb display of their own.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${GP_BUILD_DIR:-$ROOT/build}"
JOBS="${GP_JOBS:-3}"
LAST="$BUILD/bench-last.txt"
BASELINE="$ROOT/docs/bench-baseline.txt"
LOGS="$BUILD/bench-logs"
ALL="FeedBench MergeBench XmlColdBench TreeSaveBench StopAllBench StartupBench FeedsBench FeedsRounds"

only=""
quick=0
memory=0
build=1
while [ $# -gt 0 ]; do
    case "$1" in
        --only) only="$only ${2:?--only needs a name}"; shift ;;
        --quick) quick=1 ;;
        --memory) memory=1 ;;
        --no-build) build=0 ;;
        -h | --help) sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
    shift
done
# A quick run's smaller inputs give other figures: they never stand in for the full run's.
[ "$quick" = 1 ] && LAST="$BUILD/bench-last-quick.txt"
for name in $only; do
    case " $ALL Memory " in *" $name "*) ;; *) echo "no benchmark named $name" >&2; exit 2 ;; esac
done
[ -n "$only" ] || only="$ALL"
[ "$memory" = 0 ] || case " $only " in *" Memory "*) ;; *) only="$only Memory" ;; esac
wanted() { case " $only " in *" $1 "*) return 0 ;; *) return 1 ;; esac; }
mkdir -p "$LOGS"

if command -v ccache >/dev/null 2>&1 && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_DIR="${CCACHE_DIR:-$BUILD/ccache}" CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
fi

# A figure's line: name, value and unit, then the last recorded value and the baseline's, with
# the change from each. Figures are recorded as "name|value|unit".
recorded() { [ -f "$2" ] && grep -F "$1|" "$2" | grep -v '^#' | tail -n 1 | cut -d'|' -f2; }
change() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 != 0) printf "%+.0f%%", (a - b) * 100 / b }'; }
status=0
figure() {
    local name="$1" value="$2" unit="$3" last base
    if [ -z "$value" ]; then
        printf "%-52s %10s\n" "$name" "missing (see the log in $LOGS)"
        status=1
        return
    fi
    last=$(recorded "$name" "$LAST")
    base=$(recorded "$name" "$BASELINE")
    printf "%-52s %10s %-10s last %10s %5s   baseline %10s %5s\n" "$name" "$value" "$unit" \
        "${last:--}" "$(change "$value" "${last:-0}")" "${base:--}" "$(change "$value" "${base:-0}")"
    { grep -vF "$name|" "$LAST" 2>/dev/null; echo "$name|$value|$unit"; } >"$LAST.new"
    mv "$LAST.new" "$LAST"
}
# The first match of an extended regular expression's first group in a log.
# Wine's programs end their lines with a carriage return.
pick() { tr -d '\r' <"$1" | sed -nE "s#$2#\\1#p" | head -n 1; }
size() { [ "$quick" = 1 ] && echo "$2" || echo "$1"; }

native=""
for name in FeedBench MergeBench XmlColdBench TreeSaveBench StopAllBench; do wanted $name && native="$native $name"; done
win=""
for name in StartupBench FeedsBench FeedsRounds; do wanted $name && win="$win $name"; done

if [ "$build" = 1 ] && [ -n "$native" ]; then
    echo "== building the native benchmarks (build/bench, Release)"
    { nice -n 5 cmake -S "$ROOT" -B "$BUILD/bench" -DCMAKE_BUILD_TYPE=Release -DGP_SANITIZE=OFF \
        -DGP_BENCH=ON >/dev/null &&
        nice -n 5 cmake --build "$BUILD/bench" -j "$JOBS" --target $native; } >"$LOGS/build-native.log" 2>&1 ||
        { echo "native build failed: $LOGS/build-native.log" >&2; exit 1; }
fi
if [ "$build" = 1 ] && [ -n "$win" ]; then
    echo "== building the Win32 benchmarks (build/win32)"
    targets="DesktopWindowHolder"
    case "$win" in *Startup*) targets="$targets StartupBench" ;; esac
    case "$win" in *Feeds*) targets="$targets FeedsBench" ;; esac
    { cmake -S "$ROOT" -B "$BUILD/win32" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
        nice -n 5 cmake --build "$BUILD/win32" -j "$JOBS" --target $targets; } >"$LOGS/build-win32.log" 2>&1 ||
        { echo "Win32 build failed: $LOGS/build-win32.log" >&2; exit 1; }
fi

echo "== $(git -C "$ROOT" log -1 --format='%h %s' 2>/dev/null | cut -c1-90)"
[ "$quick" = 1 ] && echo "(quick: smaller inputs, fewer runs)"
BIN="$BUILD/bench/tests/bench"
q=""
[ "$quick" = 1 ] && q=" quick"

if wanted FeedBench; then
    log="$LOGS/FeedBench.log"
    mb=$(size 40 10)
    "$BIN/FeedBench" --feed_mb="$mb" --benchmark_filter='/ParseFeed(/|$)' >"$log" 2>&1 || status=1
    figure "FeedBench ParseFeed RSS ${mb} MB$q" "$(pick "$log" '^ *RSS +ParseFeed +([0-9.]+) MB/s.*')" "MB/s"
    figure "FeedBench ParseFeed Atom ${mb} MB$q" "$(pick "$log" '^ *Atom +ParseFeed +([0-9.]+) MB/s.*')" "MB/s"
fi

if wanted MergeBench; then
    log="$LOGS/MergeBench.log"
    # Its sizes and repetitions are its own: the quick run is the full one.
    "$BIN/MergeBench" >"$log" 2>&1 || status=1
    n=100k
    for row in Fresh Again; do
        figure "MergeBench $row per item at $n" "$(pick "$log" "^$row: time per item.* $n ([0-9.]+) us.*")" "us"
        figure "MergeBench $row ratio $n/1k" "$(pick "$log" "^$row: time per item.*ratio [0-9]+k\\/1k ([0-9.]+).*")" "x"
    done
fi

if wanted XmlColdBench; then
    log="$LOGS/XmlColdBench.log"
    if [ "$quick" = 1 ]; then
        "$BIN/XmlColdBench" --feed_mb=10 --runs=3 >"$log" 2>&1 || status=1
    else
        "$BIN/XmlColdBench" >"$log" 2>&1 || status=1
    fi
    first='^XML::Document speed \/ pugixml.s, first parse in a fresh process:'
    later='^XML::Document speed \/ pugixml.s, later parses in that process:'
    figure "XmlColdBench first parse RSS vs pugixml$q" "$(pick "$log" "$first RSS ([0-9.]+).*")" "ratio"
    figure "XmlColdBench first parse Atom vs pugixml$q" "$(pick "$log" "$first.*Atom ([0-9.]+).*")" "ratio"
    figure "XmlColdBench later parses RSS vs pugixml$q" "$(pick "$log" "$later RSS ([0-9.]+).*")" "ratio"
fi

if wanted TreeSaveBench; then
    log="$LOGS/TreeSaveBench.log"
    if [ "$quick" = 1 ]; then
        "$BIN/TreeSaveBench" --benchmark_filter='Save/30$' >"$log" 2>&1 || status=1
    else
        "$BIN/TreeSaveBench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
            >"$log" 2>&1 || status=1
    fi
    for n in 30 100; do
        [ "$quick" = 1 ] && [ "$n" = 100 ] && continue
        # The median of the repetitions, or the single run's time.
        value=$(sed -nE "s/^Save\\/$n(_median)? +([0-9.]+) ms.*/\\2/p" "$log" | tail -n 1)
        figure "TreeSaveBench 1,000 feeds of $n items$q" "$value" "ms"
    done
fi

if wanted StopAllBench; then
    log="$LOGS/StopAllBench.log"
    "$BIN/StopAllBench" "$(size 5 2)" >"$log" 2>&1 || status=1
    figure "StopAllBench Stop All with 10 trickling requests$q" \
        "$(pick "$log" '^Stop All with 10 trickling requests: holds the caller ([0-9.]+) ms.*')" "ms"
    figure "StopAllBench cancel waiting for 10 trickling requests$q" \
        "$(pick "$log" '^Cancel waiting for each with 10 trickling requests: holds the caller ([0-9.]+) ms.*')" "ms"
fi

if [ -n "$win" ]; then
    . "$ROOT/scripts/wine-env.sh"
    # The caller's display when it answers (gp_display_up keeps it), else one of their own;
    # a prefix of their own either way, so that a test run beside this one changes nothing.
    gp_display_up >/dev/null
    # A window manager, as every user has: without one Wine waits up to 2 s for each window
    # that closes to be taken away, which the dialog and close figures would count. A display
    # that has one already keeps it.
    wm_pid=
    if command -v openbox >/dev/null 2>&1 && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null |
        grep -q 'window id'; then
        openbox --sm-disable >/dev/null 2>&1 &
        wm_pid=$!
    fi
    gp_wine_up "$BUILD/bench-wine"
    gp_wine_desktop "$BUILD/win32"
    trap '[ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null; gp_wine_down; gp_display_down' EXIT
    W="$BUILD/win32"

    if wanted StartupBench; then
        log="$LOGS/StartupBench.log"
        items=$(size 100000 20000)
        runs=$(size 3 1)
        k="$((items / 1000))k items"
        # Its profiles go into the prefix's temporary folder, written afresh each run.
        wine "$W/StartupBench.exe" "$items" "$runs" >"$log" 2>&1 </dev/null || status=1
        # The small profile (20 feeds holding 200 items) is the same in every run; the large one is
        # 1,000 feeds holding the items asked for.
        for p in small large; do
            label="small profile"
            [ "$p" = large ] && label="large ($k)"
            figure "StartupBench $label frame shown" "$(pick "$log" "^median of [0-9]+, $p: frame shown ([0-9.]+) ms.*")" "ms"
            figure "StartupBench $label idle" "$(pick "$log" "^median of [0-9]+, $p: .*idle ([0-9.]+) ms,.*")" "ms"
        done
        figure "StartupBench large ($k) resident" "$(pick "$log" "^median of [0-9]+, large: .*resident ([0-9.]+) MB.*")" "MB"
        figure "StartupBench large ($k) close" "$(pick "$log" "^median of [0-9]+, large: .*close ([0-9.]+) ms,.*")" "ms"
        # The longest the frame took to answer from its first showing until a few seconds after
        # idle; the user profile's 75 feeds are updated from a server on this machine meanwhile.
        for p in small large user; do
            figure "StartupBench $p profile longest wait once shown" "$(pick "$log" "^median of [0-9]+, $p: .*longest wait once shown ([0-9.]+) ms.*")" "ms"
        done
        figure "StartupBench idle large / small ($k)" "$(pick "$log" '^idle large \/ small: ([0-9.]+) \(medians\).*')" "x"
    fi

    if wanted FeedsBench; then
        log="$LOGS/FeedsBench.log"
        feeds=$(size 1000 300)
        wine "$W/FeedsBench.exe" "$feeds" 4 >"$log" 2>&1 </dev/null || status=1
        line="^Update All of $feeds feeds at 4 connections: done,"
        figure "FeedsBench Update All $feeds feeds at 4" "$(pick "$log" "$line.*: ([0-9.]+) feeds\\/s.*")" "feeds/s"
        figure "FeedsBench Update All $feeds longest wait" "$(pick "$log" "$line.*longest wait for the window ([0-9.]+) ms.*")" "ms"
        figure "FeedsBench import of $feeds longest wait" "$(pick "$log" "^import of $feeds feeds.*longest wait for the window ([0-9.]+) ms.*")" "ms"
    fi

    if wanted FeedsRounds; then
        log="$LOGS/FeedsRounds.log"
        feeds=$(size 300 100)
        rounds=$(size 5 2)
        wine "$W/FeedsBench.exe" rounds "$feeds" 15 "$rounds" list group >"$log" 2>&1 </dev/null || status=1
        line="^$rounds rounds: ([0-9.]+) fetches a minute; longest wait for the window ([0-9.]+) ms, for a posted key ([0-9.]+) ms.*"
        figure "FeedsBench rounds $feeds feeds, group, fetches" "$(tr -d '\r' <"$log" | sed -nE "s/$line/\\1/p")" "a minute"
        figure "FeedsBench rounds $feeds feeds, longest wait" "$(tr -d '\r' <"$log" | sed -nE "s/$line/\\2/p")" "ms"
        figure "FeedsBench rounds $feeds feeds, posted key" "$(tr -d '\r' <"$log" | sed -nE "s/$line/\\3/p")" "ms"
    fi

    [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null
    gp_wine_down
    gp_display_down
    trap - EXIT
fi

# ---- Long-run memory (hook): runs the memory soak for a few minutes when it is there and
# --memory (or --only Memory) was given. Its own prefix, display and package build are its own.
if wanted Memory; then
    if [ -x "$ROOT/scripts/soak-memory.sh" ]; then
        log="$LOGS/Memory.log"
        minutes=$(size 8 4)
        "$ROOT/scripts/soak-memory.sh" -m "$minutes" -w $((minutes / 2)) -n bench >"$log" 2>&1 || status=1
        figure "Memory slope over ${minutes} minutes" "$(pick "$log" '^after minute [0-9]+: slope ([-+0-9.]+) MiB\/h.*')" "MiB/h"
        figure "Memory at the end of ${minutes} minutes" "$(pick "$log" '^after minute [0-9]+: slope .* -> ([0-9.]+) MiB.*')" "MiB"
    else
        echo "Memory: scripts/soak-memory.sh is not in this tree; skipped"
    fi
fi
# ---- end of the memory hook

echo "(figures kept in $LAST; whole outputs in $LOGS)"
exit "$status"
