#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs every test:
#   1. the content generators run again and must give what is committed; then the unit, scene and
#      end-to-end tests (window tests under Xvfb);
#   2. the Debian package built, unpacked and run from outside the source tree; the benchmarks, once
#      each, as a smoke run;
#   3. the unit tests and the monkey again under AddressSanitizer, LeakSanitizer and UBSan;
#   4. each fuzz target for 60 seconds (a clang build of its own).
# Each stage prints its duration.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# shellcheck source=lib/stages.sh
. "$here/scripts/lib/stages.sh"
started=$(date +%s)

stage "build (Debug)"
"$here/scripts/setup.sh" "$here/build" Debug
cmake --build "$here/build" -j "$jobs"

stage "content: the generators reproduce the committed scenes and templates"
for generator in "$here"/scripts/content/*.py; do
  python3 "$generator" >/dev/null
done
if git -C "$here" rev-parse --git-dir >/dev/null 2>&1 &&
   [ -n "$(git -C "$here" status --porcelain -- assets)" ]; then
  git -C "$here" status --short -- assets
  echo "the generated content differs from what is committed: change the generator, regenerate, commit both"
  exit 1
fi

stage "tests"
# Xvfb for the tests that open a real window; headless tests need no display.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$here/build" --output-on-failure -j "$jobs" -LE realtime
# The window runs that play a child's session against the wall clock (label "realtime") run one
# at a time after the rest. A stall of the machine itself (another job taking the cores) can
# break one; a second failure in a row is the game's.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$here/build" --output-on-failure -L realtime \
  --repeat until-pass:2

stage "package: the Debian package, unpacked into a fresh root and run from there"
"$here/scripts/check-package.sh" "$here/build"

stage "benchmarks (one short run each)"
for b in "$here"/build/bench/*_bench; do
  [ -x "$b" ] || continue
  "$b" --benchmark_min_time=0.01 >/dev/null 2>&1 || { echo "benchmark $b failed"; exit 1; }
done
stage_end

"$here/scripts/sanitize.sh"
"$here/scripts/fuzz.sh" 60
stage "web: the browser build, its suites under Node and a smoke test in headless Chromium"
"$here/scripts/web.sh" test
stage_end
echo "== all tests passed in $(( $(date +%s) - started )) s"
