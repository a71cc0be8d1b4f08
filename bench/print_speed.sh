#!/bin/sh
# One generated sector with its metadata (600 systems of four
# allegiances, their borders and 40 routes of a few hexes each) made into an atlas with its
# pages of world data by two builds side by side, best of three each,
# taken in turn: a change to how the book prints against the build before
# it.  Usage: bench/print_speed.sh OLD_BUILD_DIR [NEW_BUILD_DIR]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
old=$(realpath "$1")
new=$(realpath "${2:-$top/build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 - <<'PY'
import random
random.seed(30)
codes = ["QnLg", "TsRp", "HlCo", "VrMa"]
hexes = random.sample([(c, r) for c in range(1, 33) for r in range(1, 41)], 600)
with open("s.tab", "w") as out:
    out.write("Hex\tName\tUWP\tBases\tRemarks\tZone\tPBG\tAllegiance\tStars"
              "\t{Ix}\t(Ex)\t[Cx]\tNobility\tW\n")
    for n, (c, r) in enumerate(sorted(hexes)):
        out.write(f"{c:02d}{r:02d}\tQuillmoor {n} Reach\t"
                  f"{random.choice('ABCDEX')}5{random.choice('3456789A')}"
                  f"{random.choice('3456789A')}210-8\t"
                  f"{random.choice(['', 'N', 'S', 'NS', 'C', 'M'])}\tNi Ag\t"
                  f"{random.choice(['', '', 'A', 'R'])}\t102\t"
                  f"{codes[(c - 1) // 8]}\tG2 V\t{{ +1 }}\t(A46+2)\t[7A5B]"
                  f"\tB\t7\n")
def ring(c0, c1):
    top = [f"{c:02d}01" for c in range(c0, c1 + 1)]
    side = [f"{c1:02d}{r:02d}" for r in range(2, 41)]
    bottom = [f"{c:02d}40" for c in range(c1 - 1, c0 - 1, -1)]
    back = [f"{c0:02d}{r:02d}" for r in range(39, 1, -1)]
    return " ".join(top + side + bottom + back)
with open("s.xml", "w") as out:
    out.write("<Sector><Name>Print Reach</Name><Borders>")
    for i, code in enumerate(codes):
        out.write(f"<Border Allegiance=\"{code}\">{ring(8 * i + 1, 8 * i + 8)}"
                  "</Border>")
    out.write("</Borders><Routes>")
    # jumps of up to four hexes, as published routes are
    for _ in range(40):
        a, b = random.choice(hexes)
        c, d = random.choice([h for h in hexes if h != (a, b) and
                              abs(h[0] - a) <= 4 and abs(h[1] - b) <= 4])
        out.write(f"<Route Start=\"{a:02d}{b:02d}\" End=\"{c:02d}{d:02d}\""
                  " Type=\"Trade\"/>")
    out.write("</Routes></Sector>\n")
PY
# shellcheck disable=SC1091
. "$top/bench/timing.sh"
best_old="" best_new=""
for _ in 1 2 3; do
  t=$(seconds "$old/quorin-atlas" -o old.pdf s.tab)
  best_old=$(awk -v t="$t" -v b="$best_old" 'BEGIN { print (b == "" || t < b) ? t : b }')
  t=$(seconds "$new/quorin-atlas" -o new.pdf s.tab)
  best_new=$(awk -v t="$t" -v b="$best_new" 'BEGIN { print (b == "" || t < b) ? t : b }')
done
pages=$(pdfinfo new.pdf 2>/dev/null | awk '/^Pages:/ { print $2 }')
printf 'the build before (%s)   %8s s\n' "$old" "$best_old"
printf 'this build (%s pages)    %8s s\n' "${pages:-?}" "$best_new"
awk -v n="$best_new" -v o="$best_old" 'BEGIN { printf "this / before            %8.2f\n", n / o }'
