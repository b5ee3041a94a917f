#!/usr/bin/env bash
# Builds with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer (g++, -DPH_SANITIZE=ON)
# in build-asan, runs the unit tests under Xvfb (in parallel, one process a test), then the monkey
# over every scene of the build (docs/monkey.md).
# Any report (memory error, leak, undefined behaviour) stops the run and fails it. Third-party leaks
# may only be suppressed, by library name, in tests/sanitizer/lsan.supp.
#   scripts/sanitize.sh [GTEST_FILTER]   (with a filter: that selection, in one test process)
# Environment: PH_ASAN_BUILD (build folder, default build-asan), PH_JOBS (compile and test jobs,
# default nproc), PH_MONKEY_SEED (default 20251) and PH_MONKEY_EVENTS (default 20000) for the monkey.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${PH_ASAN_BUILD:-$here/build-asan}
jobs=${PH_JOBS:-$(nproc)}
# shellcheck source=lib/stages.sh
. "$here/scripts/lib/stages.sh"

stage "sanitizer build ($build)"
"$here/scripts/setup.sh" "$build" Debug -DPH_SANITIZE=ON -DPH_BUILD_BENCH=OFF
cmake --build "$build" -j "$jobs" >"$build/build.log" 2>&1 || { tail -60 "$build/build.log"; exit 1; }

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/tests/sanitizer/lsan.supp:print_suppressions=0"
# Mesa's software renderer runs worker threads (rasteriser, shader cache) that its own exit
# handlers wind down while the leak checker stops every thread at exit; now and then that race
# crashes the checker itself ("Tracer caught signal 11"). One rasterising thread and no shader
# cache leave nothing to race; the pictures are the same.
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true

stage "unit tests under the sanitizers"
# The window runs that count real seconds (label "realtime") run in the normal test stage: under the
# sanitizers' slowdown it is timing, not memory, that they would test.
if [ $# -gt 0 ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/ph_tests" --gtest_brief=1 --gtest_filter="$1"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$build" -j "$jobs" --output-on-failure -LE realtime
fi

seed=${PH_MONKEY_SEED:-20251}
events=${PH_MONKEY_EVENTS:-20000}
stage "the monkey under the sanitizers: $events events, seed $seed"
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
# Exit 1 with the monkey's report on any failure, sanitizer reports included.
"$build/pethouse" --headless --monkey "$seed:$events" | tee "$summary"
if ! grep -Eq 'scenes visited: ([0-9]+) of \1:' "$summary"; then
  echo "the monkey did not visit every scene of the build"
  exit 1
fi
stage_end
echo "== sanitizers found nothing"
