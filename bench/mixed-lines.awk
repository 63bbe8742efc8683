# The benchmarks' mix of lines: assignments, definitions, calls, functions and
# literals of every notation, line i for i from `from` up to `to`.
#   awk -v from=0 -v to=100000 -f bench/mixed-lines.awk
BEGIN {
    for (i = from; i < to; i++) {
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
}
