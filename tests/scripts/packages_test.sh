#!/usr/bin/env bash
# Checks ensure_packages against the real table of package sets, with stub
# dpkg-query, id and apt-get on PATH: a user who is not root is told exactly
# the missing packages of the sets asked for, each once; root gets them
# installed; nothing missing, nothing is said or done.
# usage: packages_test.sh SOURCE_DIR
set -euo pipefail

SOURCE_DIR=$1

stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
# dpkg-query knows as missing the packages named in $stubs/missing, and
# lists one installed package that provides the names in $stubs/provided; id
# -u prints $STUB_UID; apt-get writes down how it was called.
cat >"$stubs/dpkg-query" <<STUB
#!/bin/sh
for last; do :; done
case "\$last" in
  -f=*) printf 'ii |%s\n' "\$(paste -sd, "$stubs/provided")"; printf 'ii |\n'; exit 0 ;;
esac
grep -qx "\$last" "$stubs/missing" && exit 1
printf 'install ok installed'
STUB
: >"$stubs/provided"
cat >"$stubs/id" <<'STUB'
#!/bin/sh
echo "$STUB_UID"
STUB
cat >"$stubs/apt-get" <<STUB
#!/bin/sh
echo "apt-get \$*" >>"$stubs/apt-calls"
STUB
chmod +x "$stubs"/*
PATH=$stubs:$PATH
. "$SOURCE_DIR/scripts/lib/common.sh"
at_exit 'rm -rf "$stubs"'  # common.sh now runs what is done at the end

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Run ensure_packages in a subshell, as it exits; sets out, err and status.
ensure() {
  status=0
  out=$( (ensure_packages "$@") 2>"$stubs/err") || status=$?
  err=$(cat "$stubs/err")
}

# Missing: xdotool (in headless) and cmake (in programs), as a plain user.
printf '%s\n' xdotool cmake >"$stubs/missing"
export STUB_UID=1000
ensure programs headless programs
[ "$status" -eq 1 ] || fail "a user missing packages: status $status, expected 1"
first_line=${err%%$'\n'*}
[ "$first_line" = "Missing Debian packages: cmake xdotool" ] || fail "a user was told: $err"
[ ! -e "$stubs/apt-calls" ] || fail "a user's call ran apt-get"

# The same sets without the one that holds xdotool: only cmake is named.
ensure programs tree
first_line=${err%%$'\n'*}
[ "$first_line" = "Missing Debian packages: cmake" ] || fail "programs and tree named: $err"

# As root the missing ones are installed, after an update.
export STUB_UID=0
ensure programs headless
[ "$status" -eq 0 ] || fail "root: status $status"
calls=$(cat "$stubs/apt-calls" 2>/dev/null || true)
case "$calls" in
  # Waiting for another install's lock, not failing on it.
  "apt-get -o DPkg::Lock::Timeout=$APT_LOCK_SECONDS update -qq"$'\n'"apt-get -o DPkg::Lock::Timeout=$APT_LOCK_SECONDS install -y -qq --no-install-recommends cmake xdotool") ;;
  *) fail "root's apt-get calls: $calls" ;;
esac

# A missing name that an installed package provides is not asked for.
printf '%s\n' npm xdotool >"$stubs/missing"
printf '%s\n' "npm (= 10.8.2)" "nodejs-doc" >"$stubs/provided"
export STUB_UID=1000
ensure browser headless
first_line=${err%%$'\n'*}
[ "$first_line" = "Missing Debian packages: xdotool" ] || fail "npm provided by an installed package: $err"

# Nothing missing: nothing said, nothing run.
: >"$stubs/missing"
rm -f "$stubs/apt-calls"
ensure programs tree headless e2e packaging installed web server browser pictures measurements
[ "$status" -eq 0 ] && [ -z "$out$err" ] && [ ! -e "$stubs/apt-calls" ] || fail "nothing missing: status $status, said $out$err"

# A set the table lacks is a mistake in the script that asks for it.
ensure programs no-such-set
[ "$status" -ne 0 ] && [[ "$err" == *"no package set named no-such-set"* ]] || fail "an unknown set: status $status, said $err"

[ "$failures" -eq 0 ] && echo "ok: ensure_packages"
exit $((failures > 0))
