#!/usr/bin/env bash
# Retakes the pictures of the README's first-level walk-through with the game's own commands,
# from the repository root after a release build. Needs ImageMagick's convert.
set -euo pipefail

game="${SPELLSTRIDE:-build/release/src/app/spellstride}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# The game with its log kept back unless it fails.
run() { "$game" "$@" >"$scratch/log" 2>&1 || { cat "$scratch/log" >&2; echo "$0: failed: $*" >&2; exit 1; }; }
# One shot from the boot scene with a fresh data folder: NAME FRAMES [more options...].
shot() {
  local name="$1" frames="$2"
  shift 2
  run --screenshot "$scratch/$name.png" --frames "$frames" --data-dir "$(mktemp -d -p "$scratch")" "$@"
}
half() { convert "$scratch/$1.png" -resize 540x -define png:exclude-chunks=date,time "docs/$1.png"; }

# The front door on a 9:19.5 phone, after the bot has won two levels.
door="$(mktemp -d -p "$scratch")"
run --headless --autoplay --levels 2 --data-dir "$door"
run --screenshot "$scratch/front-door.png" --size 1080x2340 --frames 150 --data-dir "$door"
half front-door

tap=docs/front-door-tap.json
shot level-banner 150 --input "$tap" && half level-banner
shot first-trace 292 --input "$tap" && cp "$scratch/first-trace.png" docs/
shot first-glyph-prompt 302 --input "$tap" && cp "$scratch/first-glyph-prompt.png" docs/
shot icon 332 --input "$tap" && convert "$scratch/icon.png" -crop 300x300+390+90 +repage -define png:exclude-chunks=date,time docs/hint-icon.png
shot first-ring 420 --input "$tap" && half first-ring
shot first-telegraph 580 --input "$tap" && half first-telegraph

shot ink-drawing 344 --input docs/ink-fireball-input.json && cp "$scratch/ink-drawing.png" docs/
shot ink-accepted 357 --input docs/ink-fireball-input.json && cp "$scratch/ink-accepted.png" docs/
shot ink-refused 368 --input docs/ink-lightning-input.json && cp "$scratch/ink-refused.png" docs/
shot ink-no-match 349 --input docs/ink-square-input.json && half ink-no-match

shot pause-panel 242 --input docs/pause-input.json && cp "$scratch/pause-panel.png" docs/
shot level-complete 1285 --autoplay && cp "$scratch/level-complete.png" docs/

# The last level's win panel with every level's stars: five levels played, then level 5 again.
stars="$(mktemp -d -p "$scratch")"
run --headless --autoplay --levels 5 --data-dir "$stars"
run save set-level 4 --data-dir "$stars"
run --screenshot "$scratch/stars-panel.png" --autoplay --frames 2345 --data-dir "$stars"
half stars-panel
