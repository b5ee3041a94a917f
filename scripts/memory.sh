#!/usr/bin/env bash
# Memory of a running room: starts the game headless in a scene, waits, and prints its proportional
# memory (Pss of /proc/PID/smaps_rollup) split by mapping: the heap (ours and the graphics
# driver's), anonymous mappings, the LLVM library, the Mesa driver, the game's binary and the
# rest, with the caches warm. With --heaptrack it also runs the scene under heaptrack and prints the peak heap split
# into ours and the driver's (by the first frame of each allocation that is not the allocator's).
#   scripts/memory.sh [--build DIR] [--scene NAME] [--seconds S] [--heaptrack]
# Needs a Release build (default build-release). Exit 1 when the game stopped early.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-release"
scene=MainRoom
seconds=5
heap=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --scene) scene=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --heaptrack) heap=1; shift ;;
    -h|--help) sed -n 2,9p "$0"; exit 0 ;;
    *) echo "memory.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
# shellcheck source=lib/measure.sh
. "$here/scripts/lib/measure.sh"
game=$(ph_game memory.sh "$build") || exit 2
dir=$(mktemp -d)
ph_run_folder "$dir"
args=(--headless --scene "$scene" --ads never --no-open --data-dir "$dir/data")
# Caches of this script's own, filled by a first start: a running room of a game played before.
export XDG_CACHE_HOME="$dir/cache" MESA_SHADER_CACHE_DIR="$dir/cache/mesa"
"$game" "${args[@]}" --frames 2 > "$dir/out.txt" 2>&1 || { echo "memory.sh: the game did not start:" >&2; tail -5 "$dir/out.txt" >&2; exit 1; }

# Headless frames run back to back: a long run, stopped once measured.
"$game" "${args[@]}" --frames 100000000 > "$dir/out.txt" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$dir"' EXIT
sleep "$seconds"
kill -0 "$pid" 2>/dev/null || { echo "memory.sh: the game stopped:" >&2; tail -5 "$dir/out.txt" >&2; exit 1; }
python3 - "$pid" "$scene" "$seconds" <<'EOF'
import collections, re, sys
pid, scene, seconds = sys.argv[1:4]
total = next(int(l.split()[1]) for l in open(f"/proc/{pid}/smaps_rollup") if l.startswith("Pss:"))
parts = collections.Counter()
name = None
for line in open(f"/proc/{pid}/smaps"):
    head = re.match(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$", line)
    if head:
        path = head.group(1)
        if path == "[heap]": name = "heap (brk): ours and the driver's"
        elif path == "": name = "anonymous mappings"
        elif "libLLVM" in path: name = "LLVM library"
        elif "dri" in path or "libgallium" in path or "libGL" in path or "libglapi" in path: name = "Mesa driver and GL libraries"
        elif path.endswith("/pethouse"): name = "the game's binary"
        else: name = "other libraries and files"
    elif line.startswith("Pss:"):
        parts[name] += int(line.split()[1])
print(f"{scene}, {seconds} s after the start: proportional memory {total / 1024:.1f} MB")
for name, kb in parts.most_common():
    print(f"  {name:36s} {kb / 1024:6.1f} MB")
EOF
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

if [ "$heap" = 1 ]; then
  command -v heaptrack > /dev/null || { echo "memory.sh: heaptrack is not installed" >&2; exit 2; }
  frames=$(( seconds * 60 ))
  (cd "$dir" && heaptrack -o "$dir/heap" "$game" "${args[@]}" --frames "$frames" > "$dir/heap-out.txt" 2>&1)
  # Peak heap by the library of each allocation's first caller outside the allocator.
  heaptrack_print --print-peaks 1 --print-allocators 0 --print-temporary 0 --print-leaks 0 \
    --peak-limit 1000 --sub-peak-limit 50 "$dir"/heap.*zst 2>/dev/null > "$dir/peaks.txt" || true
  python3 - "$dir/peaks.txt" <<'EOF'
import re, sys
units = {"B": 1, "K": 1e3, "M": 1e6, "G": 1e9}
def size(text):
    m = re.match(r"([\d.]+)([BKMG])", text)
    return float(m.group(1)) * units[m.group(2)] if m else 0.0
def drivers(where):
    # The graphics driver and its compiler (LLVM has no symbols here: "??").
    return any(k in where for k in ("swrast", "gallium", "libLLVM", "dri.so", "??"))
text = open(sys.argv[1]).read()
peak = re.search(r"peak heap memory consumption:\s*(\S+)", text)
ours = driver = 0.0
# An allocation site ("N peak memory consumed over C calls from", its place on the next lines),
# then the call chains that reached it ("N consumed over C calls from:"); a chain counts as the
# driver's when its first frame is the driver's, else as ours.
for entry in re.split(r"\n(?=[\d.]+[BKMG] peak memory consumed)", text):
    head = re.match(r"([\d.]+[BKMG]) peak memory consumed[^\n]*\n([^\n]*\n[^\n]*)", entry)
    if not head:
        continue
    total, left = size(head.group(1)), size(head.group(1))
    for chain in re.finditer(r"([\d.]+[BKMG]) consumed over \d+ calls from:\n((?:    [^\n]*\n?){1,2})", entry):
        share = size(chain.group(1))
        left -= share
        if drivers(chain.group(2)): driver += share
        else: ours += share
    # What the listed chains leave, by the site itself.
    if drivers(head.group(2)): driver += max(left, 0.0)
    else: ours += max(left, 0.0)
print(f"heaptrack, peak heap {peak.group(1) if peak else '?'}: ours {ours / 1e6:.1f} MB, the driver's {driver / 1e6:.1f} MB")
EOF
fi
