#!/usr/bin/env bash
# Builds the Debian package with debhelper, checks it with lintian and starts it from a scratch
# root (check.sh), then prints the package's path.
#
#   tools/deb/build.sh OUT_DIR
#
# The build runs in a copy of the source tree under OUT_DIR/deb/, so debhelper's files and
# build folders never land in the working tree; the package is moved to OUT_DIR.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:?usage: $0 OUT_DIR}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$out/deb

fail() { echo "make deb: $*" >&2; exit 1; }

# CMake's project() holds the version; the package's changelog must name the same one.
version=$(grep -zoP 'project\(\s*kelvadro\s+VERSION\s+\K[0-9][0-9.]*' "$source_dir/CMakeLists.txt" \
          | tr -d '\0')
[[ -n $version ]] || fail "no version in the project() of CMakeLists.txt"
changelog_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[[ $changelog_version == "$version" ]] \
    || fail "debian/changelog is at $changelog_version, CMakeLists.txt at $version: add a changelog entry"

rm -rf "$work"
mkdir -p "$work/src"
tar -C "$source_dir" --exclude=./.git --exclude='./build*' --exclude=./out --exclude='./obj-*' -cf - . \
    | tar -C "$work/src" -xf -

echo "Building the package (log: $work/build.log)"
if ! (cd "$work/src" && DEB_BUILD_OPTIONS="parallel=${JOBS:-$(nproc)}" \
        dpkg-buildpackage -b -us -uc) >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log" >&2
    fail "dpkg-buildpackage failed"
fi

arch=$(dpkg-architecture -qDEB_HOST_ARCH)
name=kelvadro_${version}_${arch}

# Lintian on the whole upload (the package, its debug symbols, the build record), with the
# pedantic and experimental tags shown; an error or a warning fails the build.
status=0
lintian --fail-on error,warning --display-info --pedantic --display-experimental \
    --tag-display-limit 0 "$work/$name.changes" >"$work/lintian.txt" 2>&1 || status=$?
sed -i '/^running with root privileges/d' "$work/lintian.txt"
echo "lintian:"
cat "$work/lintian.txt"
((status == 0)) || fail "lintian reported errors or warnings (status $status)"

deb=$out/$name.deb
mv "$work/$name.deb" "$deb"
"$source_dir/tools/deb/check.sh" "$deb"
echo "${deb#"$PWD/"}"
