#!/bin/sh
# A whole run as users meet it: the map of the generated sector (1,280
# systems), each mode beside cat of the same file, 500 runs of each, one
# after another.  Prints the mean time of a run and its ratio to cat's.
# Usage: bench/sector_run.sh [QUORIN...]
set -eu
. "$(dirname "$0")/setup.sh"
cp "$top/data/sector.sec" "$work"
cd "$work"
runs=500

mean_us() { # command... -> mean wall time of one run, in microseconds
  start=$(date +%s%N)
  i=0
  while [ $i -lt $runs ]; do
    "$@" < sector.sec > /dev/null
    i=$((i + 1))
  done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))
}

cat_us=$(mean_us cat)
printf '%-40s %10s %8s\n' command "run us" "x cat"
printf '%-40s %10s %8s\n' cat "$cat_us" 1.00
for quorin in $programs; do
  for mode in -ascii -postscript; do
    t=$(mean_us "$quorin" "$mode")
    awk -v c="$(basename "$quorin") $mode" -v t="$t" -v k="$cat_us" \
      'BEGIN { printf "%-40s %10d %8.2f\n", c, t, t / k }'
  done
done
