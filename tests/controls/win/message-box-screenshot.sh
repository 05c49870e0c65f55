#!/bin/sh
# Takes a screenshot of the message box with its check box for review:
#   message-box-screenshot.sh <wine-run.sh> <MessageBoxShot.exe> <output.png>
# Needs a display (Xvfb) and imagemagick's import; skips (77) without them.
set -u
run="$1"
exe="$2"
out="$3"
dir=$(dirname "$out")
mkdir -p "$dir"
if ! command -v import >/dev/null 2>&1; then
    echo "imagemagick's import is missing"
    exit 77
fi
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    echo "no display"
    exit 77
fi
rm -f "$dir/shot.ready" "$dir/shot.done" "$out"
GP_SHOT_DIR="Z:$dir" "$run" "$exe" &
pid=$!
i=0
while [ ! -f "$dir/shot.ready" ] && [ $i -lt 300 ]; do
    sleep 0.1
    i=$((i + 1))
done
sleep 1
import -window root "$out"
shot=$?
touch "$dir/shot.done"
wait $pid
box=$?
rm -f "$dir/shot.ready" "$dir/shot.done"
[ $shot -eq 0 ] && [ -s "$out" ] && [ $box -eq 0 ] && echo "screenshot: $out"
[ $shot -eq 0 ] && [ -s "$out" ] && [ $box -eq 0 ]
