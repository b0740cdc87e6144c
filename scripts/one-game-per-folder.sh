#!/usr/bin/env bash
# Starts N games at once on one data folder, ROUNDS times, each playing level 1 to a win: one
# plays, the others must refuse (non-zero exit, "already running" in their output) and write
# nothing, so the folder ends with exactly one win (LevelsUnlocked 2, 100 coins). Prints the lost
# updates: rounds whose file does not hold the one win that was played.
#   scripts/one-game-per-folder.sh BUILD_DIR [INSTANCES] [ROUNDS]
set -uo pipefail
build=${1:?build folder, e.g. build/test}
instances=${2:-2}
rounds=${3:-100}
here=$(cd "$(dirname "$0")/.." && pwd)
game="$build/tidesprint"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lost=0 refused=0 played=0 wrote=0
for ((r = 1; r <= rounds; r++)); do
  data="$work/data-$r"
  mkdir -p "$data"
  pids=()
  for ((i = 0; i < instances; i++)); do
    "$game" --headless --seed 4 --data-dir "$data" --scene MyGamePlay \
      --script "$here/tests/e2e/level1_perfect_win.json" --report /dev/null \
      >"$work/out-$i" 2>&1 &
    pids+=($!)
  done
  won=0
  for ((i = 0; i < instances; i++)); do
    if wait "${pids[$i]}"; then
      played=$((played + 1))
      won=$((won + 1))
    elif grep -q "already running" "$work/out-$i"; then
      refused=$((refused + 1))
      # A refused game writes nothing: its output names no save and no log of its own.
      if grep -q "Game Load Successful\|New Game Creation" "$work/out-$i"; then wrote=$((wrote + 1)); fi
    fi
  done
  show=$("$game" save show --data-dir "$data" 2>/dev/null)
  levels=$(sed -n 's/^ *"LevelsUnlocked": \([0-9]*\).*/\1/p' <<<"$show")
  coins=$(sed -n 's/^ *"Coins": \([0-9]*\).*/\1/p' <<<"$show")
  # Each game that played won the highest level from where the folder stood (one, unless a game
  # started only after another had ended), and each win must be in the file.
  if [[ "${levels:-0}" -ne $((1 + won)) || "${coins:-0}" -lt $((100 * won)) ]]; then
    lost=$((lost + 1))
    echo "round $r: $won played, file has LevelsUnlocked ${levels:-?} Coins ${coins:-?}" >&2
  fi
  rm -rf "$data"
done
echo "instances $instances  rounds $rounds  played $played  refused $refused  refused-but-wrote $wrote  lost updates $lost"
((lost == 0 && wrote == 0))
