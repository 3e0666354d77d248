#!/usr/bin/env bash
# The scripts under careless and hostile use, with stub commands on PATH in
# place of cmake, the package tools, Xvfb and the programs: a mistaken
# argument is refused (or --help answered) before anything is built or
# installed, a program that dies before its window ends a headless run at once
# with its own status, -display is obeyed, a build folder that cannot be
# written is named with BUILD_DIR, and commands on one tree at once take turns.
# usage: careless_test.sh SOURCE_DIR FACTS
set -euo pipefail

SOURCE_DIR=$1
FACTS_FILE=$2           # a real facts file, which the stub build puts in its tree
DIED_STATUS=3           # the stub program's status when it cannot open a display
CONCURRENT_RUNS=3       # commands started on one fresh tree at once

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stubs=$work/stubs
mkdir -p "$stubs"
calls=$work/calls       # one line per stub call: its name and arguments

# A stub that writes down its call and then runs the given shell code.
stub() {
  local name=$1 code=${2:-}
  printf '#!/bin/bash\necho "%s $*" >>"%s"\n%s\n' "$name" "$calls" "$code" >"$stubs/$name"
  chmod +x "$stubs/$name"
}

# Every package is installed; nothing may install, pack, lint or test.
stub dpkg-query 'printf "install ok installed"'
for tool in apt-get ctest cpack lintian npm emcmake import; do stub "$tool"; done
# cmake configures and builds by making what the scripts read of a tree: its
# cache, the facts and a stub program per name. Two calls on one tree at once
# leave a mark of the overlap.
stub cmake '
tree=
while [ $# -gt 0 ]; do case "$1" in -B | --build) tree=$2; shift 2 ;; *) shift ;; esac; done
[ -n "$tree" ] || exit 0
mkdir "$tree/.busy" 2>/dev/null || { echo overlap >>"'"$work"'/overlaps"; exit 1; }
sleep 0.3
mkdir -p "$tree/bin"
touch "$tree/CMakeCache.txt"
cp "'"$FACTS_FILE"'" "$tree/facts.json"
for name in $(grep -E "^[a-z]" "'"$SOURCE_DIR"'/programs.txt"); do cp "'"$stubs"'/program" "$tree/bin/$name"; done
rmdir "$tree/.busy"'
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
stub Xvfb 'while [ $# -gt 0 ]; do [ "$1" = -displayfd ] && eval "echo 77 >&$2"; shift; done; sleep 30'
stub xdotool 'exit 1'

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
  (cd "$SOURCE_DIR" && env -u DISPLAY PATH="$stubs:$PATH" BUILD_DIR="${CASE_BUILD_DIR:-$work/tree-$RANDOM}" \
    RELEASE_DIR="$work/release-$RANDOM" "$@") >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = "$want_status" ] || fail "$what: status $status, want $want_status; stderr: $(cat "$work/err")"
  [ -z "$pattern" ] || grep -qE -e "$pattern" "$work/err" "$work/out" || fail "$what: nothing matches '$pattern' in: $(cat "$work/err" "$work/out")"
  local tool
  for tool in $forbidden; do
    grep -q "^$tool " "$calls" && fail "$what: called $tool: $(grep "^$tool " "$calls" | head -n 1)"
  done
  return 0
}

NOTHING_BUILT="cmake apt-get ctest cpack npm"
# what | status | stderr or stdout matches | must not call | command
while IFS='|' read -r what status pattern forbidden command; do
  [ -n "$what" ] || continue
  read -ra argv <<<"$command"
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
run given -display with no display named|3|-display needs a value|Xvfb|scripts/run orrery -display
headless run of a program that dies at once|3|-geometry needs a value|cpack|scripts/run orrery -geometry
CASES

# The headless run that died said nothing of a window it waited for.
grep -q "opened no window" "$work/err" && fail "a program that died was waited for: $(cat "$work/err")"

# -display names the display to run on: no private server, the program there.
run_case "run given -display" 0 "" "Xvfb" scripts/run orrery -display :5
grep -qx "ran on  with -display :5" "$work/ran" 2>/dev/null || fail "run given -display: $(cat "$work/ran" 2>/dev/null)"

# A build folder that cannot be made is named, and how to choose another.
touch "$work/a-file"
CASE_BUILD_DIR=$work/a-file/build run_case "a build folder that cannot be written" 1 \
  "cannot write the build folder $work/a-file/build: set BUILD_DIR" "$NOTHING_BUILT" scripts/run orrery --version

# Commands on one fresh tree at once take turns at configuring and building.
shared=$work/shared-tree
pids=()
for ((i = 0; i < CONCURRENT_RUNS; i++)); do
  (cd "$SOURCE_DIR" && env PATH="$stubs:$PATH" BUILD_DIR="$shared" scripts/run orrery --version) \
    >"$work/concurrent-$i" 2>&1 &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || fail "run $i of $CONCURRENT_RUNS at once failed: $(cat "$work/concurrent-$i")"
done
[ -e "$work/overlaps" ] && fail "two commands configured or built one tree at once"

[ "$failures" -eq 0 ] || exit 1
echo "every careless use was met as it should be"
