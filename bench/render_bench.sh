#!/bin/sh
# Times Ghostscript on the PostScript maps of a whole sector (1,280
# systems) and of 20,000 generated systems, to a raster at 150 dpi and to
# no device at all, best of three runs each.
# Usage: bench/render_bench.sh [QUORIN]
set -eu
. "$(dirname "$0")/setup.sh"
quorin=${programs# }
cp "$top/data/sector.sec" "$work/sector.sec"
python3 "$top/tools/make_sector.py" 20000 7 > "$work/large.sec"
cd "$work"

best_of_three() { # command... -> seconds of the fastest run
  best=""
  for _ in 1 2 3; do
    start=$(date +%s.%N)
    "$@" > /dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    end=$(date +%s.%N)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" \
      'BEGIN { t = e - s; if (b == "" || t < b) b = t; print b }')
  done
  printf '%.3f' "$best"
}

printf '%-12s %8s %12s %12s\n' map systems "nullpage s" "png150 s"
for map in sector large; do
  "$quorin" -postscript < "$map.sec" > "$map.ps"
  n=$(grep -c ' mapCoords $' "$map.ps")
  null=$(best_of_three gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$map.ps")
  png=$(best_of_three gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r150 \
    -sOutputFile="$map.png" "$map.ps")
  printf '%-12s %8s %12s %12s\n' "$map" "$n" "$null" "$png"
done
