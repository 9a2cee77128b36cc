#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the desktop host need.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git python3
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri mesa-utils
  libsdl2-dev libfreetype-dev libpng-dev zlib1g-dev libjpeg62-turbo-dev libpugixml-dev
  libvorbis-dev vorbis-tools
  openjdk-17-jdk-headless
  fonts-liberation fonts-roboto-unhinted fonts-dejavu-core
  python3-pil python3-numpy
  freecell-solver-bin
  xvfb xauth imagemagick xdotool
  clang libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
