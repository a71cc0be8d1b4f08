#!/usr/bin/env python3
"""Writes the sample subsector of invented systems in both line formats.

  make_sample.py 1 > data/sample.sec     format 1
  make_sample.py 2 > data/sample2.sec    format 2, after its directive
"""
import sys

# column, row, name, profile, base, remarks, pair, zone, gas giants
SYSTEMS = [
    (1, 1, "Vesselmoor", "A788899-C", "N", "Ri Ag", "Qn", " ", 1),
    (2, 1, "Hollin", "C560525-7", " ", "De Ni", "Qn", " ", 0),
    (3, 2, "Alder's Reach", "B430765-9", "S", "De Na", "Qn", "A", 1),
    (4, 1, "Quill", "E000310-6", " ", "As Lo", "Qn", " ", 1),
    (5, 3, "Tamsin Bright", "A9A6A87-E", "A", "Hi Cx", "Qn", " ", 1),
    (6, 2, "Orrery", "X420000-0", " ", "Ba", "Qn", "R", 0),
    (7, 4, "Kestrel Down", "B685610-A", "D", "Ni Ag", "Qn", " ", 1),
    (8, 1, "Mire", "D201232-8", "W", "Lo Ic", "Qn", " ", 0),
    (1, 4, "Ebbe's Wake", "C867743-8", " ", "Ag", "Qn", "A", 1),
    (2, 5, "Lanthorn", "A766977-D", "B", "Ca Hi", "Qn", " ", 1),
    (3, 6, "Grey Fathom", "B5A8454-9", " ", "Ni Wa", "Qn", " ", 0),
    (4, 4, "Pellucid", "C300300-9", "S", "Lo Va", "Qn", " ", 1),
    (5, 6, "Underbrae", "E857665-4", " ", "Ag Ni", "Qn", "R", 1),
    (6, 5, "Morrow", "A8B9935-F", "N", "Hi In", "Qn", " ", 0),
    (7, 7, "Coldhaven", "B400521-B", "W", "Ni Va", "Qn", " ", 1),
    (8, 5, "Fenwick", "C553688-7", " ", "Po Cp", "Qn", " ", 1),
    (1, 8, "Astrolabe Point", "A000679-B", "D", "As Na Cx", "Qn", " ", 0),
    (2, 8, "Thrum", "D679512-5", " ", "Ni", "Qn", " ", 1),
    (3, 9, "Little Verity", "B744A75-A", "A", "He Ag Hi", "Qn", "A", 1),
    (4, 9, "Sallow", "X510100-0", " ", "Lo Ba", "Qn", "R", 0),
    (5, 10, "Ninefold Harbour", "C6A7754-9", "B", "Wa Ag", "Qn", " ", 1),
    (6, 9, "Brack", "E7A3200-5", " ", "Lo Wa", "Qn", " ", 0),
    (7, 10, "Ossory", "A9799C7-E", "N", "Ca Hi In", "Qn", " ", 1),
    (8, 8, "Tallow Cross", "C620423-8", "S", "De Ni Po", "Qn", " ", 1),
    (1, 10, "Wren", "B563300-A", " ", "Lo", "Qn", " ", 0),
    (2, 3, "Cinder (Old)", "D300442-7", " ", "Va Ni", "Qn", " ", 1),
    (6, 7, "Halcyon", "B76A768-9", "W", "Wa Ri", "Qn", "A", 1),
    (8, 10, "Evenfall", "C895A88-8", " ", "", "Qn", " ", 0),
]


def format1(s):
    col, row, name, profile, base, remarks, pair, zone, gg = s
    flags = ("G" if gg else " ") + ("P" if gg and row % 2 else " ")
    return (f"{col:02d}{row:02d} {name:<18} {profile:<9} {base} {remarks:<15}"
            f" {pair:<2} {zone} {flags}")


def format2(s):
    col, row, name, profile, base, remarks, pair, zone, gg = s
    group = f"{row % 3}{col % 2}{gg * (1 + col % 3)}"
    return (f"{name:<18} {col:02d}{row:02d} {profile:<9} {base} {remarks:<15}"
            f" {group} {pair:<2} {zone}")


fmt = sys.argv[1] if len(sys.argv) > 1 else "1"
print("# The Quillon subsector: invented systems for trying the maps.")
if fmt == "2":
    print("#Version: 2")
    print("# name               hex  profile   b remarks         grp pa z")
    lines = [format2(s) for s in SYSTEMS]
else:
    print("# hex name               profile   b remarks         pa z GP")
    lines = [format1(s) for s in SYSTEMS]
for line in lines:
    print(line.rstrip())
