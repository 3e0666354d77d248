# shellcheck shell=bash
# Shared by the scripts: install what is missing, build the tree, read the
# programs' facts, and run a private virtual X server.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
SANITIZE_DIR=${SANITIZE_DIR:-$ROOT/build-sanitize}
BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}  # of the build tree configured by configure_tree

PACKAGE_SETS=$ROOT/scripts/lib/packages  # the table of package sets
FACTS=$BUILD_DIR/facts.json              # the programs' facts as the build's writer gives them
APT_LOCK_SECONDS=600                     # how long an install waits for another to finish, seconds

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
  # Another command installing at the same time holds dpkg's lock: wait for it.
  apt-get -o DPkg::Lock::Timeout="$APT_LOCK_SECONDS" update -qq
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$APT_LOCK_SECONDS" \
    install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Options of the build tree a command needs, as -DNAME=VALUE (scripts/test
# and scripts/bench ask for the tests and benchmarks), given at every
# configure; NEW_TREE_OPTIONS are given only to a tree configured for the
# first time (scripts/run leaves the tests out of a tree it makes).
TREE_OPTIONS=()
NEW_TREE_OPTIONS=()

# Make the folder a build tree goes in, or say plainly that it cannot be
# written and how to choose another.
writable_tree() {
  local dir=$1
  if ! mkdir -p "$dir" 2>/dev/null || [ ! -w "$dir" ]; then
    echo "cannot write the build folder $dir: set BUILD_DIR to a folder you can write," >&2
    echo "for example: BUILD_DIR=\$HOME/orbitviewers-build $0 ..." >&2
    exit 1
  fi
}

# Run a command while holding the tree's lock, so that two commands on one
# tree take turns at configuring and building it.
with_tree_lock() {
  local dir=$1
  shift
  writable_tree "$dir"
  (
    flock 9
    "$@"
  ) 9>"$dir/.lock"
}

# Configure the build tree: at every run, so that what it found installed is
# looked at again; a new tree also gets NEW_TREE_OPTIONS.
configure_tree() {
  local options=("${TREE_OPTIONS[@]}")
  [ -f "$BUILD_DIR/CMakeCache.txt" ] || options+=("${NEW_TREE_OPTIONS[@]}")
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${options[@]}" >/dev/null
}

# Configure and build the given targets, or everything, holding the tree's
# lock; the programs' facts are always built.
build_tree() {
  with_tree_lock "$BUILD_DIR" configure_and_build "$@"
}

configure_and_build() {
  configure_tree
  local targets=()
  [ $# -gt 0 ] && targets+=(--target facts_json)
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$BUILD_DIR" -j "$(nproc)" "${targets[@]}"
}

# Configure and build the tree whose code runs under AddressSanitizer and
# UndefinedBehaviorSanitizer; the benchmarks are left out.
build_sanitized_tree() {
  with_tree_lock "$SANITIZE_DIR" configure_and_build_sanitized
}

configure_and_build_sanitized() {
  cmake -S "$ROOT" -B "$SANITIZE_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVIEWER_SANITIZE=ON -DVIEWER_TESTS=ON -DVIEWER_BENCHMARKS=OFF >/dev/null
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
# expression; print its id. Given the process that should open it, stop
# waiting (status 2) as soon as that process has ended.
find_window() {
  local pattern=$1 pid=${2:-} waited=0 id
  while [ $waited -lt 100 ]; do
    id=$(first_match . env DISPLAY="$XVFB_DISPLAY" xdotool search --onlyvisible --name "$pattern" 2>/dev/null) || id=
    [ -n "$id" ] && { echo "$id"; return 0; }
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
      return 2
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  return 1
}

# Configure and write the programs' facts.
build_facts() {
  build_tree facts_json >/dev/null
}

PROGRAM_LIST=$ROOT/programs.txt  # the programs, one a line

# The programs' names, one a line, from their list.
program_names() {
  grep -E '^[a-z]' "$PROGRAM_LIST"
}

# The names as a sentence's list for a usage text: "a, b, c".
program_choices() {
  program_names | paste -sd, - | sed 's/,/, /g'
}

# Whether the name is one of the programs'.
is_program() {
  local names
  names=$(program_names)
  grep -qxF -e "$1" <<<"$names"
}

# One fact about a program from the facts the build wrote: the value at the
# given keys, e.g. `program_fact ringspin keys faster` (null prints nothing).
program_fact() {
  jq -r --arg name "$1" '.programs[$name] | getpath($ARGS.positional) | if . == null then "" else . end' \
    "$FACTS" --args "${@:2}"
}

# The title of a program's window when started by the given path, as a
# regular expression (POSIX extended, as xdotool takes it) that matches it
# alone: the pieces of the facts' window_title joined by the path.
title_pattern() {
  jq -r --arg name "$1" --arg path "$2" 'def ere: gsub("(?<c>[][.\\\\()*+?{}|^$])"; "\\\(.c)");
    "^" + (.programs[$name].window_title | map(ere) | join($path | ere)) + "$"' "$FACTS"
}

# Refuse arguments a command takes none of, or answer --help: prints the
# usage from the function named and exits 0 or 2 before anything is done.
no_arguments() {
  local usage=$1
  shift
  case "${1:-}" in
    "") return 0 ;;
    -h | --help) "$usage"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; "$usage" >&2; exit 2 ;;
  esac
}
