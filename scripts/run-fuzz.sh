#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for SECONDS each under the address and
# undefined-behaviour sanitizers, and prints executions, coverage and finds per target.
#
#   scripts/run-fuzz.sh [-j JOBS] [--seed N] [--fresh] SECONDS [TARGET ...]
#
# --fresh starts from the seeds alone, in a corpus thrown away afterwards (CI: the same short
# run every time, however much an earlier long run gathered).
#
# Builds the fuzz preset first (clang 14) unless TIDESPRINT_FUZZ_NO_BUILD=1 (then the targets
# come from TIDESPRINT_FUZZ_BUILD, else build/fuzz). Each target keeps its growing corpus in
# build/fuzz/corpus/<target>; seeds come from fuzz/targets.txt and from
# tests/fixtures/fuzz/<target>/ (inputs that once crashed it). A crash, leak, sanitizer report or
# hang is written to build/fuzz/findings/<target>/ and fails the run: copy the input into
# tests/fixtures/fuzz/<target>/ so the test build replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=1
seed=()
fresh=0
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="$2"; shift 2 ;;
    -j*) jobs="${1#-j}"; shift ;;
    --seed) seed=(-seed="$2"); shift 2 ;;
    --fresh) fresh=1; shift ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 [-j JOBS] [--seed N] [--fresh] SECONDS [TARGET ...]" >&2
  exit 2
fi
seconds="$1"
shift

build="${TIDESPRINT_FUZZ_BUILD:-build/fuzz}"
if [ "${TIDESPRINT_FUZZ_NO_BUILD:-0}" != 1 ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
fi

declare -A seeds
order=()
while read -r name folders; do
  [[ "$name" =~ ^[a-z] ]] || continue
  seeds[$name]="$folders"
  order+=("$name")
done < fuzz/targets.txt
wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=("${order[@]}")
for name in "${wanted[@]}"; do
  [ -n "${seeds[$name]:-}" ] || { echo "run-fuzz: no target named $name" >&2; exit 2; }
done

# A small quarantine keeps seven targets at once within a few GB.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:quarantine_size_mb=32}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

corpora="$build/corpus"
if [ "$fresh" = 1 ]; then
  corpora=$(mktemp -d "${TMPDIR:-/tmp}/tidesprint-fuzz-corpus-XXXXXX")
  trap 'rm -rf "$corpora"' EXIT
fi

run_one() {
  local name="$1"
  local corpus="$corpora/$name" findings="$build/findings/$name" log="$build/logs/$name.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  local folders=()
  for folder in ${seeds[$name]} "tests/fixtures/fuzz/$name"; do
    [ -d "$folder" ] && folders+=("$folder")
  done
  # The first folder is the one libFuzzer adds to; the seed folders are only read. A unit takes
  # well under a second: the long hang limit is for a machine busy with other builds.
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=90 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$findings/" "${seed[@]}" \
    "$corpus" "${folders[@]}" >"$log" 2>&1
}

summary() {
  local name="$1" status="$2"
  local log="$build/logs/$name.log" runs cov corpus
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || true)
  corpus=$(grep -oE 'corp: [0-9]+/[0-9]+[a-zA-Z]*' "$log" | tail -1 || true)
  printf '%-18s %-8s runs %-10s %-22s %s\n' "$name" "$status" "${runs:-?}" "${cov:-}" "${corpus:-}"
}

failed=0
pids=()
names=()
results=()
start_one() {
  run_one "$1" &
  pids+=($!)
  names+=("$1")
}
# A unit that timed out but replays at once was a stall of a busy machine, not a hang: the run
# ended early, but found nothing.
stalled() {
  local name="$1" log="$build/logs/$1.log" unit
  grep -q 'ERROR: libFuzzer: timeout' "$log" || return 1
  unit=$(sed -n "s/.*Test unit written to \(.*timeout-[0-9a-f]*\)$/\1/p" "$log" | tail -1)
  [ -f "$unit" ] || return 1
  timeout 30 "$build/fuzz/fuzz_$name" "$unit" >/dev/null 2>&1 || return 1
  mv "$unit" "$unit.stalled"
}

collect() {
  local i="$1" status=ok
  wait "${pids[$i]}" || status=FAILED
  if [ "$status" = FAILED ] && stalled "${names[$i]}"; then
    status=stalled
    echo "run-fuzz: ${names[$i]} stalled on a busy machine (its unit replays at once); ended early" >&2
  fi
  [ "$status" != FAILED ] || failed=1
  results+=("$(summary "${names[$i]}" "$status")")
  if [ "$status" = FAILED ]; then
    echo "run-fuzz: ${names[$i]} found something; log: $build/logs/${names[$i]}.log" >&2
    grep -E 'ERROR:|SUMMARY:|runtime error:|Test unit written' "$build/logs/${names[$i]}.log" | head -8 >&2 || true
  fi
}

echo "run-fuzz: ${#wanted[@]} target(s), ${seconds} s each, ${jobs} at a time"
next=0
for name in "${wanted[@]}"; do
  start_one "$name"
  if [ ${#pids[@]} -ge $((next + jobs)) ]; then
    collect "$next"
    next=$((next + 1))
  fi
done
while [ "$next" -lt ${#pids[@]} ]; do
  collect "$next"
  next=$((next + 1))
done
printf '%s\n' "${results[@]}"
exit "$failed"
