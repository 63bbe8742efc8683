#!/usr/bin/env bash
# Times quorvel-eval on 100,000 typical lines (target: under one second), then
# beside muparser-eval, the same lines through muparser (bench/peer/).
# usage: bench/eval-100k.sh [BUILD_DIR]   (default: build; PEER_RUNS=5 pairs)
#        BEFORE=OTHER/quorvel-eval bench/eval-100k.sh [BUILD_DIR] also times that
#        program, an earlier build, in the same pairs: lines/s before and after.
set -euo pipefail
build=${1:-build}
eval_bin="$build/quorvel-eval"
[ -x "$eval_bin" ] || { echo "no $eval_bin: build the quorvel-eval target first" >&2; exit 2; }

input=$(mktemp)
trap 'rm -f "$input"' EXIT

awk -v from=0 -v to=100000 -f "$(dirname "$0")/mixed-lines.awk" > "$input"

for mode in decimal hexadecimal; do
    start=$(date +%s.%N)
    "$eval_bin" --mode "$mode" "$input" > /dev/null
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" -v m="$mode" 'BEGIN { printf "%s: 100000 lines in %.3f s\n", m, e - s }'
done

# CPU seconds (user + system) of one run: other load on a shared machine
# stretches the wall clock far more than it does these.
cpu_seconds() {
    local TIMEFORMAT='%U %S'
    { time "$@" > /dev/null 2>&1; } 2>&1 | awk '{ print $1 + $2 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

if [ -n "${BEFORE:-}" ]; then
    [ -x "$BEFORE" ] || { echo "no $BEFORE to compare with" >&2; exit 2; }
    cmp -s <("$BEFORE" "$input") <("$eval_bin" "$input") || echo "the two programs print different results" >&2
    pairs=$(for ((run = 0; run < ${PEER_RUNS:-5}; run++)); do
        echo "$(cpu_seconds "$BEFORE" "$input") $(cpu_seconds "$eval_bin" "$input")"
    done)
    before=$(awk '{ print $1 }' <<< "$pairs" | median)
    after=$(awk '{ print $2 }' <<< "$pairs" | median)
    awk -v b="$before" -v a="$after" -v n="${PEER_RUNS:-5}" 'BEGIN {
        printf "before: %.0f lines/s, after: %.0f lines/s (CPU time, median of %d pairs)\n", 100000 / b, 100000 / a, n
    }'
fi

peer_bin="$build/muparser-eval"
if [ ! -x "$peer_bin" ]; then
    echo "no $peer_bin: the muparser comparison is skipped (it needs libmuparser-dev)"
    exit 0
fi

# The two in turn, so that a change in the machine's speed falls on both alike.
pairs=$(for ((run = 0; run < ${PEER_RUNS:-5}; run++)); do
    echo "$(cpu_seconds "$eval_bin" "$input") $(cpu_seconds "$peer_bin" "$input")"
done)
quorvel=$(awk '{ print $1 }' <<< "$pairs" | median)
peer=$(awk '{ print $2 }' <<< "$pairs" | median)
ratio=$(awk '{ print $2 / $1 }' <<< "$pairs" | median)
awk -v q="$quorvel" -v p="$peer" -v r="$ratio" -v n="${PEER_RUNS:-5}" 'BEGIN {
    printf "quorvel-eval: %.0f lines/s, muparser-eval: %.0f lines/s (CPU time, median of %d pairs)\n", 100000 / q, 100000 / p, n
    printf "quorvel-eval is %.2f times as fast as muparser-eval\n", r
}'
