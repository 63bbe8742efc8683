#!/usr/bin/env bash
# Writes input.txt: the line mix of bench/eval-100k.sh at two stretches of its
# counter, then numbers whose ten-digit text is easy to get wrong (halves at
# the tenth digit, long fractions, huge and tiny magnitudes, both signs).
# The .expected files beside it are quorvel-eval's output on it, kept as they
# were written before the engine was made faster: they change only with a
# deliberate change of what quorvel-eval prints.
#   tests/eval/mixed/generate.sh > tests/eval/mixed/input.txt
set -euo pipefail
mix="$(dirname "$0")/../../../bench/mixed-lines.awk"
awk -v from=0 -v to=2000 -f "$mix"
awk -v from=99000 -v to=100000 -f "$mix"
awk 'BEGIN {
    for (j = 1; j <= 300; j++) {
        printf "%d/%d\n", j * 7919 % 1000003, j
        printf "-%d.%05d5 * 10^%d\n", j, j * 37 % 100000, j % 40 - 20
        printf "1.2345678905e%d\n", j % 600 - 300
        printf "-%d/3 * 1e%d\n", j, j * 7 % 600 - 300
        printf "9999999999.%d + %d.5\n", j % 10, 1000000000 + j * 3
        printf "0.%d5 / 10^%d\n", j, j % 12
        printf "%d * 2^%d\n", j, j * 7 % 2200 - 1150
    }
}'
