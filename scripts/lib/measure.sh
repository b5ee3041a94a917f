# Shared by the measuring scripts (pacing, start-up, memory): the game of a build folder, and a
# run folder with the settings of a child who has played before.

# ph_game SCRIPT BUILD: prints the path of BUILD's game, or says how to build it and fails.
ph_game() {
  local game="$2/pethouse"
  [ -x "$game" ] || { echo "$1: no game at $game (cmake --build $2 --target pethouse)" >&2; return 2; }
  echo "$game"
}

# ph_run_folder DIR [SETTINGS]: DIR/data with settings.json (by default the cat, the sound on).
ph_run_folder() {
  mkdir -p "$1/data"
  echo "${2:-{\"Sound\": 1, \"Character\": 3\}}" > "$1/data/settings.json"
}
