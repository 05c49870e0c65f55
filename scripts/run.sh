#!/bin/sh
# Installs what is missing, builds the package (scripts/package.sh) and starts the packaged
# Glimmerpost under Wine, as a user would start the folder they copied (on the user's display,
# or under Xvfb when there is none). It runs from build/run/Glimmerpost, a copy of the package
# that keeps its "UserData" and "Feeds" from one run to the next.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="${GP_BUILD_DIR:-$ROOT/build}"
if [ "$(id -u)" = 0 ]; then "$ROOT/scripts/install-deps.sh"; else sudo "$ROOT/scripts/install-deps.sh"; fi
"$ROOT/scripts/package.sh"
. "$ROOT/scripts/wine-env.sh"

RUN="$BUILD/run/Glimmerpost"
mkdir -p "$RUN"
# What the package ships is replaced; what the program wrote beside itself stays.
find "$RUN" -mindepth 1 -maxdepth 1 ! -name UserData ! -name Feeds -exec rm -rf {} +
cp -a "$BUILD/package/Glimmerpost/." "$RUN/"

gp_display_up
gp_wine_up "$BUILD/run"
trap 'gp_wine_down; gp_display_down' EXIT
wine "$RUN/Glimmerpost.exe" "$@"
