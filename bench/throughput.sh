#!/bin/sh
# Whole-program throughput: 1,000,000 generated lines in each format,
# through the text map and the PostScript map, beside cat of the same file
# in the same run.  Prints MB/s of input (best of nine runs), the ratio of
# each time to cat's, and the peak resident size for 10,000 lines and for
# 1,000,000.  With several programs, each gets its rows, so that builds
# can be compared in one run.  Last, quorin-check (beside the first
# program) on the same lines, against the text map's time: the lines
# repeat 10,000 systems, so most of them are second systems in a hex,
# counted and, past the first hundred, not shown.
# Usage: bench/throughput.sh [QUORIN...]
set -eu
. "$(dirname "$0")/setup.sh"
cd "$work"

# 10,000 distinct systems, repeated to 1,000,000 lines.
for format in 1 2; do
  python3 "$top/tools/make_sector.py" 10000 5 "$format" | grep -v '^#' > one
  { [ "$format" = 1 ] || echo "#Version: 2"; cat one; } > "small$format.sec"
  { [ "$format" = 1 ] || echo "#Version: 2"
    i=0; while [ $i -lt 100 ]; do cat one; i=$((i + 1)); done; } > "big$format.sec"
done

seconds() { # command with input file -> best wall time of nine runs
  input=$1; shift
  best=""
  for _ in 1 2 3 4 5 6 7 8 9; do
    start=$(date +%s.%N)
    # quorin-check ends with 1 when it has found something
    "$@" < "$input" > /dev/null 2>&1 || [ $? -eq 1 ]
    end=$(date +%s.%N)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" \
      'BEGIN { t = e - s; if (b == "" || t < b) b = t; printf "%.4f", b }')
  done
  echo "$best"
}

peak_kb() { # program, input, mode -> maximum resident set size in KiB
  /usr/bin/time -f %M "$1" "$3" < "$2" 2>&1 >/dev/null | tail -n 1
}

printf '%-8s %-6s %10s %10s %10s %8s  %s\n' format mode "time s" "MB/s" \
  "cat MB/s" "x cat" program
for format in 1 2; do
  file=big$format.sec
  mb=$(awk -v b="$(wc -c < "$file")" 'BEGIN { printf "%.3f", b / 1e6 }')
  cat_s=$(seconds "$file" cat)
  for mode in -ascii -postscript; do
    for program in $programs; do
      t=$(seconds "$file" "$program" "$mode")
      awk -v f="$format" -v m="$mode" -v t="$t" -v c="$cat_s" -v mb="$mb" \
        -v p="$(basename "$program")" \
        'BEGIN { printf "%-8s %-6s %10.4f %10.1f %10.1f %8.1f  %s\n",
                 f, substr(m, 2, 5), t, mb / t, mb / c, t / c, p }'
    done
  done
done
echo
printf '%-8s %-12s %14s %14s  %s\n' format mode "peak KiB 10k" "peak KiB 1M" \
  program
for format in 1 2; do
  for mode in -ascii -postscript; do
    for program in $programs; do
      printf '%-8s %-12s %14s %14s  %s\n' "$format" "$mode" \
        "$(peak_kb "$program" "small$format.sec" "$mode")" \
        "$(peak_kb "$program" "big$format.sec" "$mode")" "$(basename "$program")"
    done
  done
done

echo
quorin=$(echo $programs | cut -d' ' -f1)
check="$(dirname "$quorin")/quorin-check"
printf '%-8s %10s %10s %8s\n' format "check s" "map s" "x map"
for format in 1 2; do
  file=big$format.sec
  map_s=$(seconds "$file" "$quorin" -ascii)
  check_s=$(seconds "$file" "$check")
  awk -v f="$format" -v c="$check_s" -v m="$map_s" \
    'BEGIN { printf "%-8s %10.4f %10.4f %8.2f\n", f, c, m, c / m }'
done
