#!/bin/sh
# Builds the Debian package, installs it, draws the installed sample from
# a map directory started as the manual page says and checks it, makes a
# PDF atlas with quorin-atlas from an empty directory, finds every manual
# page, and removes the package again.  Run as root on a Debian machine.
# Usage: tests/package_test.sh BUILD_DIR
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
fail() { echo "package test: $*" >&2; exit 1; }

(cd "$build" && rm -f quorin_*.deb && cpack -G DEB >/dev/null 2>&1)
deb=$(ls "$build"/quorin_*.deb)
dpkg-deb -f "$deb" Package Section Priority Depends Recommends
dpkg -i "$deb" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
[ "$(command -v quorin)" = /usr/bin/quorin ] || fail "quorin is not on PATH"
[ "$(command -v quorin-check)" = /usr/bin/quorin-check ] ||
  fail "quorin-check is not on PATH"
[ "$(command -v quorin-import)" = /usr/bin/quorin-import ] ||
  fail "quorin-import is not on PATH"
[ "$(command -v quorin-atlas)" = /usr/bin/quorin-atlas ] ||
  fail "quorin-atlas is not on PATH"
[ "$(command -v quorin-routes)" = /usr/bin/quorin-routes ] ||
  fail "quorin-routes is not on PATH"
if command -v gs >/dev/null; then
  mkdir empty
  (cd empty && quorin-atlas -o sample.pdf /usr/share/quorin/sample.tab 2>/dev/null) ||
    fail "quorin-atlas of the installed sample"
  pdfinfo empty/sample.pdf | grep -q '^Creator: *quorin$' || fail "the sample's atlas"
  [ "$(ls empty)" = sample.pdf ] || fail "quorin-atlas left files behind"
  # The sample sector with its metadata: names, borders, world data.
  (cd empty && quorin-atlas -o corrow.pdf /usr/share/quorin/corrow.tab 2>/dev/null) ||
    fail "quorin-atlas of the installed sector with metadata"
  pdfinfo empty/corrow.pdf | grep -q '^Title: *Corrow Expanse$' ||
    fail "the metadata's name is not the atlas's title"
fi
mkdir mymap && cd mymap
cp /usr/share/quorin/quorin.hex /usr/share/quorin/quorin.pro .
quorin < /usr/share/quorin/sample.sec > map.txt
cmp map.txt "$top/tests/sample_map.txt" || fail "text map differs"
quorin -postscript < /usr/share/quorin/sample.sec > map.ps
[ "$(head -n 1 map.ps)" = "%!PS" ] || fail "no PostScript header"
[ "$(tail -n 1 map.ps)" = "showpage " ] || fail "no showpage"
if command -v gs >/dev/null; then
  log=$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage map.ps 2>&1) ||
    fail "gs: $log"
  [ -z "$log" ] || fail "gs: $log"
fi
quorin-check /usr/share/quorin/sample.sec /usr/share/quorin/sector.sec ||
  fail "quorin-check finds something in the samples"
printf 'Hex\tName\tUWP\n0101\tVesselmoor\tA788899-C\n' |
  quorin-import 2>/dev/null | quorin-check || fail "quorin-import's list"
quorin-routes /usr/share/quorin/corrow.tab 2>/dev/null |
  head -n 1 | grep -q '^from	to	parsecs	credits$' || fail "quorin-routes"
for name in quorin quorin-atlas quorin-check quorin-import quorin-routes; do
  page=$(man -w "$name") || fail "man does not find $name"
  echo "manual page: $page"
  warnings=$(zcat "$page" | groff -ww -z -t -man 2>&1)
  [ -z "$warnings" ] || fail "manual page $name: $warnings"
done

dpkg -r quorin >/dev/null
[ ! -e /usr/bin/quorin ] || fail "/usr/bin/quorin left after removal"
[ ! -e /usr/bin/quorin-check ] || fail "/usr/bin/quorin-check left after removal"
[ ! -e /usr/bin/quorin-import ] || fail "/usr/bin/quorin-import left after removal"
[ ! -e /usr/bin/quorin-atlas ] || fail "/usr/bin/quorin-atlas left after removal"
[ ! -e /usr/share/quorin ] || fail "/usr/share/quorin left after removal"
echo "package test: ok"
