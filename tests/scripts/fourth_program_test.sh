#!/usr/bin/env bash
# A fourth program is its line in programs.txt, its folder and its tests: in a
# scratch copy of the tree, make one out of ringspin by the steps of
# docs/adding-a-program.md alone, build it with its unit tests and the core's,
# run them, and find it in the facts, in its --help and in the site's index.
# The index is written by the site's own writer (tools/texts/, as the web
# build runs it) from the facts, with empty stand-ins for the pages only
# Emscripten makes, so that the test needs no web build.
# usage: fourth_program_test.sh SOURCE_DIR
set -euo pipefail

SOURCE_DIR=$1
FROM=ringspin      # the program the new one is made from
NEW=ringfour       # the new program's name
DESKTOP_NAME="Ring Four"  # its own desktop listing, to show its record is its own

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tree=$scratch/tree
build=$scratch/build

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The scratch copy: the tree's files as they are, tracked or new, without
# its build trees.
mkdir -p "$tree"
(
  cd "$SOURCE_DIR"
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    xargs -0 cp --parents -t "$tree"
)
cd "$tree"

# 1. The program list.
echo "$NEW" >>programs.txt

# 2. Its folder, from ringspin's, with its own name and desktop listing.
cp -r "$FROM" "$NEW"
sed -i "s/$FROM/$NEW/g" "$NEW"/*
sed -i "s/\.name = \"Ring Spin\"/.name = \"$DESKTOP_NAME\"/" "$NEW/program.cpp"
grep -q "\"$DESKTOP_NAME\"" "$NEW/program.cpp" || fail "no desktop name to change in $NEW/program.cpp"

# 3. Its tests, from ringspin's: its cases and scene record come along.
cp -r "tests/$FROM" "tests/$NEW"
mv "tests/$NEW/${FROM}_fixture.h" "tests/$NEW/${NEW}_fixture.h"
sed -i "s/$FROM/$NEW/g" "tests/$NEW"/*

# 4. Configure and build it, its tests and the core's, and run them:
# unoptimised and without debugging information, the quickest build to make.
cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DVIEWER_TESTS=ON -DVIEWER_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "$NEW" "${NEW}_tests" viewer_core_tests stream_digest_tests \
  program_facts_json facts_json >/dev/null
bin=$build/bin
"$bin/${NEW}_tests" --gtest_brief=1 || fail "${NEW}_tests"
"$bin/viewer_core_tests" --gtest_brief=1 || fail "viewer_core_tests"
"$bin/stream_digest_tests" --gtest_brief=1 --gtest_filter="*/$FROM:*/$NEW" || fail "stream_digest_tests"
listed=$("$bin/viewer_core_tests" --gtest_list_tests)
for table in CameraTest ShellTest UsageTest; do
  grep -q "^Listed/$table\.$" <<<"$listed" || fail "no table $table in viewer_core_tests"
done
[ "$(grep -cE "/$NEW( |\$)" <<<"$listed")" -eq "$(grep -cE "/$FROM( |\$)" <<<"$listed")" ] ||
  fail "the core's tables have not as many rows for $NEW as for $FROM"

# The facts, as the build wrote them.
facts=$build/program_facts.json
[ "$(jq -r --arg name "$NEW" '.programs[$name].name' "$facts")" = "$NEW" ] || fail "$NEW is not in the facts"
[ "$(jq -r --arg name "$NEW" '.programs[$name].desktop.name' "$facts")" = "$DESKTOP_NAME" ] ||
  fail "the facts do not have $NEW's own desktop listing"
[ "$(jq -r '.programs | keys_unsorted | last' "$facts")" = "$NEW" ] || fail "$NEW is not last in the facts"

# Its --help.
help=$("$bin/$NEW" --help)
grep -q "^Usage: $NEW " <<<"$help" || fail "--help does not name $NEW: $help"

# 5. Its icons, from its picture: ringspin's stands in for what
# scripts/screenshots would take of the copy.
cp "docs/screenshots/$FROM.png" "docs/screenshots/$NEW.png"
BUILD_DIR=$build scripts/icons >/dev/null
[ -f "share/icons/hicolor/64x64/apps/$NEW.png" ] || fail "scripts/icons made no icon for $NEW"

# The site's index, written by the site's writer from the facts.
pages=$scratch/pages
site=$scratch/site
mkdir -p "$pages"
programs=$(grep -E '^[a-z]' programs.txt | paste -sd, -)
for program in ${programs//,/ }; do
  touch "$pages/$program.html" "$pages/$program.js" "$pages/$program.wasm"
done
release_date=$(sed -n 's/^set(RELEASE_DATE \([0-9-]*\)).*/\1/p' CMakeLists.txt)
node tools/texts/write.mjs site --facts "$build/facts.json" --site "$site" --bin "$pages" \
  --pictures "$tree/docs/screenshots" --web "$tree/web" --source "$tree" --man-template "$tree/share/man/program.1.in" \
  --mandoc "$(command -v mandoc)" --highlight-script /usr/share/javascript/highlight.js/highlight.js \
  --highlight-style /usr/share/javascript/highlight.js/styles/a11y-dark.css --release-date "$release_date" >/dev/null
grep -q "<a href=\"$NEW.html\">$NEW</a>" "$site/index.html" || fail "the site's index does not list $NEW"

echo "$NEW, made from $FROM by the checklist, builds, passes its tests and the core's, and is in the facts," \
  "its --help and the site's index"
