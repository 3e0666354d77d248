# Shared by scripts/run, scripts/test and scripts/bench: install what is
# missing, build the tree, and run a private virtual X server.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}
SANITIZE_DIR=${SANITIZE_DIR:-$ROOT/build-sanitize}

# Debian packages the build, the tests (of the installed tree, the Debian
# package and the web pages among them) and the headless runs need.
PACKAGES=(
  cmake g++ make pkg-config
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick python3 libx11-dev
  lintian desktop-file-utils appstream mandoc dpkg-dev
  emscripten node-acorn chromium
)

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

# The first file of an installed Debian package whose path matches the
# extended regular expression.
package_file() {
  first_match "$2" dpkg -L "$1"
}

# Install the packages that are missing: with apt-get as root, otherwise say
# which ones to install and stop.
ensure_packages() {
  local missing=() pkg
  for pkg in "${PACKAGES[@]}" "$@"; do
    package_installed "$pkg" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configure (once) and build the given targets, or everything; the programs'
# facts are always built.
build_tree() {
  if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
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
      -DVIEWER_SANITIZE=ON -DVIEWER_BENCHMARKS=OFF >/dev/null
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

# One fact about a program from the facts the build wrote: the value at the
# given keys, e.g. `program_fact ringspin keys faster` (null prints nothing).
program_fact() {
  python3 -c 'import json, sys
value = json.load(open(sys.argv[1]))["programs"][sys.argv[2]]
for key in sys.argv[3:]:
    value = value[key]
print("" if value is None else value)' "$BUILD_DIR/program_facts.json" "$@"
}

# The window title a program shows, as a regular expression, from the facts
# the build wrote: its title, or for a program titled with the path it was
# started by, any path ending in its name.
title_pattern() {
  python3 - "$BUILD_DIR/program_facts.json" "$1" <<'PY'
import json, re, sys
program = json.load(open(sys.argv[1]))["programs"][sys.argv[2]]
title = program["title"]
print("^%s$" % re.escape(title) if title is not None else "%s$" % re.escape(program["name"]))
PY
}
