#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" "$here/build-release" Release
cmake --build "$here/build-release" --target pethouse
exec "$here/build-release/pethouse" "$@"
