#!/bin/sh
# The atlas to PDF with the bundled prologue and with an older one, side
# by side in one run: the generated sector (1,280 systems, 21 pages) by
# quorin -postscript and Ghostscript's PDF writer, best of three; the
# same by quorin-atlas, start to end; and, once each, 100,000 generated
# systems over 99 x 99 hexes to no device and to PDF, with Ghostscript's
# peak memory.  The old prologue is drawn as ps2pdf draws it.
# Usage: bench/atlas_bench.sh OLD_PROLOGUE [QUORIN]
#   as: git show a3bdd16:data/quorin.pro > /tmp/old.pro
#       bench/atlas_bench.sh /tmp/old.pro
set -eu
old=$(realpath "$1")
shift
. "$(dirname "$0")/setup.sh"
quorin=${programs# }
atlas=$(dirname "$quorin")/quorin-atlas
cp "$top/data/sector.sec" "$work/sector.sec"
python3 "$top/tools/make_sector.py" 100000 7 1 99 99 > "$work/large.sec"
cd "$work"
mkdir old new
cp "$old" old/quorin.pro
cp "$top/data/quorin.pro" new/quorin.pro

seconds() { # command... -> seconds of one run
  start=$(date +%s.%N)
  "$@" > /dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}
best_of_three() { # command... -> seconds of the fastest run
  best=""
  for _ in 1 2 3; do
    t=$(seconds "$@")
    best=$(awk -v t="$t" -v b="$best" 'BEGIN { print (b == "" || t < b) ? t : b }')
  done
  echo "$best"
}
writer() { # DIR MAP -> the command that writes DIR/MAP.ps as DIR/MAP.pdf
  if [ "$1" = old ]; then
    echo "ps2pdf $1/$2.ps $1/$2.pdf"
  else
    echo "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -dOmitXMP -sOutputFile=$1/$2.pdf $1/$2.ps"
  fi
}
pdf() { # DIR MAP: the map drawn with DIR's prologue, to DIR/MAP.pdf
  (cd "$1" && "$quorin" -postscript < "../$2.sec" > "$2.ps")
  sh -c "$(writer "$1" "$2")"
}
peak() { # COMMAND -> "seconds/peak-MB" of one run of the command line
  /usr/bin/time -f '%e %M' sh -c "$1" 2>&1 >/dev/null | tail -n 1 |
    awk '{ printf "%.1f/%.0f", $1, $2 / 1024 }'
}

printf '%-34s %10s %10s\n' "" "old" "new"
printf '%-34s %10s %10s\n' "sector to PDF, s" \
  "$(best_of_three pdf old sector)" "$(best_of_three pdf new sector)"
printf '%-34s %10s %10s\n' "sector, quorin-atlas, s" "-" \
  "$(cd new && best_of_three "$atlas" -o sector.pdf ../sector.sec)"
for d in old new; do
  (cd "$d" && "$quorin" -postscript < ../large.sec > large.ps)
done
null="gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage"
printf '%-34s %10s %10s\n' "100,000 to no device, s/MB" \
  "$(peak "$null old/large.ps")" "$(peak "$null new/large.ps")"
printf '%-34s %10s %10s\n' "100,000 to PDF, s/MB" \
  "$(peak "$(writer old large)")" "$(peak "$(writer new large)")"
for d in old new; do
  printf '%s: %s pages, %s links\n' "$d" \
    "$(pdfinfo "$d/large.pdf" | awk '/^Pages:/ { print $2 }')" \
    "$(strings "$d/large.pdf" | grep -c '/Subtype */Link' || true)"
done
