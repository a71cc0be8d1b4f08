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

# shellcheck disable=SC1091
. "$top/bench/timing.sh"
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

# A sector of 600 generated systems with metadata (16 subsector names, a
# border round a quarter of it, 40 routes), by quorin-atlas: its list
# alone (no sector data), with its data and pages of world data, and with
# its data but no such pages.  The processor's time (user and system, of
# quorin-atlas and its children), best of five: a machine whose speed
# varies from run to run varies less in it than in the time on the clock.
python3 - <<'PY'
import random
random.seed(600)
hexes = sorted(random.sample([(c, r) for c in range(1, 33) for r in range(1, 41)], 600))
# Names as long as published ones: most of a word or two, some longer
# than a list holds.
syllables = ["cor", "row", "bel", "wort", "tam", "sin", "ves", "moor", "hol",
             "lin", "quil", "ald", "er", "nine", "fold", "brisk", "tal", "low"]
def name():
    n = "".join(random.choice(syllables)
                for _ in range(random.choice([2, 2, 3]))).capitalize()
    if random.random() < 0.12:
        n += " " + random.choice(["Landing", "Harbour", "Reach", "Station"]) + \
             " " + random.choice(["Beyond", "Minor", "of the Far Shore"])
    return n
with open("data.tab", "w") as out:
    out.write("Hex\tName\tUWP\tBases\tRemarks\tZone\tPBG\tAllegiance\tStars\n")
    for n, (c, r) in enumerate(hexes):
        out.write(f"{c:02d}{r:02d}\t{name()}\tB543210-8\t"
                  f"{random.choice(['', 'N', 'S', 'M', 'KM'])}\tNi Po Lo (Vargr)\t"
                  f"{random.choice(['', 'A', 'R'])}\t102\tImDd\tG2 V M1 V\n")
ring = [(c, 1) for c in range(1, 17)] + [(16, r) for r in range(2, 21)] + \
       [(c, 20) for c in range(15, 0, -1)] + [(1, r) for r in range(19, 1, -1)]
routes = "".join(f'<Route Start="{a[0]:02d}{a[1]:02d}" End="{b[0]:02d}{b[1]:02d}"/>'
                 for a, b in zip(hexes[0:80:2], hexes[1:80:2]))
with open("data.xml", "w") as out:
    out.write("<Sector><Name>Generated</Name><Subsectors>" +
              "".join(f'<Subsector Index="{l}">Part {l}</Subsector>'
                      for l in "ABCDEFGHIJKLMNOP") +
              '</Subsectors><Borders><Border Allegiance="ImDd">' +
              " ".join(f"{c:02d}{r:02d}" for c, r in ring) +
              f"</Border></Borders><Routes>{routes}</Routes></Sector>\n")
PY
"$(dirname "$quorin")/quorin-import" data.tab > data.sec 2>/dev/null
cpu() { # command... -> processor seconds of one run, children included
  /usr/bin/time -f '%U %S' "$@" 2>&1 >/dev/null | tail -n 1 |
    awk '{ printf "%.2f", $1 + $2 }'
}
best_of_five() { # command... -> processor seconds of the fastest run
  best=""
  for _ in 1 2 3 4 5; do
    t=$(cpu "$@")
    best=$(awk -v t="$t" -v b="$best" 'BEGIN { print (b == "" || t < b) ? t : b }')
  done
  echo "$best"
}
cd new
plain=$(best_of_five "$atlas" -o plain.pdf ../data.sec)
full=$(best_of_five "$atlas" -o full.pdf ../data.tab)
nopages=$(best_of_five "$atlas" --no-data-pages -o nopages.pdf ../data.tab)
cd ..
printf '\n%-34s %10s %10s\n' "600 systems, quorin-atlas" "cpu s" "pages"
for run in plain:"the list alone" full:"with its data" \
    nopages:"with its data, no data pages"; do
  name=${run%%:*}
  eval "t=\$$name"
  printf '%-34s %10s %10s\n' "${run#*:}" "$t" \
    "$(pdfinfo "new/$name.pdf" | awk '/^Pages:/ { print $2 }')"
done
awk -v p="$plain" -v f="$full" -v n="$nopages" 'BEGIN {
  printf "%-34s %10.2f\n%-34s %10.2f\n", "with data / alone", f / p,
    "no data pages / alone", n / p }'
