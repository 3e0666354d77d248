#!/usr/bin/env bash
# README.md's account of the programs is what their facts say: the writer,
# run on the README as it is, changes nothing.
#   readme_test.sh CMAKE SOURCE_DIR FACTS "PROGRAM;..."
set -euo pipefail
cmake=$1 source=$2 facts=$3 programs=$4
expected=$(mktemp)
trap 'rm -f "$expected"' EXIT
"$cmake" -DFACTS="$facts" -DREADME="$source/README.md" -DOUTPUT="$expected" "-DPROGRAMS=$programs" \
  -P "$source/share/readme.cmake"
if ! diff -u "$source/README.md" "$expected"; then
  echo "README.md differs from the programs' facts (above, - is README.md):" >&2
  echo "write it anew with: cmake --build BUILD_TREE --target readme" >&2
  exit 1
fi
