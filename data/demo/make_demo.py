#!/usr/bin/env python3
"""Writes the demo project's files for PUREFN: the ammonia synthesis N2 + 3 H2 = 2 NH3.

VESTDA00.Z06  project data bank (776-byte records): head record with the substance count, then
              the records of N2, H2 and NH3 copied from the shipped bank BEISPIEL.Z07 (950-byte
              records) in the project's order.
TO_DAL1.DAT   run file in the plain layout the front end writes: formation quantities, ideal gas,
              cp polynomials, 700 K, 101.325 kPa.

Usage: make_demo.py [shipped bank] [target folder]
"""

import os
import struct
import sys

Z06_LENGTH = 776
Z07_LENGTH = 950
Z07_TEXTS = [("FORMEL", 16), ("NAME_2", 107), ("NAME_E", 60), ("NAME_D", 107),
             ("CAS_NR", 12), ("MODUNIF_STRUKTUR", 41), ("UNIFAC_STRUKTUR", 41)]
Z06_TEXTS = [("FORMEL", 16), ("NAME_E", 50), ("NAME_D", 50), ("CAS_NR", 12),
             ("MODUNIF_STRUKTUR", 41), ("UNIFAC_STRUKTUR", 41)]

# Project components by CAS registry number, and the reaction.
COMPONENTS = ["7727-37-9", "1333-74-0", "7664-41-7"]   # N2, H2, NH3
REACTION = [-1.0, -3.0, 2.0]
T_RUN = 700.0      # K
P_RUN = 101.325    # kPa


def read_z07(path):
    data = open(path, "rb").read()
    if len(data) % Z07_LENGTH:
        sys.exit("make_demo.py: %s is not a bank of %d-byte records" % (path, Z07_LENGTH))
    records = {}
    for k in range(1, len(data) // Z07_LENGTH):
        raw = data[k * Z07_LENGTH:(k + 1) * Z07_LENGTH]
        texts, pos = {}, 0
        for name, width in Z07_TEXTS:
            texts[name] = raw[pos:pos + width]
            pos += width
        (number,) = struct.unpack_from("<h", raw, pos)
        values = raw[pos + 2:pos + 2 + 564]
        records[texts["CAS_NR"].decode("cp1252").strip()] = (texts, number, values)
    return records


def z06_record(texts, number, values):
    out = b""
    for name, width in Z06_TEXTS:
        out += texts[name][:width].ljust(width, b" ")
    out += struct.pack("<h", number) + values
    assert len(out) == Z06_LENGTH
    return out


def z06_head(count):
    out = b" " * 210 + struct.pack("<h", count) + b"\0" * 564
    assert len(out) == Z06_LENGTH
    return out


def e13(x):
    """Fortran E13.7: 0.1234567E+03, -.1234567E+03."""
    if x == 0.0:
        return "0.0000000E+00"
    mant, exp = ("%.6E" % abs(x)).split("E")
    digits = mant.replace(".", "")
    e = int(exp) + 1
    s = "0." + digits + "E%+03d" % e
    return ("-" + s[1:]) if x < 0 else s


def run_file():
    n = len(COMPONENTS)
    rec = ["0", "%3d" % n, "%3d" % 1]          # layout flag, count, formation quantities
    rec += ["%3d" % 1] * n                     # cp polynomial per component
    rec += ["%3d" % 0, e13(0.0), "%3d" % 1, "%3d" % 0]   # I_ULICH, T_CP, IVLE gas, IGAS ideal
    rec += [e13(0.0)] * n                      # vapour pressures (not used in the gas phase)
    rec += ["%3d" % 1] * n                     # vapour-pressure equations
    rec += ["%3d" % 1]                         # enthalpy of vaporisation method
    rec += [e13(0.0)] * n                      # liquid volumes
    rec += ["%3d" % 1] + [e13(v) for v in REACTION]
    rec += [e13(T_RUN), e13(P_RUN), ""]        # T, p, no function tables
    return "".join(r + "\r\n" for r in rec)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    bank = argv[1] if len(argv) > 1 else os.path.join(here, "..", "BEISPIEL.Z07")
    target = argv[2] if len(argv) > 2 else here
    records = read_z07(bank)
    out = z06_head(len(COMPONENTS))
    for cas in COMPONENTS:
        if cas not in records:
            sys.exit("make_demo.py: %s not in %s" % (cas, bank))
        out += z06_record(*records[cas])
    with open(os.path.join(target, "VESTDA00.Z06"), "wb") as f:
        f.write(out)
    with open(os.path.join(target, "TO_DAL1.DAT"), "w", newline="") as f:
        f.write(run_file())
    print("%s: VESTDA00.Z06 (%d substances), TO_DAL1.DAT" % (target, len(COMPONENTS)))


if __name__ == "__main__":
    main(sys.argv)
