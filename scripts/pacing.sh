#!/usr/bin/env bash
# Frame pacing in the window: plays a scripted session through every room under Xvfb (taps on the
# pet, drags across it, the activity buttons, a talk-back from a WAV file as the microphone) and
# prints the frame times the game measured: the median, the 99th percentile and the longest frame
# after the first, and every frame over 100 ms with what it was doing.
#   scripts/pacing.sh [--minutes M] [--build DIR] [--keep DIR] [--slow-ms MS] [--empty-caches]
# The default session lasts 5 minutes (too long for the test run); `--minutes 0.5` is a smoke run.
# `--slow-ms 8.3` lists every frame over a 120-a-second frame instead, grouped by what it did.
# The game's caches (sounds, sprites) and the driver's shader cache are folders of the run's own,
# filled by a 2-minute window session first, as for a child's second session; `--empty-caches`
# plays the first session after installing instead.
# Needs a Release build (default build-release), xvfb-run and sox. Exit 1 when the run failed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
minutes=5
build="$here/build-release"
keep=""
slow=100
empty=0
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    --slow-ms) slow=$2; shift 2 ;;
    --empty-caches) empty=1; shift ;;
    -h|--help) sed -n 2,12p "$0"; exit 0 ;;
    *) echo "pacing.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
# shellcheck source=lib/measure.sh
. "$here/scripts/lib/measure.sh"
game=$(ph_game pacing.sh "$build") || exit 2

dir=${keep:-$(mktemp -d)}
[ -z "$keep" ] && trap 'rm -rf "$dir"' EXIT
seconds=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')

# Every room open, the cat, the sound on.
ph_run_folder "$dir" '{"Sound": 1, "Character": 3, "PlayGround": 1, "Gym": 1}'
# The microphone: a short tone every 20 seconds, for the pet to hear and say back.
sox -D -n -r 44100 -c 1 -b 16 "$dir/mic.wav" synth 0.4 square 300 vol 0.5 pad 1 18.6 \
  repeat $(( seconds / 20 + 1 )) 2>/dev/null

# One visit a room, 12 seconds each, round and round: a tap on the pet's head, a drag across its
# belly, the fart, the dance, then the next room's button. Taps go to screen points (of the
# 540x960 window) rather than object names: a button hidden while the pet talks back or dances
# takes the tap without stopping the run.
roomX=(55 162 270 378 485)
# write_script SECONDS FILE: the visits of a session of that length, then the back key.
write_script() {
  local length=$1 t=1 i=0 next
  {
    while [ "$t" -lt $(( length - 12 )) ]; do
      next=$(( (i + 1) % 5 ))
      echo "$t.5 tap 270 540"
      echo "$(( t + 1 )).5 down 250 380"
      echo "$(( t + 1 )).9 move 330 430"
      echo "$(( t + 2 )).2 move 250 470"
      echo "$(( t + 2 )).4 up"
      echo "$(( t + 3 )).0 tap 485 660"
      echo "$(( t + 6 )).0 tap 485 548"
      echo "$(( t + 10 )).5 tap ${roomX[$next]} 75"
      t=$(( t + 12 ))
      i=$(( i + 1 ))
    done
    echo "$length.0 key back"
  } > "$2"
}
write_script "$seconds" "$dir/script.txt"

# play SCRIPT LOG: the window session, exit 1 with the game's last lines when it failed.
play() {
  local code
  set +e
  xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --data-dir "$dir/data" --scene MainRoom --ads never --no-open \
    --mic "$dir/mic.wav" --script "$1" --until-script-ends --log "$2" --slow-frame-ms "$slow" > "$dir/out.txt" 2>&1
  code=$?
  set -e
  if [ $code -ne 0 ]; then
    echo "pacing: the game stopped with exit $code:" >&2
    tail -5 "$dir/out.txt" >&2
    exit 1
  fi
}

export XDG_CACHE_HOME="$dir/cache" MESA_SHADER_CACHE_DIR="$dir/cache/mesa"
rm -rf "$XDG_CACHE_HOME"
if [ "$empty" = 0 ]; then
  # A first session of two rounds through every room, in a window as the child plays it: the
  # driver keeps the shader variants the window's frames compiled, the game its sounds and sprites.
  echo "pacing: a 2-minute first session to fill the caches"
  write_script 122 "$dir/warm-script.txt"
  play "$dir/warm-script.txt" "$dir/warm-events.txt"
fi
echo "pacing: a ${minutes}-minute window session through every room ($dir, caches $([ "$empty" = 1 ] && echo empty || echo warm))"
play "$dir/script.txt" "$dir/events.txt"
python3 - "$dir/events.txt" <<'EOF'
import collections, json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
scenes = [e["name"] for e in events if e["event"] == "scene" and "name" in e]
summary = [e for e in events if e["event"] == "frame-times"]
slow = [e for e in events if e["event"] == "slow-frame"]
talks = sum(1 for e in events if e["event"] == "debug" and e.get("text") == "play")
if not summary:
    sys.exit("pacing: the game wrote no frame times")
s = summary[-1]
print(f"rooms visited: {len(scenes)} loads ({', '.join(sorted(set(scenes)))}); talk-backs played: {talks}")
print(f"frames: {s['frames']}; first {s['firstMs']} ms; after it: median {s['p50']} ms, "
      f"99th percentile {s['p99']} ms, longest {s['worstMs']} ms (frame {s['worstFrame']})")
def did(e):
    return ", ".join(f"{k} {v} ms" if v else k for k, v in e.get("notes", {}).items()) or "-"
if len(slow) <= 12:
    for e in slow:
        phases = ", ".join(f"{k} {v} ms" for k, v in e["phases"].items())
        print(f"  frame {e['frame']}: {e['ms']} ms in {e['scene']}, mostly {e['phase']} ({phases}); did: {did(e)}")
else:
    # Many slow frames: how many of each kind, by scene and by what the renderer did.
    groups = collections.defaultdict(list)
    for e in slow:
        kinds = ", ".join(k for k in e.get("notes", {}) if k != "rasterise and show") or "nothing kept drawn"
        groups[(e["scene"], kinds)].append(e["ms"])
    for (scene, kinds), ms in sorted(groups.items(), key=lambda g: -len(g[1])):
        ms.sort()
        print(f"  {len(ms):5d} frames in {scene:12s} {kinds}: median {ms[len(ms) // 2]} ms, longest {ms[-1]} ms")
print(f"frames over 100 ms after the first: {sum(1 for e in slow if e['frame'] > 1 and e['ms'] > 100)}")
EOF
