# shellcheck shell=bash
# Shared by the scripts: install what is missing, build the tree, read the
# programs' facts, and run a private virtual X server.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
SANITIZE_DIR=${SANITIZE_DIR:-$ROOT/build-sanitize}
BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}  # of the build tree configured by configure_tree

PACKAGE_SETS=$ROOT/scripts/lib/packages  # the table of package sets
FACTS=$BUILD_DIR/program_facts.json      # the programs' facts, written by the build

# The first line of a command's output that matches the extended regular
# expression; fails if none does or the command fails. The whole output is read
# before it is searched: a reader that stopped at the match would leave the
# command writing into a closed pipe, and under pipefail its SIGPIPE would fail
# the caller.
first_match() {
  local pattern=$1 output
  shift
  output=$("$@") || return
  grep -m1 -E -e "$pattern" <<<"$output"
}

# Whether the Debian package is installed.
package_installed() {
  local status
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) || return 1
  [ "$status" = "install ok installed" ]
}

# The names that installed packages provide (e.g. npm, from a nodejs
# package that ships it), one a line.
provided_packages() {
  dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' 2>/dev/null |
    awk -F'|' '$1 ~ /^ii/ { n = split($2, names, /, */); for (i = 1; i <= n; i++) { sub(/[ :].*/, "", names[i]); print names[i] } }'
}

# The first file of an installed Debian package whose path matches the
# extended regular expression.
package_file() {
  first_match "$2" dpkg -L "$1"
}

# The packages of the named sets in scripts/lib/packages, one a line.
packages_of_sets() {
  local set found
  for set in "$@"; do
    found=$(awk -v set="$set" '$1 == set { for (i = 2; i <= NF; i++) print $i; n++ } END { exit n == 0 }' \
      "$PACKAGE_SETS") || { echo "no package set named $set in $PACKAGE_SETS" >&2; return 1; }
    echo "$found"
  done
}

# Install the missing packages of the named sets: with apt-get as root,
# otherwise name them and stop.
ensure_packages() {
  local wanted missing=() pkg
  wanted=$(packages_of_sets "$@") || exit 1
  for pkg in $(awk '!seen[$0]++' <<<"$wanted"); do
    package_installed "$pkg" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  # A name an installed package provides is there too: installing it could
  # only remove its provider.
  local provided
  provided=$(provided_packages)
  for pkg in "${!missing[@]}"; do
    grep -qxF -e "${missing[$pkg]}" <<<"$provided" && unset "missing[$pkg]"
  done
  missing=("${missing[@]}")
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}" >&2
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Options of the build tree a command needs, as -DNAME=ON or OFF (scripts/test
# and scripts/bench ask for the tests and benchmarks); left empty, a new tree
# builds them where their libraries are found.
TREE_OPTIONS=()

# Configure the build tree once, and again when it was configured without an
# option of TREE_OPTIONS.
configure_tree() {
  local cache=$BUILD_DIR/CMakeCache.txt option stale=0
  [ -f "$cache" ] || stale=1
  for option in "${TREE_OPTIONS[@]}"; do
    option=${option#-D}
    # The cache holds -DNAME=VALUE as the line NAME:BOOL=VALUE.
    grep -qxF -e "${option%%=*}:BOOL=${option#*=}" "$cache" 2>/dev/null || stale=1
  done
  if [ "$stale" = 1 ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${TREE_OPTIONS[@]}" >/dev/null
  fi
}

# Configure (once) and build the given targets, or everything; the programs'
# facts are always built.
build_tree() {
  configure_tree
  local targets=()
  [ $# -gt 0 ] && targets+=(--target program_facts_json)
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$BUILD_DIR" -j "$(nproc)" "${targets[@]}"
}

# Configure (once) and build the tree whose code runs under AddressSanitizer
# and UndefinedBehaviorSanitizer; the benchmarks are left out.
build_sanitized_tree() {
  if [ ! -f "$SANITIZE_DIR/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$SANITIZE_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVIEWER_SANITIZE=ON -DVIEWER_TESTS=ON -DVIEWER_BENCHMARKS=OFF >/dev/null
  fi
  cmake --build "$SANITIZE_DIR" -j "$(nproc)"
}

# Start a private Xvfb on a free display; sets XVFB_PID and XVFB_DISPLAY.
start_xvfb() {
  local fdfile
  fdfile=$(mktemp)
  "$ROOT/scripts/lib/xvfb" 3 3>"$fdfile" 2>/dev/null &
  XVFB_PID=$!
  local waited=0
  while [ ! -s "$fdfile" ] && [ $waited -lt 100 ]; do sleep 0.1; waited=$((waited + 1)); done
  XVFB_DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  if [ "$XVFB_DISPLAY" = ":" ]; then
    echo "Xvfb did not start" >&2
    kill "$XVFB_PID" 2>/dev/null
    return 1
  fi
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  XVFB_PID=
}

# Wait (at most 10 s) for a visible window whose title matches the regular
# expression; print its id.
find_window() {
  local pattern=$1 waited=0 id
  while [ $waited -lt 100 ]; do
    id=$(first_match . env DISPLAY="$XVFB_DISPLAY" xdotool search --onlyvisible --name "$pattern" 2>/dev/null) || id=
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
    waited=$((waited + 1))
  done
  return 1
}

# Configure (once) and write the programs' facts.
build_facts() {
  configure_tree
  cmake --build "$BUILD_DIR" --target program_facts_json >/dev/null
}

# The programs' names, one a line, from the facts the build wrote.
program_names() {
  jq -r '.programs | keys_unsorted[]' "$FACTS"
}

# Whether the name is one of the programs'.
is_program() {
  jq -e --arg name "$1" '.programs | has($name)' "$FACTS" >/dev/null
}

# One fact about a program from the facts the build wrote: the value at the
# given keys, e.g. `program_fact ringspin keys faster` (null prints nothing).
program_fact() {
  jq -r --arg name "$1" '.programs[$name] | getpath($ARGS.positional) | if . == null then "" else . end' \
    "$FACTS" --args "${@:2}"
}

# The window title a program shows, as a regular expression (POSIX extended,
# as xdotool takes it), from the facts the build wrote: its title, or for a
# program titled with the path it was started by, any path ending in its name.
title_pattern() {
  jq -r --arg name "$1" 'def ere: gsub("(?<c>[][.\\\\()*+?{}|^$])"; "\\\(.c)");
    .programs[$name] | if .title != null then "^" + (.title | ere) + "$" else (.name | ere) + "$" end' "$FACTS"
}
