# Sourced by the scripts: Wine settings for a build tree given as $1.
# Starts a persistent wineserver with its services warm, so that each test process
# starts in a few hundredths of a second instead of seconds.
gp_wine_up() {
    export WINEPREFIX="$1/wineprefix"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEARCH=win32
    mkdir -p "$WINEPREFIX"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Creating the Wine prefix in $WINEPREFIX (once)..."
        wineboot -i >/dev/null 2>&1 </dev/null || true
        wineserver -w >/dev/null 2>&1 </dev/null || true
    fi
    wineserver -p >/dev/null 2>&1 </dev/null || true
    wine cmd /c exit >/dev/null 2>&1 </dev/null || true
    gp_wine_desktop "$1"
}

# The desktop is held for the whole session by a program of the tree that keeps a hidden window
# (tests/support/win/DesktopWindowHolder.cpp), started with its output apart from every test.
# Otherwise the first test that opens a window starts the desktop process (explorer.exe
# /desktop), which keeps that test's standard error open for as long as any program has the
# desktop: ctest, which waits for the end of a test's output, sees that test run on after every
# test of it passed, until the desktop is left alone for a second (never, in a busy parallel
# run, before the test's timeout). The holder says when its window is there; it ends with
# gp_wine_down.
gp_wine_desktop() {
    holder="$1/DesktopWindowHolder.exe"
    [ -n "${DISPLAY:-}" ] && [ -f "$holder" ] || return 0
    ready="$WINEPREFIX/desktop-holder.out"
    rm -f "$ready"
    # In a subshell: not a job of the caller, whose `wait` must not wait for it.
    (wine "$holder" 0 >"$ready" 2>/dev/null </dev/null &)
    i=0
    while ! grep -q window "$ready" 2>/dev/null && [ $i -lt 300 ]; do
        sleep 0.1
        i=$((i + 1))
    done
}

gp_wine_down() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1 </dev/null || true
}

# Starts Xvfb on a free display when none is set; sets GP_XVFB_PID.
gp_display_up() {
    GP_XVFB_PID=""
    if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
        n=99
        while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
        GP_XVFB_PID=$!
        export DISPLAY=":$n"
        i=0
        while ! xdpyinfo >/dev/null 2>&1 && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
        echo "No display: started Xvfb on $DISPLAY"
    fi
}

gp_display_down() {
    [ -n "${GP_XVFB_PID:-}" ] && kill "$GP_XVFB_PID" 2>/dev/null || true
}
