#!/usr/bin/env bash
# Builds the Debian package of the game (Release, in build-package) and prints its path:
#   scripts/package.sh            then: sudo apt-get install ./build-package/pethouse_*.deb
# Environment: PH_PACKAGE_BUILD (build folder), PH_BUILD_TYPE (default Release), PH_JOBS.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${PH_PACKAGE_BUILD:-$here/build-package}
type=${PH_BUILD_TYPE:-Release}
jobs=${PH_JOBS:-$(nproc)}

if [ ! -f "$build/CMakeCache.txt" ] || ! grep -q "^CMAKE_BUILD_TYPE:STRING=$type\$" "$build/CMakeCache.txt"; then
  "$here/scripts/setup.sh" "$build" "$type" -DPH_BUILD_TESTS=OFF -DPH_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr
fi
cmake --build "$build" -j "$jobs" --target pethouse make_icons >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/pethouse_*.deb
