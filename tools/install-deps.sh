#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test; only the missing ones.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  fonts-ipafont-mincho fonts-ipafont-gothic fonts-liberation
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  xvfb xauth xdotool x11-utils dbus imagemagick
  at-spi2-core gir1.2-atspi-2.0 python3-gi
  desktop-file-utils appstream
)
# What a release build needs to build and to play.
build_and_run=(build-essential cmake ninja-build qt6-base-dev qt6-base-dev-tools
               qt6-translations-l10n libgl-dev fonts-ipafont-mincho fonts-ipafont-gothic
               fonts-liberation)
case "${1:-}" in
  --run-only) packages=("${build_and_run[@]}") ;;
  --bench) packages=("${build_and_run[@]}" libbenchmark-dev) ;;
  # The Debian package: its build tools, lintian, and what the package check starts it with.
  --deb) packages=("${build_and_run[@]}" debhelper dpkg-dev fakeroot lintian libgtest-dev
                   xvfb xauth xdotool x11-utils dbus python3 desktop-file-utils appstream) ;;
  # The check that plays under the Orca screen reader, with speech into a null sound device,
  # in a Japanese locale it compiles for itself (locales has the sources).
  --speech) packages+=(orca speech-dispatcher speech-dispatcher-audio-plugins
                       speech-dispatcher-espeak-ng espeak-ng libao4 openbox locales) ;;
  "") ;;
  *) echo "usage: $0 [--run-only|--bench|--deb|--speech]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
