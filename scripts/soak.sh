#!/bin/bash
# Runs one test program many times, several at once, and keeps what a hang or a crash leaves:
# a run that outlives its limit has the stack of every thread dumped (gdb natively; winedbg for
# a Win32 program, with the program's own frames put through addr2line) before it is killed.
# Nothing is retried: every run counts.
#
# Usage: scripts/soak.sh [-n RUNS] [-j PARALLEL] [-t SECONDS] [-o DIR] PROGRAM [ARGS...]
#   A PROGRAM ending in .exe runs through the wine-run.sh of its build tree (start the tree's
#   wineserver and a display first: scripts/wine-env.sh), in that tree's folder as under ctest.
#   Load the machine meanwhile if it is quiet (stress-ng, a build).
# Prints "runs N passed P failed F hung H"; exits non-zero when any run failed or hung. The
# output of every run that did not pass, and the stacks of every hang, are kept in DIR.
set -u
runs=100
jobs=4
limit=120
out=""
while getopts "n:j:t:o:" opt; do
    case "$opt" in
        n) runs=$OPTARG ;;
        j) jobs=$OPTARG ;;
        t) limit=$OPTARG ;;
        o) out=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-n RUNS] [-j PARALLEL] [-t SECONDS] [-o DIR] PROGRAM [ARGS...]" >&2; exit 2; }

program=$(readlink -f "$1")
shift
name=$(basename "$program")
dir=$(dirname "$program")
out=${out:-$(mktemp -d "/tmp/soak-${name%.exe}.XXXXXX")}
mkdir -p "$out"
export TZ="${TZ:-UTC}"

wine=0
case "$program" in *.exe) wine=1 ;; esac
if [ "$wine" = 1 ]; then
    runner=("$dir/wine-run.sh" "$program")
    [ -x "$dir/wine-run.sh" ] || { echo "no wine-run.sh beside $program" >&2; exit 2; }
else
    runner=("$program")
fi

# Every thread of the hung run. Under Wine the Windows process ids of the program are found by
# name (parallel runs of the same program are all dumped: the hung one is among them).
dump_stacks() {
    local pid=$1 file=$2
    if [ "$wine" = 0 ]; then
        gdb -batch -p "$pid" -ex "thread apply all bt" >"$file" 2>&1
        return
    fi
    local wpid module
    module=$(echo "${name%.exe}" | tr 'A-Z' 'a-z')
    for wpid in $(winedbg --command "info proc" 2>/dev/null |
        awk -v n="'$name'" 'tolower($NF) == tolower(n) { print $1 }'); do
        echo "=== Windows process 0x$wpid" >>"$file"
        # Only the program's own threads; the frames of the program itself are named by
        # addr2line (winedbg reads no symbols of a mingw program).
        winedbg --command "bt all" "0x$wpid" 2>&1 |
            awk -v n="$name" 'index($0, "Backtracing for thread") { keep = index(tolower($0), tolower(n)) > 0 }
                              keep' | head -n 600 |
            while IFS= read -r line; do
                echo "$line"
                addr=$(echo "$line" | sed -n "s/.* \\(0x[0-9a-f]\\{8\\}\\) in $module .*/\\1/ip")
                [ -n "$addr" ] && i686-w64-mingw32-addr2line -f -C -i -e "$program" "$addr" |
                    paste -sd' ' | sed 's/^/        /'
            done >>"$file"
    done
}

# One worker: runs first, first+jobs, ... and appends "pass", "fail N" or "hang" per run.
worker() {
    local i=$1 pid rc waited log
    shift
    while [ "$i" -le "$runs" ]; do
        log="$out/run-$i.log"
        # Like ctest, a run lasts until its output ends: a process it started that keeps the
        # output open holds the run too.
        (
            cd "$dir" || exit 1
            "${runner[@]}" "$@" 2>&1 &
            echo $! >"$out/run-$i.pid"
            wait $!
            echo $? >"$out/run-$i.rc"
        ) | cat >"$log" &
        pid=$!
        waited=0
        while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt $((limit * 10)) ]; do
            sleep 0.1
            waited=$((waited + 1))
        done
        if kill -0 "$pid" 2>/dev/null; then
            program_pid=$(cat "$out/run-$i.pid" 2>/dev/null)
            if [ -f "$out/run-$i.rc" ]; then
                # The program has ended; name what still holds its output.
                pipe=$(readlink "/proc/$pid/fd/0" 2>/dev/null)
                for fd in /proc/[0-9]*/fd/[0-9]*; do
                    [ "$(readlink "$fd" 2>/dev/null)" = "$pipe" ] || continue
                    holder=${fd#/proc/}
                    holder=${holder%%/*}
                    [ "$holder" = "$pid" ] && continue
                    echo "output held by $holder: $(tr '\0' ' ' <"/proc/$holder/cmdline")"
                done | sort -u >"$out/run-$i.stacks"
            else
                dump_stacks "$program_pid" "$out/run-$i.stacks"
                kill -KILL "$program_pid" 2>/dev/null
            fi
            kill -KILL "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
            echo "hang $i" >>"$out/results"
            echo "run $i: HUNG after ${limit}s (stacks: $out/run-$i.stacks)" >&2
        else
            wait "$pid"
            rc=$(cat "$out/run-$i.rc" 2>/dev/null || echo 255)
            if [ "$rc" = 0 ]; then
                echo "pass $i" >>"$out/results"
                rm -f "$log" "$out/run-$i.pid" "$out/run-$i.rc"
            else
                echo "fail $i $rc" >>"$out/results"
                echo "run $i: exit code $rc (output: $log)" >&2
            fi
        fi
        i=$((i + jobs))
    done
}

: >"$out/results"
for w in $(seq 1 "$jobs"); do
    worker "$w" "$@" &
done
wait
passed=$(grep -c '^pass' "$out/results")
failed=$(grep -c '^fail' "$out/results")
hung=$(grep -c '^hang' "$out/results")
echo "$name: runs $runs passed $passed failed $failed hung $hung (kept in $out)"
[ "$passed" = "$runs" ]
