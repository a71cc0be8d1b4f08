#!/bin/sh
# quorin-routes on generated sectors (tools/make_sector.py, in format 2):
# one of 424 worlds and one of 550, the best of three wall times each,
# and a region of 32 sectors of 550 worlds, 8 across and 4 down, each
# placed by the metadata beside it, run once; each with its peak memory
# and the jumps that carry trade.
# Usage: bench/routes_speed.sh [QUORIN_ROUTES]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
routes=${1:-$top/build/quorin-routes}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_sector() { python3 "$top/tools/make_sector.py" "$1" "$2" 2; }
make_sector 424 424 > "$work/s424.sec"
make_sector 550 550 > "$work/s550.sec"
n=0
for y in 0 1 2 3; do
  for x in 0 1 2 3 4 5 6 7; do
    n=$((n + 1))
    make_sector 550 "$n" > "$work/r$n.sec"
    printf '<Sector><X>%d</X><Y>%d</Y><Name>Region %d</Name></Sector>\n' \
      "$x" "$y" "$n" > "$work/r$n.xml"
  done
done
# measure LABEL TIMES FILE...: the best of TIMES wall times in seconds,
# the largest resident set in MB, and the jumps written.
measure() {
  label=$1 times=$2
  shift 2
  best="" peak=0
  for _ in $(seq "$times"); do
    /usr/bin/time -f '%e %M' -o "$work/time" "$routes" "$@" \
      > "$work/out" 2> /dev/null
    read -r t m < "$work/time"
    best=$(awk -v t="$t" -v b="$best" \
      'BEGIN { if (b == "" || t < b) b = t; printf "%.2f", b }')
    [ "$m" -gt "$peak" ] && peak=$m
  done
  jumps=$(($(wc -l < "$work/out") - 1))
  awk -v l="$label" -v t="$best" -v m="$peak" -v j="$jumps" \
    'BEGIN { printf "%-32s %7.2f s %7.1f MB %7d jumps\n", l, t, m / 1024, j }'
}
measure "sector of 424 worlds" 3 "$work/s424.sec"
measure "sector of 550 worlds" 3 "$work/s550.sec"
set --
for i in $(seq 32); do set -- "$@" "$work/r$i.sec"; done
measure "region of 32 sectors" 1 "$@"
