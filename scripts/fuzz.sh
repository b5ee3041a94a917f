#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz
# (or uses a build folder already configured with -DPH_FUZZ=ON, as CI's sanitizer build is)
# and runs every target for SECONDS (default 60), all at once, each on a copy of its corpus in
# tests/fuzz/corpus/<target>/. Any crash, leak, sanitizer report, failed check or hang fails the run.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Environment: PH_FUZZ_BUILD (build folder, default build-fuzz), PH_FUZZ_OUT (logs, corpus copies
# and findings, default BUILD/fuzz-run), PH_JOBS (compile jobs, default nproc).
# A finding is saved as OUT/<target>/crash-* (or leak-*, timeout-*): replay it with
# BUILD/tests/fuzz/fuzz_<target> FILE, fix the bug, and add the file to the target's corpus.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))
build=${PH_FUZZ_BUILD:-$here/build-fuzz}
out=${PH_FUZZ_OUT:-$build/fuzz-run}
jobs=${PH_JOBS:-$(nproc)}

# shellcheck source=lib/stages.sh
. "$here/scripts/lib/stages.sh"

stage "fuzz build ($build)"
# A build folder already configured for the fuzzers (the sanitizer stage's, in CI) is reused as it is.
if ! grep -q '^PH_FUZZ:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  "$here/scripts/setup.sh" "$build" Debug -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DPH_FUZZ=ON -DPH_BUILD_TESTS=OFF -DPH_BUILD_BENCH=OFF
fi
mkdir -p "$build"
cmake --build "$build" --target fuzzers -j "$jobs" >"$build/fuzz-build.log" 2>&1 || { tail -40 "$build/fuzz-build.log"; exit 1; }

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$here"/tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$src" _fuzz.cpp)
    targets+=("$name")
  done
fi

# Leaks and undefined behaviour are findings like crashes (the build already stops at the first
# UBSan report); a suppressed leak would have to be named in tests/sanitizer/lsan.supp.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/sanitizer/lsan.supp}
# Headless: no window, no sound device, nothing reaches the network.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

stage "fuzzing ${targets[*]} for ${seconds} s each"
pids=()
for t in "${targets[@]}"; do
  bin="$build/tests/fuzz/fuzz_$t"
  [ -x "$bin" ] || { echo "no fuzz target \"$t\"" >&2; exit 2; }
  rm -rf "$out/$t"
  mkdir -p "$out/$t/corpus"
  cp "$here/tests/fuzz/corpus/$t"/* "$out/$t/corpus/"
  dict="$here/tests/fuzz/$t.dict"
  [ -f "$dict" ] || dict="$here/tests/fuzz/json.dict"
  (cd "$out/$t" && exec "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
     -dict="$dict" -artifact_prefix="$out/$t/" corpus >"$out/$t.log" 2>&1) &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' || echo "?")
    cov=$(grep -o 'cov: [0-9]*' "$out/$t.log" | tail -1 || true)
    echo "fuzz_$t: ok ($runs inputs, $cov)"
  else
    failed=1
    echo "fuzz_$t: FAILED; log $out/$t.log, finding:" $(ls "$out/$t" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' || true)
    grep -E -A30 'ERROR: |fuzz check failed|runtime error|assertion failed' "$out/$t.log" | head -60 || tail -40 "$out/$t.log"
  fi
done
stage_end
[ "$failed" -eq 0 ] && echo "== fuzzing passed" || { echo "== fuzzing found a fault"; exit 1; }
