#!/usr/bin/env python3
"""Prints what a reader can click in a PDF, from qpdf's JSON of it, one
line each, for the tests to compare:

    info KEY VALUE
    outline PAGE DEPTH TITLE
    link PAGE X0 Y0 X1 Y1 TARGET

Pages count from 1, and an outline's depth from 0; a link's rectangle is in points from the bottom left,
its corners in order.  Usage: pdf_marks.py FILE.pdf"""
import json
import subprocess
import sys


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    data = json.loads(
        subprocess.run(["qpdf", "--json", sys.argv[1]], check=True,
                       stdout=subprocess.PIPE).stdout)
    objects = data["qpdf"][1]
    page_of = {p["object"]: p["pageposfrom1"] for p in data["pages"]}

    def value(ref):
        return objects["obj:" + ref]["value"] if isinstance(ref, str) \
            and ref.endswith(" R") else ref

    def text(v):
        # qpdf writes a PDF string as "u:" and its text.
        return v[2:] if isinstance(v, str) and v.startswith("u:") else v

    trailer = objects["trailer"]["value"]
    info = value(trailer.get("/Info", {}))
    for key in sorted(info):
        print("info", key[1:], text(value(info[key])))

    def outlines(items, depth):
        for o in items:
            print("outline", o["destpageposfrom1"], depth, o["title"])
            outlines(o["kids"], depth + 1)

    outlines(data["outlines"], 0)
    for page in data["pages"]:
        annots = value(objects["obj:" + page["object"]]["value"].get(
            "/Annots", []))
        for ref in annots:
            a = value(ref)
            if a.get("/Subtype") != "/Link" or "/Dest" not in a:
                continue
            x0, y0, x1, y1 = a["/Rect"]
            dest = value(a["/Dest"])
            print("link", page["pageposfrom1"], f"{min(x0, x1):.1f}",
                  f"{min(y0, y1):.1f}", f"{max(x0, x1):.1f}",
                  f"{max(y0, y1):.1f}", page_of[dest[0]])


main()
