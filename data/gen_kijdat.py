#!/usr/bin/env python3
"""Writes the front end's k(ij) files KIJ_RKS.DAT and KIJ_PR.DAT (run by hand).

Reads kij-srk.csv and kij-pr.csv of the project's reference data set (sources per row, see
README.md in this folder) and substances.csv for the registry numbers of the shipped bank's
substances (the list CHOSEN of gen_bank.py). Every pair whose two substances are in the bank is
written, in the order of the table, as two comma-separated lines (CR LF):

    "CAS 1","CAS 2","name 1","name 2"
    k(ij),"conditions of the fit; source"

Usage: python3 data/gen_kijdat.py [folder of the reference tables]
"""

import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from gen_bank import CHOSEN  # noqa: E402

FILES = [("kij-srk.csv", "KIJ_RKS.DAT"), ("kij-pr.csv", "KIJ_PR.DAT")]


def quoted(text):
    return '"' + text.replace('"', "'") + '"'


def number(text):
    value = float(text)
    out = text.strip()
    if "." not in out and "e" not in out.lower():
        out += ".0"
    if not (-1.0 < value < 1.0):
        raise SystemExit("gen_kijdat.py: implausible k(ij) %s" % text)
    return out


def main(argv):
    source = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "shared", "data")
    with open(os.path.join(source, "substances.csv"), newline="", encoding="utf-8") as f:
        cas = {r["key"]: r["CAS"].strip() for r in csv.DictReader(f)}
    bank = {cas[k] for k in CHOSEN}
    for table, target in FILES:
        lines = []
        with open(os.path.join(source, table), newline="", encoding="utf-8") as f:
            for row in csv.DictReader(f):
                a, b = row["CAS1"].strip(), row["CAS2"].strip()
                if a not in bank or b not in bank:
                    continue
                lines.append(",".join([quoted(a), quoted(b), quoted(row["name1"]), quoted(row["name2"])]))
                note = "; ".join(t for t in (row["conditions_of_fit"].strip(), row["source"].strip()) if t)
                lines.append(number(row["kij"]) + "," + quoted(note))
        with open(os.path.join(HERE, target), "w", newline="", encoding="cp1252") as out:
            out.write("".join(line + "\r\n" for line in lines))
        print("%s: %d pairs" % (target, len(lines) // 2))


if __name__ == "__main__":
    main(sys.argv)
