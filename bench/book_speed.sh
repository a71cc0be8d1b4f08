#!/bin/sh
# A book of 8 generated sectors (600 systems each, in the tab-separated
# layout, placed 4 by 2 by their metadata) beside the 8 atlases of those
# sectors one by one, side by side in one run: best of three, start to
# end, and the book's time over the sum of the single atlases'.
# Usage: bench/book_speed.sh [BUILD_DIR]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 - <<'EOF'
import random
random.seed(8)
names = ["Ostry Deep", "Harrowmere", "Lindqvist Gap", "Cormoor Rift",
         "Selvane Reach", "Brisk Expanse", "Tallow Drift", "Aubade Marches"]
for i, name in enumerate(names):
    hexes = random.sample([(c, r) for c in range(1, 33) for r in range(1, 41)],
                          600)
    with open(f"s{i}.tab", "w") as out:
        out.write("Sector\tSS\tHex\tName\tUWP\tBases\tRemarks\tZone\tPBG\t"
                  "Allegiance\tStars\n")
        for n, (c, r) in enumerate(sorted(hexes)):
            port = random.choice("ABCDEX")
            out.write(f"S{i}\tA\t{c:02d}{r:02d}\tWorld {i}-{n}\t{port}543210-8"
                      f"\t{random.choice(['', 'N', 'S', 'NS'])}\tNi\t"
                      f"{random.choice(['', '', 'A', 'R'])}\t102\tIm\tG2 V\n")
    with open(f"s{i}.xml", "w") as out:
        out.write(f"<Sector><X>{i % 4}</X><Y>{i // 4}</Y>"
                  f"<Name>{name}</Name></Sector>\n")
EOF
# shellcheck disable=SC1091
. "$top/bench/timing.sh"
sum=0
for i in 0 1 2 3 4 5 6 7; do
  t=$(best_of_three "$build/quorin-atlas" -o "single$i.pdf" "s$i.tab")
  sum=$(awk -v s="$sum" -v t="$t" 'BEGIN { printf "%.3f", s + t }')
done
book=$(best_of_three "$build/quorin-atlas" -o book.pdf s0.tab s1.tab s2.tab \
  s3.tab s4.tab s5.tab s6.tab s7.tab)
pages=$(pdfinfo book.pdf 2>/dev/null | awk '/^Pages:/ { print $2 }')
printf '8 single atlases, summed  %8s s\n' "$sum"
printf 'the book (%s pages)      %8s s\n' "${pages:-?}" "$book"
awk -v b="$book" -v s="$sum" 'BEGIN { printf "book / sum               %8.2f\n", b / s }'
