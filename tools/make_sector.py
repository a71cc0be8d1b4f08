#!/usr/bin/env python3
"""Writes a generated sector of invented systems in format 1.

  make_sector.py [COUNT [SEED [FORMAT [COLUMNS ROWS]]]] > data/sector.sec

With the default count of 1,280 every hex of a 32 x 40 sector holds one
system; a larger count fills hexes over and over, and a smaller one picks
hexes at random.  COLUMNS and ROWS (at most 99) give another area than
32 x 40.  The same seed always gives the same file.
"""
import random
import sys

if any(arg in ("-h", "--help") for arg in sys.argv[1:]):
    print(__doc__.strip())
    sys.exit(0)
try:
    [int(arg) for arg in sys.argv[1:6]]
except ValueError:
    sys.exit("usage: make_sector.py [COUNT [SEED [FORMAT [COLUMNS ROWS]]]]")

count = int(sys.argv[1]) if len(sys.argv) > 1 else 1280
rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
fmt = sys.argv[3] if len(sys.argv) > 3 else "1"
columns = int(sys.argv[4]) if len(sys.argv) > 4 else 32
rows = int(sys.argv[5]) if len(sys.argv) > 5 else 40

ONSETS = ["", "b", "br", "c", "ch", "d", "dr", "f", "g", "gr", "h", "k",
          "l", "m", "n", "p", "qu", "r", "s", "sh", "st", "t", "th", "tr",
          "v", "w", "z"]
VOWELS = ["a", "e", "i", "o", "u", "ae", "ai", "ea", "ie", "ou", "y"]
CODAS = ["", "", "n", "r", "s", "th", "l", "m", "x", "nd", "rk", "ss"]
SECOND = ["", "", "", "", " Prime", " Reach", " Deep", " Station",
          " Hollow", " Gate", " Beta", " Minor"]


def word():
    w = "".join(rng.choice(ONSETS) + rng.choice(VOWELS) + rng.choice(CODAS)
                for _ in range(rng.choice([1, 2, 2, 3])))
    return w.capitalize()


def system(column, row):
    name = (word() + rng.choice(SECOND))[:18]
    port = rng.choice("AABBCCCDDEX")
    size = rng.choice("0123456789A")
    atmosphere = rng.choice("0123456789ABC") if size != "0" else "0"
    hydro = rng.choice("0123456789A")
    pop = rng.choice("0123456789A")
    profile = f"{port}{size}{atmosphere}{hydro}{pop}{rng.choice('0123456')}" \
              f"{rng.choice('0123456789')}-{rng.choice('0123456789ABC')}"
    base = rng.choice("      NNSSDWAB")
    remarks = []
    if pop in "9A" and rng.random() < 0.7:
        remarks.append("Hi")
    if rng.random() < 0.03:
        remarks.append(rng.choice(["Ca", "Cx"]))
    if size == "0":
        remarks.append("As")
    zone = rng.choice(" " * 18 + "AR")
    gas = rng.random() < 0.6
    if fmt == "2":
        group = f"{rng.randint(0, 9)}{rng.randint(0, 3)}{rng.randint(1, 4) if gas else 0}"
        return (f"{name:<18} {column:02d}{row:02d} {profile} {base} "
                f"{' '.join(remarks):<15} {group} Qn {zone}")
    return (f"{column:02d}{row:02d} {name:<18} {profile} {base} "
            f"{' '.join(remarks):<15} Qn {zone} {'G' if gas else ' '} ")


hexes = [(c, r) for c in range(1, columns + 1) for r in range(1, rows + 1)]
if count < len(hexes):
    hexes = sorted(rng.sample(hexes, count))
print(f"# A generated sector of invented systems, {columns} x {rows} hexes.")
if fmt == "2":
    print("#Version: 2")
for i in range(count):
    column, row = hexes[i % len(hexes)]
    print(system(column, row).rstrip())
