#!/bin/sh
# Renders the pictures that the README shows, as PNG files in doc/: the
# sample subsector, and of the generated sector's atlas, with a title and
# names for two subsectors, the overview, a subsector page and an index
# page; and of the sector with metadata, a subsector page and its world
# data.  Run it again whenever the prologue changes.  Needs a built
# quorin (build/quorin) and Ghostscript.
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
ls -l "$top/doc"
