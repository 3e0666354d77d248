#!/usr/bin/env bash
# Checks wine-run's promises about Wine's sessions with stub wine and
# wineserver commands on PATH: a session is ended whatever its command or its
# start does, its server never holds the pipes of the command that started
# it, a session an interrupted run left is ended before a new one starts, and
# a Wine without its preloader is refused by name.
# usage: wine_run_test.sh SOURCE_DIR
set -euo pipefail

WINE_RUN=$1/tests/windows/wine-run
RUN_LIMIT=20  # seconds a wine-run call may take; the stubs answer at once

stubs=$(mktemp -d)
LOG=$stubs/calls         # each stub call, a line
RUNNING=$stubs/running   # the stub server's process, while it runs
SERVERS=$stubs/servers   # every stub server's process, a line each, ended with the test
trap 'xargs -r kill <"$SERVERS" 2>/dev/null || true; rm -rf "$stubs"' EXIT
: >"$SERVERS"
OUT=$stubs/output        # what wine-run wrote

# wineserver: -p starts a "server" that keeps whatever output it was given
# open, as the real one does when it leaves for the background.
cat >"$stubs/wineserver" <<STUB
#!/bin/sh
echo "wineserver \$*" >>"$LOG"
case "\$1" in
-p*) [ -e "$RUNNING" ] && exit 2
     sleep 3600 &
     echo \$! >"$RUNNING"; echo \$! >>"$SERVERS" ;;
-k) [ -e "$RUNNING" ] || exit 1
    kill \$(cat "$RUNNING") 2>/dev/null || true; rm -f "$RUNNING" ;;
esac
exit 0
STUB
# wine: fails for the program named in STUB_FAILS, else succeeds.
cat >"$stubs/wine" <<STUB
#!/bin/sh
echo "wine \$*" >>"$LOG"
[ "\$1" = "\${STUB_FAILS:-}" ] && exit 3
exit 0
STUB
printf '#!/bin/sh\n' >"$stubs/wine64"
cp "$stubs/wine64" "$stubs/wine64-preloader"
chmod +x "$stubs"/*
export PATH=$stubs:$PATH WINELOADER=$stubs/wine64

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Run wine-run with its output kept, as a test runner does; sets status, out
# (stdout and stderr), calls (the stub calls, one a line) and held (a process
# that still holds the output open, which would keep a runner waiting on a
# pipe for ever).
run() {
  : >"$LOG"
  status=0
  timeout "$RUN_LIMIT" "$WINE_RUN" "$@" >"$OUT" 2>&1 || status=$?
  out=$(cat "$OUT")
  calls=$(paste -sd';' "$LOG")
  held=$(find /proc/[0-9]*/fd -lname "$OUT" -print -quit 2>/dev/null || true)
}

# (name, what to set up, wine-run's arguments, status, stub calls)
check() {
  local name=$1 setup=$2 want_status=$3 want_calls=$4
  shift 4
  rm -f "$RUNNING"
  eval "$setup"
  run "$@"
  if [ "$status" != "$want_status" ] || [ "$calls" != "$want_calls" ] || [ -n "$held" ]; then
    fail "$name: status $status, calls \"$calls\"${held:+, output held by $held}; expected $want_status, \"$want_calls\"; output: $out"
  else
    echo "ok: $name"
  fi
}

START="wineserver -k;wineserver -w;wineserver -p600;wine wineboot"
END="wineserver -k;wineserver -w"
check "a session runs its command and ends" "" \
  0 "$START;wine prog.exe;$END" --session "$stubs/prefix" wine prog.exe
check "a session's status is its command's" "" \
  3 "$START;wine prog.exe;$END" --session "$stubs/prefix" env STUB_FAILS=prog.exe wine prog.exe
check "a session whose start fails is ended, its command not run" "export STUB_FAILS=wineboot" \
  3 "$START;$END" --session "$stubs/prefix" wine prog.exe
unset STUB_FAILS
check "a session left behind is ended before the next starts" "touch $RUNNING" \
  0 "$START" --start "$stubs/prefix"
check "ending ends the server" "touch $RUNNING" \
  0 "$END" --end "$stubs/prefix"
[ ! -e "$RUNNING" ] || fail "the server still runs after --end"

# Without the preloader nothing is run, and the message names its package.
rm "$stubs/wine64-preloader"
run "$stubs/prefix" prog.exe
if [ "$status" != 1 ] || [ -n "$calls" ] || [[ "$out" != *"wine64-preloader"* ]]; then
  fail "no preloader: status $status, calls \"$calls\", output: $out"
else
  echo "ok: a Wine without its preloader is refused by name"
fi

[ "$failures" -eq 0 ] || exit 1
echo "all wine-run checks passed"
