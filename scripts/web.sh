#!/usr/bin/env bash
# Pet House in a browser: Debian's emscripten builds the libraries (from Debian's own source
# packages, with Debian's patches) and the game; a page of ours plays it.
#   scripts/web.sh deps          install what is missing; build the libraries once (cached)
#   scripts/web.sh build         deps, then the game into build-web/ (pethouse.js, .wasm, .data, index.html)
#   scripts/web.sh serve [PORT]  build, then serve build-web/ on http://127.0.0.1:PORT/ (8080)
#   scripts/web.sh test          build; the browser build's suites under Node; a smoke test in headless
#                                Chromium (start scene, main menu, a room) beside the native build's screenshots
# The libraries are cached in ${XDG_CACHE_HOME:-~/.cache}/pethouse-web/, keyed by the recipe.
# The game's files compile without the compiler's optimiser (an optimised compile of a file takes
# about seven times as long) and the linked program is optimised as a whole (binaryen's -O2), which
# keeps the build within CI's budget; PH_WEB_OPT=-O2 compiles optimised as well.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/pethouse-web
build=$here/build-web
export NODE_PATH=/usr/share/nodejs  # emscripten's JavaScript tools find their modules (acorn) there
# shellcheck source=web/sources.sh
. "$here/scripts/web/sources.sh"
# shellcheck source=web/deps.sh
. "$here/scripts/web/deps.sh"

step_started=0
step() { step_started=$(date +%s); echo "== web: $1"; }
step_done() { echo "-- web: $1 took $(( $(date +%s) - step_started )) s"; }

install_missing() {
  local wanted=(emscripten chromium dpkg-dev python3-fonttools libgtest-dev fonts-dejavu-core fonts-noto-color-emoji
                nlohmann-json3-dev libglm-dev libstb-dev cmake ninja-build pkg-config) missing=() pkg
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The cache key: the recipe's files and emscripten's version.
deps_key() {
  { cat "$here"/scripts/web/deps.sh "$here"/scripts/web/sources.sh "$here"/scripts/web/*-checks.cmake
    emcc --version 2>/dev/null | head -1; } | sha256sum | cut -c1-16
}

deps_prefix_dir() { echo "$cache/deps-$(deps_key)/prefix"; }

cmd_deps() {
  install_missing
  local prefix; prefix=$(deps_prefix_dir)
  if [ -f "$prefix/.complete" ]; then
    echo "web: libraries from the cache ($prefix)"
    return
  fi
  step "fetch Debian's sources"
  fetch_sources "$cache/sources" "${deps_packages[@]}"
  step_done "fetch"
  step "build the libraries ($jobs jobs)"
  build_deps "$cache/sources" "$prefix" "$jobs"
  touch "$prefix/.complete"
  step_done "libraries"
  # Older recipes' builds are of no use any more.
  find "$cache" -mindepth 1 -maxdepth 1 -name 'deps-*' ! -name "deps-$(deps_key)" -exec rm -rf {} +
}

cmd_build() {
  cmd_deps
  local prefix; prefix=$(deps_prefix_dir)
  local opt=${PH_WEB_OPT:--O0}
  step "build the game into build-web/ (compiled $opt, linked -O2)"
  PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH= \
    emcmake cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CXX_FLAGS_RELEASE="$opt -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="$opt -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="-O2" >/dev/null
  cmake --build "$build" -j "$jobs" --target pethouse ph_web_tests
  step_done "game build"
  local f
  for f in pethouse.wasm pethouse.js pethouse.data; do
    echo "   $f: $(stat -c %s "$build/$f") bytes, $(gzip -9c "$build/$f" | wc -c) gzip-compressed"
  done
}

cmd_serve() {
  cmd_build
  local port=${1:-8080}
  echo "web: play at http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec node "$here/scripts/web/serve.js" "$build" "$port"
}

# playwright-core from npm, pinned by scripts/web/package-lock.json, installed once into the cache.
npm_modules() {
  local key; key=$(sha256sum "$here/scripts/web/package-lock.json" | cut -c1-16)
  local dir=$cache/npm-$key
  if [ ! -f "$dir/.complete" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    cp "$here/scripts/web/package.json" "$here/scripts/web/package-lock.json" "$dir/"
    (cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
    touch "$dir/.complete"
  fi
  echo "$dir/node_modules"
}

cmd_test() {
  cmd_build
  step "the browser build's suites under Node"
  (cd "$build" && node --no-experimental-fetch ph_web_tests.js)
  step_done "Node suites"
  step "smoke test in headless Chromium"
  local native=$here/build/pethouse
  if [ ! -x "$native" ]; then
    "$here/scripts/setup.sh" "$here/build" Debug
    cmake --build "$here/build" -j "$jobs" --target pethouse
  fi
  local modules; modules=$(npm_modules)
  NODE_PATH=$modules node "$here/scripts/web/smoke.js" --build "$build" --native "$native" \
    --out "${PH_WEB_SHOTS:-$build/shots}"
  step_done "smoke test"
}

case "${1:-}" in
  deps) cmd_deps ;;
  build) cmd_build ;;
  serve) shift; cmd_serve "$@" ;;
  test) cmd_test ;;
  *) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
