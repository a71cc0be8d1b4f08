#!/bin/sh
# Renders the pictures that the README shows: the sample subsector and the
# generated sector, as PNG files in doc/.  Run it again whenever the
# prologue changes.  Needs a built quorin (build/quorin) and Ghostscript.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
quorin=${QUORIN:-$top/build/quorin}
cd "$top/data"
for map in sample sector; do
  "$quorin" -postscript < "$map.sec" |
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r110 \
      -dTextAlphaBits=4 -dGraphicsAlphaBits=4 \
      -dDEVICEWIDTHPOINTS=595 -dDEVICEHEIGHTPOINTS=792 -dFIXEDMEDIA \
      -sOutputFile="$top/doc/$map.png" -
done
ls -l "$top/docs"
