#!/usr/bin/env bash
# Checks that the scripts' helpers survive a command that goes on writing
# after its answer: under pipefail, a reader that stopped at the first match
# would let the writer die of SIGPIPE and fail the script at random.
# usage: pipes_test.sh SOURCE_DIR [ROUNDS]
set -euo pipefail

SOURCE_DIR=$1
ROUNDS=${2:-20}         # calls of each helper
FILLER_LINES=200000     # lines each stub writes after its answer: far more than a pipe holds

stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT

# A stub command on PATH: prints the answer first, then a flood of lines.
make_stub() {
  local name=$1 answer=$2
  cat >"$stubs/$name" <<STUB
#!/bin/sh
printf '%s\n' '$answer'
seq $FILLER_LINES
STUB
  chmod +x "$stubs/$name"
}

make_stub dpkg /usr/share/nodejs/acorn/package.json
make_stub xdotool 4194305
# Every package is installed, and nothing may be installed here.
printf '#!/bin/sh\nprintf "install ok installed"\n' >"$stubs/dpkg-query"
printf '#!/bin/sh\necho "apt-get called" >&2\nexit 1\n' >"$stubs/apt-get"
chmod +x "$stubs/dpkg-query" "$stubs/apt-get"
PATH=$stubs:$PATH
. "$SOURCE_DIR/scripts/lib/common.sh"
at_exit 'rm -rf "$stubs"'  # common.sh now runs what is done at the end
XVFB_DISPLAY=:0

failures=0
# Run one helper ROUNDS times; each must succeed and give the answer.
check() {
  local expected=$1 round got status
  shift
  for ((round = 0; round < ROUNDS; round++)); do
    status=0
    got=$("$@") || status=$?
    if [ "$status" -ne 0 ] || [ "$got" != "$expected" ]; then
      echo "FAIL: $* gave status $status and \"$got\" in round $round, expected \"$expected\"" >&2
      failures=$((failures + 1))
      return
    fi
  done
  echo "ok: $*"
}

check /usr/share/nodejs/acorn/package.json package_file node-acorn '/acorn/package\.json$'
check "" ensure_packages programs tree
check 4194305 find_window '^Velmora$'
check 1 first_match '^1$' seq "$FILLER_LINES"

# No script pipes into a reader that may stop before the writer is done.
early_readers=$(grep -rnE '\|[[:space:]]*(grep[[:space:]]+-[[:alpha:]]*[qm]|head\b|sed[[:space:]].*q)' \
  "$SOURCE_DIR/scripts" || true)
if [ -n "$early_readers" ]; then
  echo "FAIL: pipelines whose reader may stop early:" >&2
  echo "$early_readers" >&2
  failures=$((failures + 1))
fi
exit $((failures > 0))
