#!/usr/bin/env python3
"""Writes OUNIF1.PAR (original UNIFAC) and MODUNIF4B.PAR (modified UNIFAC, Dortmund) from the
public UNIFAC tables of the reference data set.

Run by hand:  python3 data/gen_unifac.py [folder of the public tables]
(default: ../shared/data beside the repository). The build never runs it.

Layout of both files (fixed columns that a comma-separated list reader reads the same way):
  line 1           number of interaction rows, columns 1-4
  interaction row  m (1-3), n (4-6), a(m,n) (7-20), b(m,n) (21-33), c(m,n) (34-44),
                   a(n,m) (45-56), b(n,m) (57-69), c(n,m) (70-83); every field but the last
                   ends with a comma in its last column
  next line        number of subgroup lines, columns 1-4
  subgroup line    number (3-5), name (7-17), R (19-25), Q (29-35), main group (36-38),
                   main-group name (40-47), full subgroup name (49-80), full main-group name (82-106)
Lines end in CR LF. Subgroup and main-group numbers are the public ones, kept where they fit the
readers' tables: subgroups 1..120, main groups 1..44 (original) and 1..63 (modified; 64 is the
readers' catch-all group).
"""

import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_SRC = os.path.normpath(os.path.join(HERE, "..", "..", "shared", "data"))

MAX_SUBGROUP = 120
LIMITS = {"original": 44, "dortmund": 63}
OUT_NAME = {"original": "OUNIF1.PAR", "dortmund": "MODUNIF4B.PAR"}
GROUP_COLUMN = {"original": "unifac_original_groups", "dortmund": "unifac_dortmund_groups"}


def fail(msg):
    sys.exit("gen_unifac: " + msg)


def num_text(text, width):
    """The table's own number text, checked to fit its field."""
    t = text.strip() or "0"
    float(t)
    if len(t) > width:
        fail("value %s does not fit %d columns" % (t, width))
    return t.rjust(width)


def fixed(value, width):
    """Fixed-point text of at most `width` characters that reads back as the same value."""
    v = float(value)
    for dec in (4, 5, 6, 3, 2):
        t = "%.*f" % (dec, v)
        if len(t) <= width and abs(float(t) - v) < 1e-12:
            return t.rjust(width)
    fail("value %s does not fit %d columns" % (value, width))


def read_subgroups(src, kind, max_main):
    rows = list(csv.DictReader(open(os.path.join(src, "unifac-%s-subgroups.csv" % kind), encoding="utf-8")))
    kept = []
    for r in rows:
        k, m = int(r["subgroup"]), int(r["main_group"])
        if 1 <= k <= MAX_SUBGROUP and 1 <= m <= max_main:
            kept.append((k, r["name"], float(r["R"]), float(r["Q"]), m, r["main_group_name"], r["R"], r["Q"]))
    kept.sort()
    return rows, kept


def read_interactions(src, kind, max_main):
    with open(os.path.join(src, "unifac-%s-interactions.csv" % kind), encoding="utf-8") as f:
        rdr = csv.reader(f)
        next(rdr)
        table = {}
        for r in rdr:
            m, n = int(r[0]), int(r[1])
            vals = (r[2:] + ["0", "0"])[:3]
            table[(m, n)] = vals
    rows = []
    for (m, n), v in sorted(table.items()):
        if m >= n or m > max_main or n > max_main:
            continue
        back = table.get((n, m))
        if back is None:
            fail("pair %d-%d has one direction only" % (m, n))
        rows.append((m, n, v, back))
    return rows


def used_subgroups(src, kind):
    used = set()
    with open(os.path.join(src, "substances.csv"), encoding="utf-8") as f:
        rdr = csv.reader(f)
        head = next(rdr)
        col = next(i for i, h in enumerate(head) if h.startswith(GROUP_COLUMN[kind]))
        for r in rdr:
            for item in r[col].split():
                used.add(int(item.split(":")[0]))
    return used


def write(src, kind, folder):
    max_main = LIMITS[kind]
    _, subs = read_subgroups(src, kind, max_main)
    inter = read_interactions(src, kind, max_main)
    have = {s[0] for s in subs}
    missing = used_subgroups(src, kind) - have
    if missing:
        fail("%s: subgroups of the substance table outside the shipped set: %s" % (kind, sorted(missing)))
    for k, _, _, _, m, _, _, _ in subs:
        if m == 64:
            fail("main group 64 is the readers' catch-all group")

    lines = ["%4d" % len(inter)]
    for m, n, v, back in inter:
        line = ("%2d," % m) + ("%2d," % n)
        line += num_text(v[0], 13) + "," + num_text(v[1], 12) + "," + num_text(v[2], 10) + ","
        line += num_text(back[0], 11) + "," + num_text(back[1], 12) + "," + num_text(back[2], 14)
        assert len(line) == 83, line
        lines.append(line)
    lines.append("%4d" % len(subs))
    for k, name, r, q, m, mname, _, _ in subs:
        line = "  %3d %-11.11s %s   %s%3d %-8.8s %-32.32s %-25.25s" % (
            k, name, fixed(r, 7), fixed(q, 7), m, mname, name, mname)
        assert line[17] == " " and line[25:28] == "   ", line
        lines.append(line.rstrip())
    path = os.path.join(folder, OUT_NAME[kind])
    with open(path, "w", encoding="ascii", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")
    print("%s: %d interaction rows, %d subgroups (main groups %s)" % (
        OUT_NAME[kind], len(inter), len(subs), sorted({s[4] for s in subs})))


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_SRC
    for kind in ("original", "dortmund"):
        write(src, kind, HERE)


if __name__ == "__main__":
    main()
