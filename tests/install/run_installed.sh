#!/usr/bin/env bash
# The game as a player gets it: installed into a fresh prefix, then started by name from a PATH
# that holds only that prefix's bin, and through the Exec line of its .desktop file.
#   run_installed.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
home=$tmp/home

fail() { echo "run_installed: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" > /dev/null
cd "$tmp"  # no assets folder in the working folder to stumble on

for file in share/applications/org.tidesprint.TideSprint.desktop share/metainfo/org.tidesprint.TideSprint.metainfo.xml \
            share/icons/hicolor/512x512/apps/tidesprint.png share/icons/hicolor/16x16/apps/tidesprint.png \
            share/tidesprint/assets/scenes; do
  [ -e "$prefix/$file" ] || fail "the install lacks $file"
done

# Nothing of the build tree or the caller's environment: the game finds everything itself.
installed() {
  env -i PATH="$prefix/bin" HOME="$home" SDL_AUDIODRIVER=dummy ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} "$@"
}

# By name, with the default data folder, where an earlier version's folder waits to move over.
mkdir -p "$home/.local/share/Tide Sprint/tidesprint"
echo kept > "$home/.local/share/Tide Sprint/tidesprint/notes.txt"
installed tidesprint --headless --frames 5 --verbose || fail "tidesprint by name exited with $?"
data=$home/.local/share/tidesprint
[ "$(cat "$data/notes.txt" 2>/dev/null)" = kept ] || fail "the old data folder did not move to $data"
[ ! -e "$home/.local/share/Tide Sprint" ] || fail "the old data folder is still there"
grep -q "assets from $prefix/share/tidesprint/assets" "$data/logs/tidesprint.log" ||
  fail "the log file does not show the installed assets: $(cat "$data/logs/tidesprint.log" 2>&1)"

# Through the launcher's command line, as a desktop would start it (it takes no field codes).
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/org.tidesprint.TideSprint.desktop")
[ -n "$exec_line" ] || fail "the .desktop file has no Exec line"
# shellcheck disable=SC2086 # the Exec line is a command and its arguments
installed $exec_line --headless --frames 5 --data-dir "$tmp/data" || fail "the Exec line '$exec_line' exited with $?"
[ -e "$tmp/data/logs/tidesprint.log" ] || fail "no log file in $tmp/data/logs"
echo "run_installed: the installed game runs by name and from its launcher"
