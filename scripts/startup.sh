#!/usr/bin/env bash
# Start-up time: launches the game headless to its first drawn frame, again and again, and prints
# the medians of launch to first frame (the game's own "startup" event, counted from the process's
# start) and of launch to exit, per scene:
#   warm  - the driver's shader cache and the game's cache (sounds, sprites) filled by a start before;
#   empty - both caches in new empty folders every time (a first start after installing).
# The caches live in a folder of this script's own, so the player's caches are neither used nor
# touched.
#   scripts/startup.sh [--build DIR] [--runs N] [--scenes "Start MainRoom"]
# Needs a Release build (default build-release). Exit 1 when a start failed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-release"
runs=5
scenes="Start MainRoom"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --scenes) scenes=$2; shift 2 ;;
    -h|--help) sed -n 2,10p "$0"; exit 0 ;;
    *) echo "startup.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
# shellcheck source=lib/measure.sh
. "$here/scripts/lib/measure.sh"
game=$(ph_game startup.sh "$build") || exit 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
ph_run_folder "$dir"

# One start in the given cache folder: prints "first-frame-ms exit-ms".
start() {
  local scene=$1 cache=$2 log="$dir/log.txt" t0 t1
  rm -f "$log"
  t0=$(date +%s%N)
  XDG_CACHE_HOME="$cache" MESA_SHADER_CACHE_DIR="$cache/mesa" \
    "$game" --headless --scene "$scene" --frames 1 --ads never --no-open --data-dir "$dir/data" --log "$log" \
    > "$dir/out.txt" 2>&1 || { echo "startup.sh: $scene did not start:" >&2; tail -5 "$dir/out.txt" >&2; exit 1; }
  t1=$(date +%s%N)
  python3 -c 'import json, sys
e = next(json.loads(l) for l in open(sys.argv[1]) if "\"startup\"" in l)
print(e["ms"], (int(sys.argv[3]) - int(sys.argv[2])) / 1e6)' "$log" "$t0" "$t1"
}

median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.0f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-12s %-22s %-22s\n' scene "warm: first frame (exit)" "empty: first frame (exit)"
for scene in $scenes; do
  warm="$dir/warm-$scene"
  start "$scene" "$warm" > /dev/null  # fills the caches
  : > "$dir/warm.txt"
  : > "$dir/empty.txt"
  for _ in $(seq "$runs"); do
    start "$scene" "$warm" >> "$dir/warm.txt"
    empty=$(mktemp -d "$dir/empty-XXXX")
    start "$scene" "$empty" >> "$dir/empty.txt"
    rm -rf "$empty"
  done
  printf '%-12s %-22s %-22s\n' "$scene" \
    "$(cut -d' ' -f1 "$dir/warm.txt" | median) ms ($(cut -d' ' -f2 "$dir/warm.txt" | median) ms)" \
    "$(cut -d' ' -f1 "$dir/empty.txt" | median) ms ($(cut -d' ' -f2 "$dir/empty.txt" | median) ms)"
done
