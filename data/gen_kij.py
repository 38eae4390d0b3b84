#!/usr/bin/env python3
"""Writes the interaction-parameter files of the equilibrium solver (run by hand).

Layout of every file (text, CR LF): line 1 a title of 10 characters, lines 2 and 3 free text,
line 4 the number of records in the first 5 characters, then 5 lines per record (registry number of
the first and of the second component, 12 characters each; a flag line; two lines of 13-character
numeric fields).

All seven files are shipped without records; data/README.md says why the public k(ij) tables
(kij-pr.csv, kij-srk.csv of the project's reference data set) do not fit them. A look-up in a file
without records reports "file unusable", and the run goes on with zero interaction parameters.
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))

FILES = [
    ("ww_param.bin", "WW_PARAM", "interaction parameters of the component pairs"),
    ("WW_PAR_0.DAT", "WW_PAR_0", "interaction parameters of the component pairs (default name)"),
    ("MRREK_3O.DAT", "MRREK_3O", "mixing-rule parameters, sub-code 9"),
    ("MRWIL_3O.DAT", "MRWIL_3O", "mixing-rule parameters, sub-code 7"),
    ("MRNPO_3O.DAT", "MRNPO_3O", "mixing-rule parameters, sub-code 3 with marker"),
    ("MRNRT_3O.DAT", "MRNRT_3O", "mixing-rule parameters, sub-code 3"),
    ("MRVDW_3O.DAT", "MRVDW_3O", "mixing-rule parameters, sub-code 2"),
]


def text(title, purpose, records):
    lines = [
        title.ljust(10)[:10],
        "* " + purpose,
        "* CAS 1 / CAS 2 / flag / p1.. (13 characters each) / ..p20; kind 1: 12 + 8, kind 21: 11 (+1) + 9",
        "%5d" % len(records),
    ]
    for rec in records:
        lines.extend(rec)
    return "".join(line + "\r\n" for line in lines)


def main():
    for name, title, purpose in FILES:
        with open(os.path.join(HERE, name), "w", newline="", encoding="ascii") as out:
            out.write(text(title, purpose, []))


if __name__ == "__main__":
    main()
