#!/usr/bin/env bash
# Builds the library, the assets and the desktop host, then starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/host/freecell ]; then
  exec build/host/freecell "$@"
fi
echo "The desktop host is not built yet; the library and its tests are." >&2
