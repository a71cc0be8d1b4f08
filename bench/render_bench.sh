#!/bin/sh
# Times Ghostscript on the PostScript maps of the generated sector (1,280
# systems, an atlas of 21 pages) and of 20,000 generated systems spread
# over 99 x 99 hexes (130 subsectors): to no device at all and to PDF
# with ps2pdf, best of three runs each, with the count of pages.
# Usage: bench/render_bench.sh [QUORIN]
set -eu
. "$(dirname "$0")/setup.sh"
quorin=${programs# }
cp "$top/data/sector.sec" "$work/sector.sec"
python3 "$top/tools/make_sector.py" 20000 7 1 99 99 > "$work/large.sec"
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

printf '%-8s %8s %6s %12s %10s\n' map systems pages "nullpage s" "pdf s"
for map in sector large; do
  "$quorin" -postscript < "$map.sec" > "$map.ps"
  n=$(grep -c ' mapCoords $' "$map.ps")
  null=$(best_of_three gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$map.ps")
  pdf=$(best_of_three ps2pdf "$map.ps" "$map.pdf")
  pages=$(pdfinfo "$map.pdf" | awk '/^Pages:/ { print $2 }')
  printf '%-8s %8s %6s %12s %10s\n' "$map" "$n" "$pages" "$null" "$pdf"
done
