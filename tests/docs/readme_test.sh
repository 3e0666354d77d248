#!/usr/bin/env bash
# README.md's parts on the programs are what their facts say: the writer,
# run on the README as it is, changes nothing.
#   readme_test.sh NODE SOURCE_DIR FACTS
set -euo pipefail
node=$1 source=$2 facts=$3
expected=$(mktemp)
trap 'rm -f "$expected"' EXIT
"$node" "$source/tools/texts/write.mjs" project-readme --facts "$facts" --readme "$source/README.md" --output "$expected"
if ! diff -u "$source/README.md" "$expected"; then
  echo "README.md differs from the programs' facts (above, - is README.md):" >&2
  echo "write it anew with: cmake --build BUILD_TREE --target readme" >&2
  exit 1
fi
