#!/usr/bin/env bash
# Start-up at the toolkit's floor: the time from exec to the first painted
# pixels of quorvel beside bare-frame (bench/floor/BareFrame.cpp, a bare
# wxWidgets frame with a painted panel and a text box), in paired runs that
# alternate which goes first. Each prints its time and quits (QUORVEL_FIRST_PAINT_PROBE).
# usage: tools/with-display bench/startup-pixels.sh [BUILD_DIR] [OTHER_QUORVEL]
#   RUNS=40 pairs; OTHER_QUORVEL: a second quorvel binary timed in the same pairs.
set -euo pipefail
build=${1:-build}
other=${2:-}
runs=${RUNS:-40}
for bin in "$build/quorvel" "$build/bare-frame" $other; do
    [ -x "$bin" ] || { echo "no $bin: build it first" >&2; exit 2; }
done
[ -n "${DISPLAY:-}" ] || { echo "no display: run under tools/with-display" >&2; exit 2; }

# Each in an empty folder of its own: no settings, no kept lines.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
quorvel=$(realpath "$build/quorvel")
bare=$(realpath "$build/bare-frame")
[ -z "$other" ] || other=$(realpath "$other")

probe() {
    (cd "$folder" && QUORVEL_FIRST_PAINT_PROBE=$(date +%s%N) exec "$1" 2>/dev/null)
}

names=(bare quorvel)
bins=("$bare" "$quorvel")
[ -z "$other" ] || { names+=(other); bins+=("$other"); }
declare -A times
for ((i = 0; i < runs; i++)); do
    order=("${!bins[@]}")
    (( i % 2 )) && order=($(printf '%s\n' "${order[@]}" | tac))
    for k in "${order[@]}"; do
        times[${names[k]}]+="$(probe "${bins[k]}") "
    done
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
bare_ms=$(echo "${times[bare]}" | median)
echo "exec to first pixels, median of $runs paired runs:"
for name in "${names[@]}"; do
    ms=$(echo "${times[$name]}" | median)
    awk -v n="$name" -v t="$ms" -v b="$bare_ms" 'BEGIN { printf "  %-8s %7.2f ms  %.3f x bare\n", n, t, t / b }'
done
