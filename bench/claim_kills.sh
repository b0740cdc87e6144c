#!/bin/bash
# Kills reward claims at random on a slow disk and checks after each kill that the coins in the
# save are exactly what the recorded claims pay (no claim without its coins, no coins twice).
#   bench/claim_kills.sh [KILLS] [TARGET]   (default 1000 kills, the test build's target)
set -u
kills=${1:-1000}
target=${2:-build/test/bench/tidesprint_claim_target}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
lost=0
for ((i = 0; i < kills; i++)); do
    kind=$([ $((i % 2)) -eq 0 ] && echo daily || echo timed)
    mkdir -p "$folder/$kind"
    "$target" "$kind" run "$folder/$kind" >/dev/null 2>&1 &
    pid=$!
    sleep "0.0$((RANDOM % 90 + 10))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if ! out=$("$target" "$kind" check "$folder/$kind" 2>/dev/null); then
        lost=$((lost + 1))
        echo "kill $i ($kind): $out"
    fi
done
echo "$kills kills: $lost with coins and claims apart"
"$target" daily check "$folder/daily" 2>/dev/null
"$target" timed check "$folder/timed" 2>/dev/null
[ "$lost" -eq 0 ]
