#!/bin/sh
# Runs a command with Debian's openbox managing the test display, so that keyboard focus and
# activation work as on a user's desktop; the window manager ends with the command.
# Usage: with-openbox.sh COMMAND [ARGS...]
command -v openbox >/dev/null 2>&1 || { echo "openbox is not installed"; exit 1; }
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null' EXIT INT TERM
# Until the manager has taken the display (its check window appears on the root).
i=0
while [ $i -lt 50 ]; do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
    i=$((i + 1))
done
"$@"
