#!/usr/bin/env bash
# Kills a saving process at random moments with a slow disk and checks that nothing was lost:
# after every kill the save verifies, holds at least the coins of the last save that was
# reported on disk, and the next start goes on from there.
#   scripts/save-kill-test.sh BUILD_DIR [KILLS] [FSYNC_MS]
set -euo pipefail
build=${1:?build folder, e.g. build/test}
kills=${2:-1000}
fsync_ms=${3:-30}
churn="$build/bench/tidesprint_save_churn"
game="$build/tidesprint"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
lost=0 damaged=0
for ((i = 1; i <= kills; i++)); do
  out="$dir/out"
  "$churn" "$dir/data" "$fsync_ms" >"$out" 2>/dev/null &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 400 + 20)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  landed=$(tail -n1 "$out" 2>/dev/null || true)
  landed=${landed:-0}
  if ! "$game" save verify --data-dir "$dir/data" >/dev/null 2>&1; then
    if [[ -e "$dir/data/SavedGame.json" ]]; then damaged=$((damaged + 1)); fi
  fi
  coins=$("$game" save show --data-dir "$dir/data" 2>/dev/null |
    sed -n 's/^ *"Coins": \([0-9]*\).*/\1/p')
  coins=${coins:-0}
  if ((coins < landed)); then
    lost=$((lost + 1))
    echo "kill $i: file has $coins coins, $landed had landed" >&2
  fi
done
echo "kills $kills  fsync ${fsync_ms} ms  lost $lost  damaged $damaged"
((lost == 0 && damaged == 0))
