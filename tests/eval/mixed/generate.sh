#!/usr/bin/env bash
# Writes input.txt: the line mix of bench/eval-100k.sh at two stretches of its
# counter, then numbers whose ten-digit text is easy to get wrong (halves at
# the tenth digit, long fractions, huge and tiny magnitudes, both signs).
# The .expected files beside it are quorvel-eval's output on it, kept as they
# were written before the engine was made faster: they change only with a
# deliberate change of what quorvel-eval prints.
#   tests/eval/mixed/generate.sh > tests/eval/mixed/input.txt
set -euo pipefail
awk 'BEGIN {
    for (j = 0; j < 3000; j++) {
        i = j < 2000 ? j : 97000 + j
        k = i % 10
        if (k == 0)      printf "x%d = %d*3+%d.25\n", i % 50, i, i % 7
        else if (k == 1) printf "f%d(t) = t^2 + %d*t - 1\n", i % 20, i % 13
        else if (k == 2) printf "f%d(x%d) / 7\n", (i - 1) % 20, (i - 2) % 50
        else if (k == 3) printf "sin(%d) ^ 2 + cos(%d) ^ 2\n", i, i
        else if (k == 4) printf "0x%x and 0b1011 or %d\n", i, i % 255
        else if (k == 5) printf "-(%d - x%d) * sqrt(%d) // 3\n", i, (i - 5) % 50, i
        else if (k == 6) printf "%d,5 %% 7 + 1e-%d\n", i, i % 30
        else if (k == 7) printf "ln(%d) / log2(%d + 1)\n", i + 1, i
        else if (k == 8) printf "2^(3^2) - %d / (%d + 0.5)\n", i, i % 11
        else             printf "round(%d.5) + floor(-%d.5) + pi*e\n", i % 100, i % 100
    }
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
