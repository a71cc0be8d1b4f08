#!/bin/sh
# Instructions that a run executes, counted by valgrind's callgrind: the
# same for the same program and input whatever else the machine does, so
# builds compare to the instruction where timings vary by a tenth from
# run to run.  100,000 generated lines in each format, each mode, each
# program given.
# Usage: bench/instructions.sh [QUORIN...]
set -eu
. "$(dirname "$0")/setup.sh"
cd "$work"
for format in 1 2; do
  python3 "$top/tools/make_sector.py" 100000 5 "$format" > "lines$format.sec"
done

printf '%-8s %-12s %14s %10s  %s\n' format mode instructions "per line" \
  program
for format in 1 2; do
  for mode in -ascii -postscript; do
    for program in $programs; do
      n=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null \
        "$program" "$mode" < "lines$format.sec" 2>&1 >/dev/null |
        awk '/Collected/ { print $4 }')
      awk -v f="$format" -v m="$mode" -v n="$n" \
        -v p="$(basename "$program")" \
        'BEGIN { printf "%-8s %-12s %14d %10.1f  %s\n", f, m, n, n / 100000, p }'
    done
  done
done
