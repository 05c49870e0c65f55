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
    gp_wine_desktop
}

# The desktop process (explorer.exe /desktop), started apart from every test. Otherwise the
# first program that opens a window starts it, and it keeps that program's standard error open
# for as long as any program has the desktop: ctest, which waits for the end of a test's output,
# sees that test run on after every test of it passed, until the desktop is left alone for a
# second (never, in a busy parallel run, before the test's timeout). Started here, it is itself
# a user of the desktop and lives until gp_wine_down. The window listing returns once the
# desktop is there.
gp_wine_desktop() {
    [ -n "${DISPLAY:-}" ] || return 0
    wine explorer.exe /desktop >/dev/null 2>&1 </dev/null &
    winedbg --command "info wnd" >/dev/null 2>&1 </dev/null || true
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
