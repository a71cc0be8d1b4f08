#!/bin/sh
# quorin-import on 1,000,000 rows (the rows of data/sample.tab, repeated
# over every hex of the sector) in each layout, side by side in one run
# with an awk one-liner that prints the tab layout's fields in fixed
# widths (mawk, Debian's awk, and gawk where they are installed): the
# best of three wall times, and the peak memory.  Then a column file of
# 1,000 rows under a ruler of 10,000 runs, whose time grows with its
# bytes, not their square.
# Usage: bench/import_speed.sh [QUORIN_IMPORT...]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -gt 0 ] || set -- "$top/build/quorin-import"
rows=${ROWS:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$top/data/sample.tab" "$work" "$rows" <<'PY'
import sys
sample, work, rows = sys.argv[1], sys.argv[2], int(sys.argv[3])
lines = [l.rstrip("\n").split("\t") for l in open(sample, encoding="utf-8")
         if not l.startswith("#")]
header, data = lines[0], lines[1:]
at = {name: i for i, name in enumerate(header)}
hexes = ["%02d%02d" % (c, r) for r in range(1, 41) for c in range(1, 33)]
tab = open(work + "/sector.tab", "w", encoding="utf-8")
cols = open(work + "/sector.txt", "w", encoding="utf-8")
old = open(work + "/sector.old", "w", encoding="utf-8")
tab.write("\t".join(header) + "\n")
widths = [("Hex", 4), ("Name", 33), ("UWP", 9), ("Bases", 5),
          ("Remarks", 45), ("Zone", 4), ("PBG", 3), ("Allegiance", 10),
          ("Stars", 6)]
cols.write(" ".join(n.ljust(w) for n, w in widths).rstrip() + "\n")
cols.write(" ".join("-" * w for _, w in widths) + "\n")
for i in range(rows):
    row = list(data[i % len(data)])
    row[at["Hex"]] = hexes[i % len(hexes)]
    tab.write("\t".join(row) + "\n")
    cols.write(" ".join(row[at[n]].ljust(w) for n, w in widths).rstrip()
               + "\n")
    old.write("%-14s%s %s  %s %-20s %s  %-3s %s %s\n" % (
        row[at["Name"]][:13], row[at["Hex"]], row[at["UWP"]],
        (row[at["Bases"]] or " ")[0], row[at["Remarks"]][:20],
        (row[at["Zone"]] or " ")[0], row[at["PBG"]], row[at["Allegiance"]][:2],
        row[at["Stars"]]))
PY
python3 - "$work/wide.txt" <<'PY'
import sys
runs = 10000
with open(sys.argv[1], "w") as out:
    out.write("Hex\n")
    out.write("----" + " -" * (runs - 1) + "\n")
    for i in range(1000):
        out.write("%02d%02d" % (1 + i % 32, 1 + i // 32 % 40) + " x" * (runs - 1) + "\n")
PY
# measure LABEL INPUT COMMAND...: the best of three wall times in seconds
# and the largest resident set, in MB.
measure() {
  label=$1 input=$2
  shift 2
  best="" peak=0
  for _ in 1 2 3; do
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" < "$input" > /dev/null \
      2> "$work/err" || true
    read -r t m < "$work/time"
    best=$(awk -v t="$t" -v b="$best" \
      'BEGIN { if (b == "" || t < b) b = t; printf "%.2f", b }')
    [ "$m" -gt "$peak" ] && peak=$m
  done
  bytes=$(wc -c < "$input")
  awk -v l="$label" -v t="$best" -v m="$peak" -v b="$bytes" \
    'BEGIN { printf "%-32s %7.2f s %7.1f MB %8.1f ns/byte\n", l, t, m / 1024, t * 1e9 / b }'
}
echo "$rows rows"
for awk in mawk gawk; do
  command -v "$awk" > /dev/null || continue
  # shellcheck disable=SC2016 # the program is awk's, not the shell's
  measure "$awk -F'\\t' (fixed widths)" "$work/sector.tab" "$awk" -F'\t' \
    '{ printf "%-18.18s %4s %-9s %1.1s %-15.15s %3s %-2.2s %1.1s\n", $4, $3, $5, $6, $7, $9, $10, $8 }'
done
for import in "$@"; do
  name=$(basename "$(dirname "$(realpath "$import")")")/$(basename "$import")
  measure "$name, tab" "$work/sector.tab" "$import"
  measure "$name, columns" "$work/sector.txt" "$import"
  measure "$name, older" "$work/sector.old" "$import"
  measure "$name, 10,000 runs" "$work/wide.txt" "$import"
done
