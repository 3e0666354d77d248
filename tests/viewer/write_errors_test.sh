#!/bin/sh
# Checks the real programs' --help and --version when their answer cannot be
# written (a full device, a closed standard output): each must fail with the
# write error on stderr, as the shell's own commands do.
# usage: write_errors_test.sh PROGRAM_BINARY...
failures=0
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for binary in "$@"; do
  name=$(basename "$binary")
  for option in --help --version; do
    for where in full closed; do
      if [ "$where" = full ]; then
        "$binary" "$option" >/dev/full 2>"$errors"; status=$?
        reason="No space left on device"
      else
        "$binary" "$option" >&- 2>"$errors"; status=$?
        reason="Bad file descriptor"
      fi
      told=$(cat "$errors")
      if [ "$status" -ne 1 ] || [ "$told" != "$name: write error: $reason" ]; then
        echo "FAIL: $name $option to a $where output: status $status, told \"$told\"" >&2
        failures=$((failures + 1))
      fi
    done
  done
  "$binary" --version >/dev/null 2>"$errors" && [ ! -s "$errors" ] ||
    { echo "FAIL: $name --version to a writable output" >&2; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] && echo "ok: $*"
[ "$failures" -eq 0 ]
