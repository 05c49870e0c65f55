#!/bin/sh
# Installs what Glimmerpost needs to build and test on Debian (run as root).
# Idempotent: packages already present are left alone.
set -eu

need_i386=0
dpkg --print-foreign-architectures | grep -qx i386 || need_i386=1
if [ "$need_i386" = 1 ]; then
    dpkg --add-architecture i386
fi

PKGS="cmake make python3 g++ g++-mingw-w64-i686 binutils-mingw-w64-i686 \
libz-mingw-w64-dev zlib1g-dev googletest libexpat1-dev libpugixml-dev \
libbenchmark-dev clang libclang-rt-14-dev wine wine32:i386 wine64 xvfb xauth \
openbox xdotool libxml2-utils fp-utils \
dpkg-dev python3-pyftpdlib python3-aiosmtpd python3-feedparser \
imagemagick x11-utils chromium ccache openssl libgnutls30:i386"
# openssl: the certificates of the HTTPS test servers; libgnutls30:i386: Wine's TLS.
# openbox, xdotool: a window manager and real keystrokes for the keyboard tests of the frame;
# libxml2-utils: xmllint, an outside reader that checks the exported OPML; python3-feedparser:
# an outside reader of the RSS files the new-item action writes; fp-utils: chmcmd,
# which compiles the help file.
# ccache: the package's Release tree reuses the Win32 tree's objects (scripts/test.sh).
# dpkg-dev: dpkg-source unpacks the editing component's sources (scripts/fetch-scintilla.sh,
# run by the Win32 tree's configure step).
# The XML conformance suite is fetched with npm by the tests; any npm already on the PATH
# (a Node.js install of its own, say) will do.
command -v npm >/dev/null 2>&1 || PKGS="$PKGS npm"

missing=""
for p in $PKGS; do
    st=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$st" in
        *"install ok installed"*) ;;
        *) missing="$missing $p" ;;
    esac
done

if [ -n "$missing" ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing
fi
