# shellcheck shell=bash
# Sourced by the scripts that build libraries from Debian's own source packages
# (build-web-deps.sh, build-native-deps.sh): fetching the sources with a private apt state, and
# the stamps that keep a library built once.
# The sourcing script sets: tag (its name, for messages), src, stamps, log, apt_dir, toolchain
# (a line naming the compiler: a new one builds everything again), and for cmake_lib: work,
# prefix, jobs, common_cflags, configure (the command that runs cmake's configure step) and
# cmake_flags (what its builds add to every library's).

# --- sources: Debian's source packages, fetched with a private apt state --------------------
# Fetching leaves apt's own set-up alone: a private source list and package lists.
apt_opts=()
setup_apt() {
  [ ${#apt_opts[@]} -gt 0 ] && return
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
  # The mirror the machine already uses for Debian's main archive.
  local uri suite
  uri=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  if [ -z "$uri" ]; then
    uri=$(awk '$1 == "deb" && $0 ~ / main/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
  fi
  [ -n "$uri" ] || { echo "$tag: no Debian mirror in apt's sources" >&2; exit 1; }
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  echo "deb-src $uri $suite main" >"$apt_dir/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent -o APT::Sandbox::User=root
            -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir")
  apt-get "${apt_opts[@]}" -qq update
}

# fetch NAME -> prints the unpacked source folder
fetch() {
  local name=$1 dir
  dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    setup_apt
    (cd "$src" && apt-get "${apt_opts[@]}" -qq source --download-only "$name" >>"$log" 2>&1)
    local dsc
    dsc=$(ls "$src/${name}"_*.dsc | head -n1)
    (cd "$src" && dpkg-source --no-check -x "$dsc" >>"$log" 2>&1)
    dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$name-[0-9]*" | head -n1)
  fi
  echo "$dir"
}

# --- stamps ----------------------------------------------------------------------------------
# built NAME KEY: true when the stamp says this library is built with this key
built() { [ -f "$stamps/$1" ] && [ "$(cat "$stamps/$1")" = "$2" ]; }
stamp() { echo "$2" >"$stamps/$1"; }

step() {  # step NAME FUNCTION: runs FUNCTION unless NAME's stamp is current
  local name=$1 fn=$2 start
  local dir
  dir=$(fetch "$name")
  [ -n "$dir" ] || { echo "$tag: no source of $name (see $log)" >&2; exit 1; }
  local key
  key="$(basename "$dir") $($fn key) ($toolchain)"
  if built "$name" "$key"; then
    echo "$tag: $name up to date"
    return
  fi
  start=$(date +%s)
  echo "$tag: building $(basename "$dir")"
  if ! $fn build "$dir" >>"$log" 2>&1; then
    echo "$tag: $name failed; the last lines of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  stamp "$name" "$key"
  echo "$tag: $name built in $(($(date +%s) - start)) s"
}

# --- building --------------------------------------------------------------------------------
cmake_lib() {  # cmake_lib NAME SOURCE_DIR FLAGS...: a static library, installed into the prefix
  local name=$1 dir=$2
  shift 2
  rm -rf "$work/$name"
  "${configure[@]}" -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="$common_cflags" -DBUILD_SHARED_LIBS=OFF \
    "${cmake_flags[@]}" "$@" >>"$log" 2>&1
  cmake --build "$work/$name" -j "$jobs" >>"$log" 2>&1
  cmake --install "$work/$name" >>"$log" 2>&1
}
