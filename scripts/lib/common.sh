# shellcheck shell=bash
# Shared by the scripts: install what is missing, configure each tree from its
# preset in CMakePresets.json and build it under the tree's lock, read the
# programs' facts, run a private virtual X server, and end at once on Ctrl-C.

ROOT=$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../.." && pwd)
COMMAND_NAME=${COMMAND_NAME:-scripts/$(basename "$(readlink -f "$0")")}  # the command as a user types it
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
SANITIZE_DIR=${SANITIZE_DIR:-$ROOT/build-sanitize}

PACKAGE_SETS=$ROOT/scripts/lib/packages  # the table of package sets
FACTS=$BUILD_DIR/facts.json              # the programs' facts as the build's writer gives them
APT_LOCK_SECONDS=600                     # how long an install waits for another to finish, seconds
INTERRUPTED_STATUS=130                   # a command's status when Ctrl-C ends it, as a shell's

# What is done when the command ends, however it ends: the last added first.
EXIT_ACTIONS=()
at_exit() {
  EXIT_ACTIONS=("$1" "${EXIT_ACTIONS[@]}")
}

run_exit_actions() {
  local action
  for action in "${EXIT_ACTIONS[@]}"; do eval "$action" || true; done
}
trap run_exit_actions EXIT

# Become another program, once the command's own temporary files are gone.
become() {
  run_exit_actions
  trap - EXIT
  exec "$@"
}

# Ctrl-C ends the command at once: one line says so, from the command the user
# started (the scripts it runs in turn end quietly), and nothing a tool it
# waited on said about the interrupt is shown (see held_stderr).
export VIEWER_COMMAND_PID=${VIEWER_COMMAND_PID:-$$}
interrupted() {
  trap '' INT
  [ "$VIEWER_COMMAND_PID" = $$ ] && echo "$COMMAND_NAME: interrupted" >&2
  exit "$INTERRUPTED_STATUS"
}
trap interrupted INT
# Ended by another signal, it still clears what it leaves behind.
trap 'exit 143' TERM
trap 'exit 129' HUP

# The command's own folder of temporary files, removed when it ends: named and
# set to be removed before it is made, so that no interrupt can leave it.
SCRATCH=${TMPDIR:-/tmp}/orbitviewers-$$-$RANDOM$RANDOM
at_exit 'rm -rf -- "$SCRATCH"'
mkdir -m 700 "$SCRATCH"

# Run a command with what it says on stderr held back until it ends: Ctrl-C
# ends the script first, so that a build's complaints of being interrupted are
# never shown; otherwise all of it is shown, and the command's status kept.
held_stderr() {
  local log status=0
  log=$(mktemp -p "$SCRATCH")
  "$@" 2>"$log" || status=$?
  cat "$log" >&2
  rm -f "$log"
  return "$status"
}

# An argument as a message shows it: an empty one as ''.
shown_argument() {
  if [ -n "$1" ]; then printf '%s' "$1"; else printf "''"; fi
}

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
  held_stderr apt-get -o DPkg::Lock::Timeout="$APT_LOCK_SECONDS" update -qq
  held_stderr env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$APT_LOCK_SECONDS" \
    install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Refuse, before anything is done, a build folder the command will write and
# cannot: each is given by the name of the variable that moves it, and the
# refusal names that variable.
writable_trees() {
  local variable dir
  for variable in "$@"; do
    dir=${!variable}
    if ! mkdir -p "$dir" 2>/dev/null || [ ! -w "$dir" ]; then
      echo "cannot write the build folder $dir: set $variable to a folder you can write," >&2
      echo "for example: $variable=\$HOME/orbitviewers-$(basename "$dir") $COMMAND_NAME" >&2
      exit 1
    fi
  done
}

# Refuse, before anything is done, a file of the checkout the command will
# write and cannot (a read-only checkout), naming the file.
writable_files() {
  local file
  for file in "$@"; do
    if [ -e "$file" ] && [ -w "$file" ] && [ ! -d "$file" ]; then continue; fi
    if [ ! -e "$file" ] && mkdir -p "$(dirname "$file")" 2>/dev/null && [ -w "$(dirname "$file")" ]; then continue; fi
    echo "cannot write $file: $COMMAND_NAME writes it in the checkout, which must be writable" >&2
    exit 1
  done
}

# Run a command while holding the tree's lock, so that two commands on one
# tree take turns from start to end; a command that an earlier one started
# while it held the lock (a test that CTest runs for scripts/test) works in
# the tree as part of that one.
with_tree_lock() {
  local dir=$1
  shift
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd -P)
  (
    trap 'exit $INTERRUPTED_STATUS' INT  # quietly: the command says it
    case ":${VIEWER_LOCKED_TREES:-}:" in
      *":$dir:"*) ;;
      *)
        exec 9>"$dir/.lock"
        flock 9
        export VIEWER_LOCKED_TREES=$dir${VIEWER_LOCKED_TREES:+:$VIEWER_LOCKED_TREES}
        ;;
    esac
    "$@"
  )
}

# Configure a tree, at every run so that what it found installed is looked at
# again, from its configure preset in CMakePresets.json, in the folder given
# (the preset's own unless a variable moved it), with any options added.
configure_preset() {
  local preset=$1 dir=$2
  shift 2
  held_stderr cmake --preset "$preset" -S "$ROOT" -B "$dir" "$@" >/dev/null
}

# The preset BUILD_DIR is configured from: scripts/test and scripts/bench
# name theirs; otherwise a tree that exists keeps its settings, and a new one
# builds the programs alone.
TREE_PRESET=
NEW_TREE_PRESET=programs

configure_tree() {
  if [ -n "$TREE_PRESET" ]; then
    configure_preset "$TREE_PRESET" "$BUILD_DIR"
  elif [ -f "$BUILD_DIR/CMakeCache.txt" ]; then
    held_stderr cmake -S "$ROOT" -B "$BUILD_DIR" >/dev/null
  else
    configure_preset "$NEW_TREE_PRESET" "$BUILD_DIR"
  fi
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
  held_stderr cmake --build "$BUILD_DIR" -j "$(nproc)" "${targets[@]}"
}

# Start a private Xvfb on a free display; sets XVFB_PID and XVFB_DISPLAY.
start_xvfb() {
  local fdfile
  fdfile=$(mktemp -p "$SCRATCH")
  # In a session of its own: Ctrl-C ends the command, which then stops the
  # server, and no program loses its display first.
  setsid "$ROOT/scripts/lib/xvfb" 3 3>"$fdfile" 2>/dev/null &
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

# Refuse arguments a command takes none of (an empty one too), or answer
# --help: prints the usage from the function named and exits 0 or 2 before
# anything is done.
no_arguments() {
  local usage=$1
  shift
  [ $# -eq 0 ] && return 0
  case "$1" in
    -h | --help) "$usage"; exit 0 ;;
    *) unknown_argument "$usage" "$1" ;;
  esac
}

# Refuse an argument the command does not know, with its usage: exit 2.
unknown_argument() {
  echo "unknown argument: $(shown_argument "$2")" >&2
  "$1" >&2
  exit 2
}
