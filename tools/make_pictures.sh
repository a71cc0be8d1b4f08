#!/bin/sh
# Renders the pictures that the README shows, as PNG files in doc/: the
# sample subsector, and of the generated sector's atlas, with a title and
# names for two subsectors, the overview, a subsector page and an index
# page; of the sector with metadata, a subsector page and its world
# data; the contents page of a book of four sectors; and a subsector
# page of the generated sector with its routes of trade.  Run it again
# whenever the prologue changes.  Needs a built quorin, quorin-import and
# quorin-atlas (build/) and Ghostscript.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
quorin=${QUORIN:-$top/build/quorin}
cd "$top/data"

# picture MAP PAGE NAME [SETTINGS]
picture() {
  "$quorin" -postscript < "$1.sec" > "${TMPDIR:-/tmp}/quorin-picture.ps"
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r110 \
    -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sPageList="$2" \
    -dDEVICEWIDTHPOINTS=595 -dDEVICEHEIGHTPOINTS=792 \
    -sOutputFile="$top/doc/$3.png" -c "${4:-}" \
    -f "${TMPDIR:-/tmp}/quorin-picture.ps"
  rm -f "${TMPDIR:-/tmp}/quorin-picture.ps"
}
named='/title (The Verdance Reach) def
  /subsectorNames << /A (Vesselmoor) /F (Tamsin) >> def'
picture sample 1 sample
picture sector 1 sector "$named"
picture sector 7 atlas-subsector "$named"
picture sector 18 atlas-index "$named"

# The sample sector with its metadata, by its data beside the map: a
# subsector page with a border and routes, and its world data.
import=${QUORIN_IMPORT:-$top/build/quorin-import}
tmp=${TMPDIR:-/tmp}
"$import" --atlas-data "$tmp/quorin-corrow.ps" corrow.tab \
  > "$tmp/quorin-corrow.sec" 2>/dev/null
"$quorin" -postscript < "$tmp/quorin-corrow.sec" > "$tmp/quorin-picture.ps"
for page in 10:book-subsector 11:book-data; do
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r110 \
    -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sPageList="${page%%:*}" \
    -dDEVICEWIDTHPOINTS=595 -dDEVICEHEIGHTPOINTS=792 \
    -sOutputFile="$top/doc/${page#*:}.png" \
    -f "$tmp/quorin-corrow.ps" "$tmp/quorin-picture.ps"
done
rm -f "$tmp/quorin-corrow.ps" "$tmp/quorin-corrow.sec" "$tmp/quorin-picture.ps"

# The contents page of a book of four invented sectors, two by two: the
# sample sector under four names, its subsectors named anew in each.
atlas=${QUORIN_ATLAS:-$top/build/quorin-atlas}
book=$(mktemp -d)
n=0
for name in "Corrow Expanse" "Tallow Reach" "Vesper Drift" "Ninefold Marches"; do
  cp corrow.tab "$book/s$n.tab"
  sed -e "s/<X>3</<X>$((n % 2))</" -e "s/<Y>-2</<Y>$((n / 2))</" \
    -e "s/Corrow Expanse/$name/" -e '/Lang="fr"/d' \
    -e "s/Index=\"\([A-P]\)\">\([^<]*\)</Index=\"\1\">\2 $((n + 1))</" \
    corrow.xml > "$book/s$n.xml"
  n=$((n + 1))
done
"$atlas" --title "The Corrow Marches" -o "$book/book.pdf" "$book/s0.tab" \
  "$book/s1.tab" "$book/s2.tab" "$book/s3.tab" 2>/dev/null
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r110 \
  -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sPageList=1 \
  -sOutputFile="$top/doc/book-contents.png" "$book/book.pdf"
rm -rf "$book"

# The generated sector's routes of trade, worked out from its worlds: a
# subsector page.
trade=$(mktemp -d)
(cd "$trade" && "$atlas" --trade-routes -o trade.pdf "$top/data/sector.sec" \
  2>/dev/null)
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r110 \
  -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sPageList=7 \
  -sOutputFile="$top/doc/book-trade.png" "$trade/trade.pdf"
rm -rf "$trade"
ls -l "$top/doc"
