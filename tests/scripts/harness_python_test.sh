#!/usr/bin/env bash
# The tests' interpreter is decided anew at every configure: a tree first
# configured where no python3 has the harness's libraries takes up one that
# has them at its next configure, and drops it again once it has lost them.
# The only python3 this test lets CMake see is a fake one in a folder of its
# own, whose libraries are stand-ins made importable or not; nothing is
# installed or removed.
#   harness_python_test.sh CMAKE SOURCE_DIR
set -euo pipefail
cmake=$(command -v "$1") source=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/modules/PIL" "$work/modules/Xlib"
real_python=/usr/bin/python3  # Debian's, which the fake one runs without its site packages
# The fake interpreter sees its stand-in libraries only while
# $work/importable exists.
cat >"$work/bin/python3" <<FAKE
#!/bin/sh
if [ -e "$work/importable" ]; then PYTHONPATH="$work/modules"; export PYTHONPATH; else unset PYTHONPATH; fi
exec "$real_python" -S "\$@"
FAKE
chmod +x "$work/bin/python3"
touch "$work/modules/numpy.py" "$work/modules/PIL/__init__.py" "$work/modules/Xlib/__init__.py"

failures=0
# Configure the probe tree with only the fake interpreter in sight; print the
# interpreter the harness chose and what the cache keeps.
configure() {
  env -i PATH="$work/bin" HOME="$work" "$cmake" -S "$source/tests/scripts/harness_python" -B "$work/tree" \
    -DCMAKE_MAKE_PROGRAM="$(command -v make)" -DHARNESS_SOURCE_DIR="$source" -DHARNESS_PYTHON_HINTS="$work/bin" -DPython3_EXECUTABLE="$work/bin/python3" \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; echo "FAIL: configure failed" >&2; exit 1; }
  chosen=$(cat "$work/tree/chosen.txt")
  cached=$(sed -n 's/^HARNESS_PYTHON:FILEPATH=//p' "$work/tree/CMakeCache.txt")
}
check() {
  local what=$1 want_chosen=$2 want_cached=$3
  if [ "$chosen" != "$want_chosen" ] || [ "$cached" != "$want_cached" ]; then
    echo "FAIL: $what: chose '$chosen', cached '$cached'; want '$want_chosen', cached '$want_cached'" >&2
    failures=$((failures + 1))
  fi
}
importable() { "$work/bin/python3" -c "import numpy, PIL, Xlib" 2>/dev/null; }

importable && { echo "FAIL: the fake interpreter has the libraries before they are made importable" >&2; exit 1; }
configure
check "no interpreter has the libraries" "$work/bin/python3" "HARNESS_PYTHON-NOTFOUND"
grep -q "install python3-numpy" "$work/configure.log" || { echo "FAIL: no warning naming the packages" >&2; failures=$((failures + 1)); }

touch "$work/importable"
importable || { echo "FAIL: the stand-in libraries are not importable" >&2; exit 1; }
configure
check "the libraries made importable" "$work/bin/python3" "$work/bin/python3"

rm "$work/importable"
configure
check "the libraries gone again" "$work/bin/python3" "HARNESS_PYTHON-NOTFOUND"

[ "$failures" -eq 0 ] || exit 1
echo "the tests' interpreter follows what is importable"
