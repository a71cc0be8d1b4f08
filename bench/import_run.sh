#!/bin/sh
# quorin-import on 100,000 generated rows of the tab-separated layout
# (names of up to 30 characters, remarks of up to 45, every base and zone
# spelling), beside cat of the same file: the best of five runs.
# Usage: bench/import_run.sh [QUORIN_IMPORT]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
import=$(realpath "${1:-$top/build/quorin-import}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work/sector.tab" <<'PY'
import random, sys
rng = random.Random(7)
codes = ["Ag", "Ri", "In", "Ni", "Lo", "Hi", "De", "Po", "Wa", "Fl", "Ic",
         "Cp", "Cs", "Cx", "(Qel Varn)", "O:1910", "[Ashen]", "Ba", "Va"]
with open(sys.argv[1], "w") as out:
    out.write("Sector\tSS\tHex\tName\tUWP\tBases\tRemarks\tZone\tPBG\t"
              "Allegiance\tStars\n")
    for i in range(100000):
        hex_ = "%02d%02d" % (1 + i % 32, 1 + (i // 32) % 40)
        name = "".join(rng.choice("abcdefghij klmnop") for _ in
                       range(rng.randint(1, 30))).strip().title()
        uwp = rng.choice("ABCDEX") + "".join(rng.choice("0123456789A?")
                                             for _ in range(6)) + "-" + rng.choice("0123456789AB")
        bases = rng.choice(["", "N", "S", "NS", "NW", "D", "KW", "SW", "ND"])
        remarks = " ".join(rng.sample(codes, rng.randint(0, 9)))[:45]
        zone = rng.choice(["", "-", "A", "R", "U", "F"])
        pbg = "".join(rng.choice("0123456789?A") for _ in range(3))
        out.write("\t".join(["Qrn", "A", hex_, name, uwp, bases, remarks, zone,
                             pbg, "QnLg", "G2 V"]) + "\n")
PY
best() { # command... -> best wall time of five runs, in seconds
  b=""
  for _ in 1 2 3 4 5; do
    start=$(date +%s.%N)
    "$@" < "$work/sector.tab" > /dev/null 2>&1 || true
    end=$(date +%s.%N)
    b=$(awk -v s="$start" -v e="$end" -v b="$b" \
      'BEGIN { t = e - s; if (b == "" || t < b) b = t; printf "%.4f", b }')
  done
  echo "$b"
}
printf '%-24s %10s\n' command "time s"
printf '%-24s %10s\n' cat "$(best cat)"
printf '%-24s %10s\n' quorin-import "$(best "$import")"
