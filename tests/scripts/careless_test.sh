#!/usr/bin/env bash
# The scripts under careless and hostile use, with stub commands on PATH in
# place of cmake, the package tools, Xvfb and the programs: a mistaken or
# empty argument is refused (or --help answered) before anything is built or
# installed, a program that dies before its window ends a headless run at once
# with its own status, -display is obeyed, a folder that cannot be written is
# refused before anything is built and named with the variable that moves it
# (a file of the checkout by its path), a symbolic link to a script works,
# commands on one tree at once take turns from start to end, and Ctrl-C ends
# each script at once with one line, status 130, no tool's complaint and no
# temporary file or process left behind.
# usage: careless_test.sh SOURCE_DIR FACTS
set -euo pipefail

SOURCE_DIR=$1
FACTS_FILE=$2           # a real facts file, which the stub build puts in its tree
DIED_STATUS=3           # the stub program's status when it cannot open a display
CONCURRENT_RUNS=3       # commands started on one fresh tree at once
INTERRUPTED_STATUS=130  # a script's status once Ctrl-C ended it
BLOCK_TENTHS=1200       # how long a stub waits to be interrupted at most, tenths of a second

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stubs=$work/stubs
mkdir -p "$stubs"
calls=$work/calls       # one line per stub call: its name and arguments

# A stub that writes down its call and then runs the given shell code. A call
# that matches the pattern in STUB_BLOCK waits there to be interrupted instead
# (saying so in the file blocked), and then complains, as make or ImageMagick
# do, and fails.
stub() {
  local name=$1 code=${2:-}
  cat >"$stubs/$name" <<STUB
#!/bin/bash
echo "$name \$*" >>"$calls"
case "$name \$*" in
  \${STUB_BLOCK:-"not blocked"})
    trap 'echo "$name: *** interrupted, giving up" >&2; exit 2' INT
    touch "$work/blocked"
    for ((i = 0; i < $BLOCK_TENTHS; i++)); do sleep 0.1; done
    exit 1 ;;
esac
$code
STUB
  chmod +x "$stubs/$name"
}

# Every package is installed; nothing may install, pack, lint or test.
stub dpkg-query 'printf "install ok installed"'
stub dpkg 'echo /usr/share/nodejs/acorn/package.json'
stub dpkg-buildflags
for tool in apt-get ctest npm import convert img2webp; do stub "$tool"; done
# What works in a tree marks it busy for a moment: two at once in one tree
# leave a mark of the overlap.
BUSY='busy() { mkdir "$1/.busy" 2>/dev/null || { echo "overlap in $1" >>"'"$work"'/overlaps"; exit 1; }; sleep 0.3; }
idle() { rmdir "$1/.busy"; }'
# cmake configures and builds by making what the scripts read of a tree: its
# cache, the facts and a stub program per name.
stub cmake "$BUSY"'
tree=
while [ $# -gt 0 ]; do case "$1" in -B | --build) tree=$2; shift 2 ;; *) shift ;; esac; done
[ -n "$tree" ] || exit 0
mkdir -p "$tree"
busy "$tree"
mkdir -p "$tree/bin"
touch "$tree/CMakeCache.txt"
cp "'"$FACTS_FILE"'" "$tree/facts.json"
for name in $(grep -E "^[a-z]" "'"$SOURCE_DIR"'/programs.txt"); do
  cp "'"$stubs"'/program" "$tree/bin/$name"; cp "'"$stubs"'/program" "$tree/bin/${name}_bench"
done
idle "$tree"'
# CTest and CPack work in the tree they are started in; CPack packs into its
# -B folder, and lintian reads the package there, which must stay.
stub ctest "$BUSY"'
busy "$PWD"; idle "$PWD"'
stub cpack "$BUSY"'
while [ $# -gt 0 ]; do case "$1" in -B) out=$2; shift 2 ;; *) shift ;; esac; done
busy "$PWD"
mkdir -p "$out"
touch "$out/orbitviewers_1.0.0_amd64.deb" "$out/orbitviewers-1.0.0-win64.zip"
idle "$PWD"'
stub lintian "$BUSY"'
for package; do :; done
tree=$(dirname "$(dirname "$package")")
busy "$tree"
[ -r "$package" ] || { echo "E: $package is not a readable file" >&2; idle "$tree"; exit 1; }
idle "$tree"'
# git: a checkout with nothing left to commit, unless STUB_CHANGED is set.
stub git 'case "$*" in *status*) [ -z "${STUB_CHANGED:-}" ] || echo " M README.md" ;; *archive*) echo archive ;; esac'
# The program: answers --version, dies as freeglut does without a display,
# and otherwise says where it ran.
cat >"$stubs/program" <<STUB
#!/bin/bash
echo "program \$*" >>"$calls"
case " \$* " in *" --version "*) echo "stub 1.0"; exit 0 ;; esac
case "\$*" in -display | -geometry) echo "freeglut: option \$1 needs a value" >&2; exit $DIED_STATUS ;; esac
echo "ran on \$DISPLAY with \$*" >>"$work/ran"
STUB
chmod +x "$stubs/program"
# The server says its display and stays until stopped, its process written down.
stub Xvfb 'while [ $# -gt 0 ]; do [ "$1" = -displayfd ] && eval "echo 77 >&$2"; shift; done
echo $$ >>"'"$work"'/servers"; exec sleep 30'
# No window is found, unless STUB_WINDOW is set.
stub xdotool '[ -n "${STUB_WINDOW:-}" ] || exit 1; [ "$1" = search ] && echo 4194305; exit 0'
# What the scripts' own environment says of the command they belong to: a
# script run here is one a user started.
OWN_SETTINGS=(-u DISPLAY -u VIEWER_COMMAND_PID -u VIEWER_LOCKED_TREES -u VIEWER_FACTS -u SITE_DIR -u SCREENSHOT
  -u WINDOWS_TESTS -u PUBLISH_DIR)

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# One case: the command (from the source tree, with the stubs first on PATH
# and a fresh build folder), its status, a pattern its stderr must match, and
# stub commands it must not have called.
run_case() {
  local what=$1 want_status=$2 pattern=$3 forbidden=$4
  shift 4
  : >"$calls"; rm -f "$work/ran"
  local status=0
  (cd "$SOURCE_DIR" && env "${OWN_SETTINGS[@]}" PATH="$stubs:$PATH" BUILD_DIR="${CASE_BUILD_DIR:-$work/tree-$RANDOM}" \
    RELEASE_DIR="$work/release-$RANDOM" WINDOWS_DIR="$work/windows-$RANDOM" SANITIZE_DIR="$work/sanitize-$RANDOM" \
    PUBLISH_DIR="$work/publish-$RANDOM" "$@") >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = "$want_status" ] || fail "$what: status $status, want $want_status; stderr: $(cat "$work/err")"
  [ -z "$pattern" ] || grep -qE -e "$pattern" "$work/err" "$work/out" || fail "$what: nothing matches '$pattern' in: $(cat "$work/err" "$work/out")"
  local tool
  for tool in $forbidden; do
    grep -q "^$tool " "$calls" && fail "$what: called $tool: $(grep "^$tool " "$calls" | head -n 1)"
  done
  return 0
}

NOTHING_BUILT="cmake apt-get ctest cpack npm convert img2webp import git"
touch "$work/a-file"  # no folder can be made under a file, even by root
# what | status | stderr or stdout matches | must not call | command
while IFS='|' read -r what status pattern forbidden command; do
  [ -n "$what" ] || continue
  read -ra argv <<<"${command//@/$work}"  # @ stands for the test's own folder
  for i in "${!argv[@]}"; do [ "${argv[$i]}" != "''" ] || argv[$i]=; done  # '' is an empty argument
  run_case "$what" "$status" "$pattern" "${forbidden:-$NOTHING_BUILT}" "${argv[@]}"
done <<'CASES'
test asked for help|0|^usage: scripts/test||scripts/test --help
test given an unknown argument|2|unknown argument: --fast||scripts/test --fast
package asked for help|0|^usage: scripts/package||scripts/package --help
package given an unknown argument|2|unknown argument: all||scripts/package all
bench with --runs and no number|2|--runs needs a whole number||scripts/bench --runs
bench with --seconds not a number|2|--seconds needs a whole number of at least 1, not 'abc'||scripts/bench --seconds abc
bench with --runs 0|2|--runs needs a whole number||scripts/bench --runs 0 orrery
bench given an unknown program|2|unknown program: orery||scripts/bench orery
bench comparing with no folder|2|--compare needs a folder||scripts/bench --compare
bench comparing with a folder not there|2|--compare needs a folder, not '/nonexistent/site'||scripts/bench --compare /nonexistent/site
bench given --after without --compare|2|--after needs --compare||scripts/bench --after /tmp orrery
run given an unknown program|2|unknown program: orery||scripts/run orery
run asked for help|0|^usage: scripts/run||scripts/run --help
screenshots given an unknown argument|2|unknown argument: --all||scripts/screenshots --all
icons given an unknown argument|2|unknown argument: orrery||scripts/icons orrery
test given an empty argument|2|unknown argument: ''||scripts/test ''
test given an empty argument after none|2|unknown argument: ''||scripts/test '' --help
package given an empty argument|2|unknown argument: ''||scripts/package ''
package --windows given an empty argument|2|unknown argument: ''||scripts/package --windows ''
icons given an empty argument|2|unknown argument: ''||scripts/icons ''
screenshots given an empty argument|2|unknown argument: ''||scripts/screenshots ''
screenshots --moving-only given an empty argument|2|unknown argument: ''||scripts/screenshots --moving-only ''
web given an empty argument|2|unknown argument: ''||scripts/web ''
release asked for help|0|^usage: scripts/release||scripts/release --help
release given an unknown argument|2|unknown argument: --all||scripts/release --all
release given an empty argument|2|unknown argument: ''||scripts/release ''
release with a folder that cannot be written|1|cannot write the build folder .*/a-file/publish: set PUBLISH_DIR||env PUBLISH_DIR=@/a-file/publish scripts/release
release with a Windows folder that cannot be written|1|set WINDOWS_DIR to a folder you can write||env WINDOWS_DIR=@/a-file/windows scripts/release
release from a checkout with changes not committed|1|changes that are not committed|cmake apt-get cpack|env STUB_CHANGED=1 scripts/release
run given an empty program|2|unknown argument: ''||scripts/run ''
bench given an empty program|2|unknown argument: ''||scripts/bench ''
test with a sanitizer folder that cannot be written|1|cannot write the build folder .*/a-file/sanitize: set SANITIZE_DIR||env SANITIZE_DIR=@/a-file/sanitize scripts/test
package with a release folder that cannot be written|1|cannot write the build folder .*/a-file/release: set RELEASE_DIR||env RELEASE_DIR=@/a-file/release scripts/package
package --windows with a folder that cannot be written|1|set WINDOWS_DIR to a folder you can write||env WINDOWS_DIR=@/a-file/windows scripts/package --windows
package --windows names itself in its example|1|^for example: WINDOWS_DIR=.* scripts/package --windows$||env WINDOWS_DIR=@/a-file/windows scripts/package --windows
package --windows needing the facts of a folder that cannot be written|1|set BUILD_DIR||env BUILD_DIR=@/a-file/build scripts/package --windows
web with a site folder that cannot be written|1|cannot write the build folder .*/a-file/site: set SITE_DIR||env SITE_DIR=@/a-file/site scripts/web
headless run with a picture that cannot be written|1|cannot write the picture .*/a-file/shot.png: set SCREENSHOT||env SCREENSHOT=@/a-file/shot.png scripts/run orrery
bench with a folder that cannot be written|1|set BUILD_DIR to a folder you can write||env BUILD_DIR=@/a-file/bench scripts/bench orrery
run given -display with no display named|3|-display needs a value|Xvfb|scripts/run orrery -display
headless run of a program that dies at once|3|-geometry needs a value|cpack|scripts/run orrery -geometry
CASES

# The headless run that died said nothing of a window it waited for.
grep -q "opened no window" "$work/err" && fail "a program that died was waited for: $(cat "$work/err")"

# -display names the display to run on: no private server, the program there.
run_case "run given -display" 0 "" "Xvfb" scripts/run orrery -display :5
grep -qx "ran on  with -display :5" "$work/ran" 2>/dev/null || fail "run given -display: $(cat "$work/ran" 2>/dev/null)"

# A build folder that cannot be made is named, and how to choose another.
CASE_BUILD_DIR=$work/a-file/build run_case "a build folder that cannot be written" 1 \
  "cannot write the build folder $work/a-file/build: set BUILD_DIR" "$NOTHING_BUILT" scripts/run orrery --version

# Commands on one fresh tree at once take turns at configuring and building.
shared=$work/shared-tree
pids=()
for ((i = 0; i < CONCURRENT_RUNS; i++)); do
  (cd "$SOURCE_DIR" && env "${OWN_SETTINGS[@]}" PATH="$stubs:$PATH" BUILD_DIR="$shared" scripts/run orrery --version) \
    >"$work/concurrent-$i" 2>&1 &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || fail "run $i of $CONCURRENT_RUNS at once failed: $(cat "$work/concurrent-$i")"
done
[ -e "$work/overlaps" ] && fail "two commands configured or built one tree at once"

# Two commands on one tree take turns from start to end: two packages (built,
# packed and checked by lintian) and two test runs (built and tested).
together() {
  local what=$1 i pids=()
  shift
  rm -f "$work/overlaps"
  for i in 0 1; do
    (cd "$SOURCE_DIR" && env "${OWN_SETTINGS[@]}" PATH="$stubs:$PATH" "$@") >"$work/together-$i" 2>&1 &
    pids+=($!)
  done
  for i in 0 1; do
    wait "${pids[$i]}" || fail "$what, one of two at once: $(cat "$work/together-$i")"
  done
  [ ! -e "$work/overlaps" ] || fail "$what: two at once worked in one tree together: $(cat "$work/overlaps")"
}
together "package" env RELEASE_DIR="$work/shared-release" scripts/package
together "test" env BUILD_DIR="$work/shared-build" SANITIZE_DIR="$work/shared-sanitize" scripts/test

# A symbolic link to a script, from another folder, works as the script does.
mkdir -p "$work/links"
for script in test package run web bench icons screenshots release; do
  ln -s "$SOURCE_DIR/scripts/$script" "$work/links/$script"
  run_case "a link to scripts/$script asked for help" 0 "^usage: scripts/$script" "$NOTHING_BUILT" \
    "$work/links/$script" --help
done
run_case "a link to scripts/package asked for the Windows help" 0 "^usage: scripts/package --windows" \
  "$NOTHING_BUILT" "$work/links/package" --windows --help
run_case "a link to scripts/run runs the program" 0 "" "" "$work/links/run" orrery --version
grep -qx "stub 1.0" "$work/out" || fail "a link to scripts/run: $(cat "$work/out" "$work/err")"

# A checkout whose pictures cannot be written: each image script names the
# file it cannot write, before it builds anything. Its folders are in the way
# of the files.
checkout=$work/checkout
mkdir -p "$checkout/docs"
cp -R "$SOURCE_DIR/scripts" "$SOURCE_DIR/programs.txt" "$checkout/"
cp -R "$SOURCE_DIR/docs/screenshots" "$checkout/docs/"
mkdir -p "$checkout/share"
touch "$checkout/share/icons"
run_case "icons into a checkout that cannot take them" 1 "^cannot write $checkout/share/icons/hicolor/16x16/apps/[a-z]+\.png" \
  "$NOTHING_BUILT" "$checkout/scripts/icons"
first=$(grep -m1 -E '^[a-z]' "$SOURCE_DIR/programs.txt")
rm "$checkout/docs/screenshots/$first.webp"
mkdir "$checkout/docs/screenshots/$first.webp"
run_case "moving pictures into a checkout that cannot take them" 1 \
  "^cannot write $checkout/docs/screenshots/$first\.webp" "$NOTHING_BUILT" "$checkout/scripts/screenshots" --moving-only

# Ctrl-C while a script waits on a tool: the script ends with status 130 and
# says in one line that it was interrupted, with nothing of the tool's, and
# leaves no temporary file and no server running. The script is started in a
# process group of its own, as a shell starts a command, and the whole group
# is interrupted, as a terminal's Ctrl-C does.
interrupt_case() {
  local what=$1 block=$2 said=$3
  shift 3
  local tmp=$work/tmp-$RANDOM
  mkdir -p "$tmp"
  rm -f "$work/blocked" "$work/servers"
  (cd "$SOURCE_DIR" && exec setsid env --default-signal=INT "${OWN_SETTINGS[@]}" PATH="$stubs:$PATH" TMPDIR="$tmp" \
    STUB_BLOCK="$block" BUILD_DIR="$work/tree-$RANDOM" RELEASE_DIR="$work/release-$RANDOM" \
    WINDOWS_DIR="$work/windows-$RANDOM" SANITIZE_DIR="$work/sanitize-$RANDOM" "$@") >"$work/out" 2>"$work/err" &
  local pid=$! waited=0 status=0
  while [ ! -e "$work/blocked" ] && kill -0 "$pid" 2>/dev/null && [ $waited -lt $BLOCK_TENTHS ]; do
    sleep 0.1; waited=$((waited + 1))
  done
  if [ ! -e "$work/blocked" ]; then
    kill -- -"$pid" 2>/dev/null || true
    wait "$pid" || true
    fail "$what: never reached '$block': $(cat "$work/err")"
    return 0
  fi
  # What it said before the interrupt is its own; what comes after is looked at.
  local said_out said_err
  said_out=$(stat -c %s "$work/out")
  said_err=$(stat -c %s "$work/err")
  kill -INT -- -"$pid"
  wait "$pid" || status=$?
  [ "$status" = "$INTERRUPTED_STATUS" ] || fail "$what: status $status, want $INTERRUPTED_STATUS"
  local after
  after=$(tail -c +$((said_out + 1)) "$work/out"; tail -c +$((said_err + 1)) "$work/err")
  [ "$after" = "$said: interrupted" ] || fail "$what said, instead of one line '$said: interrupted': $after"
  [ -z "$(ls -A "$tmp")" ] || fail "$what left temporary files: $(ls -A "$tmp")"
  local server
  for server in $(cat "$work/servers" 2>/dev/null); do
    ! kill -0 "$server" 2>/dev/null || { fail "$what left its X server running"; kill "$server"; }
  done
  return 0
}
# The facts are given to the Windows build, whose freeglut source apt-get
# fetches as a stub of Debian's source package.
stub apt-get 'if [ "$1" != source ] && [ "${*: -2:1}" != source ]; then exit 0; fi
printf "Version: 3.4.0-1\n" >freeglut_3.4.0-1.dsc; mkdir -p freeglut-3.4.0'
interrupt_case "test while it builds" "cmake --build*" scripts/test scripts/test
interrupt_case "test while it tests" "ctest*" scripts/test scripts/test
interrupt_case "package while it builds" "cmake --build*" scripts/package scripts/package
interrupt_case "package while lintian checks" "lintian*" scripts/package scripts/package
interrupt_case "package --windows while freeglut builds" "cmake --build */libraries/build*" \
  "scripts/package --windows" env VIEWER_FACTS="$FACTS_FILE" scripts/package --windows
interrupt_case "web while it builds" "cmake --build */web/build*" scripts/web scripts/web
interrupt_case "release while its package builds" "cmake --build*" scripts/release \
  env PUBLISH_DIR="$work/publish-$RANDOM" scripts/release
interrupt_case "icons while one is made" "convert*" scripts/icons scripts/icons
interrupt_case "headless run while its picture is taken" "import*" scripts/run \
  env STUB_WINDOW=1 SHOW_SECONDS=0 SCREENSHOT="$work/shot.png" scripts/run orrery
interrupt_case "screenshots while frames are captured" "import*" scripts/screenshots \
  env STUB_WINDOW=1 scripts/screenshots --moving-only
interrupt_case "bench while it waits for a window" "xdotool search*" scripts/bench scripts/bench orrery

[ "$failures" -eq 0 ] || exit 1
echo "every careless use was met as it should be"
