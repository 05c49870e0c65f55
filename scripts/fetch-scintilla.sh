#!/bin/sh
# Fetches the sources of the editing component (Scintilla and Lexilla, with their win32
# layers) from Debian's "scite" source package into a folder of the build tree:
#   scripts/fetch-scintilla.sh DEST
# leaves DEST/scite/{scintilla,lexilla}. Nothing is fetched again once they are there.
#
# The source entry is derived from the machine's own Debian package sources (no host name is
# written into the repository), and apt runs with a private state folder under DEST, so the
# machine's package lists and sources are left as they are.
set -eu

dest=${1:?usage: fetch-scintilla.sh DEST}
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
if [ -f "$dest/scite/scintilla/include/Scintilla.h" ] && [ -f "$dest/scite/lexilla/include/Lexilla.h" ]; then
    exit 0
fi

apt_dir="$dest/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" \
    "$apt_dir/work"

# deb822 files: every stanza of type "deb" again as "deb-src"; one-line files: every "deb"
# line again as "deb-src".
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb/ && !/(^|\n)Enabled: *no/ {
             sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
        "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt_dir/sources.list"
done
touch "$apt_dir/sources.list"

set -- -o "Dir::Etc::SourceList=$apt_dir/sources.list" \
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d" \
    -o "Dir::State::Lists=$apt_dir/lists" \
    -o "Dir::Cache=$apt_dir/cache" \
    -o "Debug::NoLocking=1" \
    -o "APT::Sandbox::User=root"

# Only the entries that are reachable matter; a disabled third-party entry may fail.
apt-get "$@" -q update >"$apt_dir/update.log" 2>&1 || true
(cd "$apt_dir/work" && apt-get "$@" -q source --download-only scite) >"$apt_dir/source.log" 2>&1 || {
    cat "$apt_dir/update.log" "$apt_dir/source.log" >&2
    echo "fetch-scintilla: apt-get source scite failed" >&2
    exit 1
}
dsc=$(ls "$apt_dir/work"/scite_*.dsc | head -n 1)
rm -rf "$apt_dir/work/unpacked"
dpkg-source --no-check -x "$dsc" "$apt_dir/work/unpacked" >"$apt_dir/unpack.log" 2>&1
rm -rf "$dest/scite.new"
mkdir -p "$dest/scite.new"
cp -a "$apt_dir/work/unpacked/scintilla" "$apt_dir/work/unpacked/lexilla" "$dest/scite.new/"
rm -rf "$dest/scite"
mv "$dest/scite.new" "$dest/scite"
rm -rf "$apt_dir/work"
