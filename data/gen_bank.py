#!/usr/bin/env python3
"""Writes the shipped substance data bank BEISPIEL.Z07 from the public tables.

Usage: python3 gen_bank.py [path/to/shared/data] [output.Z07]

Reads substances.csv and elements.csv (see README.md in this folder for the sources),
checks every substance before it is written and stops with a message on the first
deviation; nothing is written then. Standard library only.
"""

import csv
import datetime
import math
import os
import re
import struct
import sys

EMPTY = 1e-37            # stored for a value the tables do not have
R = 8.31451              # kJ/(kmol K)
T0 = 298.15
P_BANK = 101.325         # kPa, standard pressure of the bank
LN_P = math.log(P_BANK / 100.0)

# Substances taken into the bank, in bank order (keys of substances.csv).
CHOSEN = [
    "H2", "N2", "O2", "Ar", "CO", "CO2", "H2O", "NH3",
    "CH4", "C2H6", "C2H4", "C3H8", "C3H6",
    "nC4", "iC4", "1C4=", "c2C4=", "t2C4=", "iC4=",
    "nC5", "iC5", "nC6", "cC6", "Bz", "Tol",
    "MeOH", "EtOH", "1PrOH", "2PrOH", "Acetone", "AcOH", "EtOAc", "MeOAc", "MTBE", "HCHO",
    "NO", "NO2", "N2O4",
    "C", "CaCO3", "CaO",
]

# Gaseous reference species of the elements: atoms per molecule.
GAS_ELEMENTS = {"H": 2, "N": 2, "O": 2, "Cl": 2, "Ar": 1, "He": 1}

# Aggregate-state codes of the bank: 1 vapour, 3 liquid, 5 solid.
STATE_CODE = {"gas": 1, "liquid": 3, "solid": 5}

Z07_LENGTH = 950
TEXT_FIELDS_Z07 = [("FORMEL", 16), ("NAME_2", 107), ("NAME_E", 60), ("NAME_D", 107),
                   ("CAS_NR", 12), ("MODUNIF_STRUKTUR", 41), ("UNIFAC_STRUKTUR", 41)]

# Tolerances of the checks.
TOL_MOLAR_MASS = 0.01        # kg/kmol
TOL_P_AT_TB = 0.05           # relative
TOL_GIBBS = 600.0            # kJ/kmol
TOL_ELEMENT_SUM_S = 0.02     # kJ/(kmol K)
TOL_ELEMENT_SUM_EX = 2.0     # kJ/kmol


class BankError(Exception):
    pass


def column(row, prefix, table="substances.csv"):
    """Value of the column whose header starts with prefix ('' stays '')."""
    for key, value in row.items():
        if key.split(" (")[0].split(" [")[0] == prefix:
            return value.strip()
    raise BankError("column %s missing in %s" % (prefix, table))


def number(row, prefix):
    text = column(row, prefix)
    return float(text) if text else None


def parse_formula(formula):
    atoms = {}
    for sym, count in re.findall(r"([A-Z][a-z]?)(\d*)", formula):
        atoms[sym] = atoms.get(sym, 0) + (int(count) if count else 1)
    if "".join(s + (str(n) if n > 1 else "") for s, n in atoms.items()) != formula:
        raise BankError("formula %s not understood" % formula)
    return atoms


def read_elements(path):
    elements = {}
    with open(path, newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            elements[row["symbol"]] = {
                name: float(column(row, prefix, "elements.csv"))
                for name, prefix in (("M", "atomic_weight_conventional"),
                                     ("S", "S298_per_atom"),
                                     ("ex", "exergy_Szargut_per_atom"))
            }
    return elements


def gas_element_moles(atoms):
    """Moles of gaseous element species in the formation reaction."""
    return sum(n / GAS_ELEMENTS[s] for s, n in atoms.items() if s in GAS_ELEMENTS)


def group_string(pairs, key, kind):
    """Group string of 7 fields of 5 characters: code = 1000 * count + subgroup."""
    fields = []
    for item in pairs.split():
        sub, count = (int(x) for x in item.split(":"))
        if not (0 < sub < 1000 and 0 < count < 100):
            raise BankError("%s: %s group %s out of range" % (key, kind, item))
        fields.append("%5d" % (1000 * count + sub))
    if len(fields) > 7:
        raise BankError("%s: more than 7 %s groups" % (key, kind))
    return ",".join(fields)


def text_field(text, width, key):
    data = text.encode("cp1252")
    if len(data) > width:
        raise BankError("%s: text '%s' longer than %d characters" % (key, text, width))
    return data.ljust(width, b" ")


def val(x):
    return EMPTY if x is None else x


def rounded_limit(x):
    return EMPTY if x is None else float(round(x))


def build_record(row, number_in_bank, elements):
    key = column(row, "key")
    formula = column(row, "formula")
    atoms = parse_formula(formula)
    rec = [EMPTY] * 142      # rec[1] .. rec[141]

    # Molar mass against the formula.
    M = number(row, "M")
    M_formula = sum(elements[s]["M"] * n for s, n in atoms.items())
    if M is None or abs(M - M_formula) > TOL_MOLAR_MASS:
        raise BankError("%s: molar mass %s against %.4f from the formula" % (key, M, M_formula))
    rec[1] = M

    Tc, pc, rhoc, omega = (number(row, c) for c in ("Tc", "pc", "rho_c", "omega"))
    Tb, Tm = number(row, "Tb"), number(row, "Tm")
    rec[7], rec[8], rec[9], rec[10], rec[11] = val(Tc), val(pc), val(rhoc), val(omega), val(Tb)
    rec[92] = rec[94] = val(Tm)

    # UNIQUAC r, q and the Wilson volume (liquid volume at 298.15 K).
    rec[2] = val(number(row, "VL_298"))
    rec[3] = val(number(row, "uniquac_r"))
    rec[4] = val(number(row, "uniquac_q"))

    # Liquid density, kg/m3.
    eq = number(row, "rhoL_eq")
    if eq is not None:
        A, B, C, D = (number(row, "rhoL_" + c) for c in "ABCD")
        rec[13] = eq
        if eq == 105:
            rec[14:22] = [0.0, A * M, B, D, 0.0, 0.0, 0.0, C]
        elif eq == 100:
            rec[14:22] = [A * M, B * M, C * M, D * M, 0.0, 0.0, 0.0, EMPTY]
        else:
            raise BankError("%s: liquid-density equation %s unknown" % (key, eq))
        rec[22] = rounded_limit(number(row, "rhoL_Tmin"))
        rec[23] = rounded_limit(number(row, "rhoL_Tmax"))

    # Antoine set, log10(p/kPa) = A - B/(t + C), into the low-pressure place.
    a = number(row, "antoine_A")
    if a is not None:
        b, c = number(row, "antoine_B"), number(row, "antoine_C")
        rec[37], rec[38], rec[39] = a, b, c
        rec[40] = rounded_limit(number(row, "antoine_Tmin"))
        rec[41] = rounded_limit(number(row, "antoine_Tmax"))
        if Tb is not None:
            p = 10.0 ** (a - b / (Tb - 273.15 + c))
            if abs(p / P_BANK - 1.0) > TOL_P_AT_TB:
                raise BankError("%s: Antoine set gives %.3f kPa at Tb = %g K" % (key, p, Tb))

    # Ideal-gas heat capacity, kJ/(kmol K).
    if number(row, "cpigpoly_a") is not None:
        rec[62:67] = [number(row, "cpigpoly_" + c) / 1000.0 for c in "abcde"]
        rec[67] = rounded_limit(number(row, "cpigpoly_Tmin"))
        rec[68] = rounded_limit(number(row, "cpigpoly_Tmax"))
    if number(row, "cpig107_C0") is not None:
        c0, c1, c2, c3, c4 = (number(row, "cpig107_C%d" % k) for k in range(5))
        rec[70:75] = [c0 / 1000.0, c1 / 1000.0, c2, c3 / 1000.0, c4]
        rec[75] = rounded_limit(number(row, "cpig107_Tmin"))
        rec[76] = rounded_limit(number(row, "cpig107_Tmax"))
    if number(row, "cpL_C0") is not None:
        rec[78:83] = [number(row, "cpL_C%d" % k) / 1000.0 for k in range(5)]
        rec[83] = rounded_limit(number(row, "cpL_Tmin"))
        rec[84] = rounded_limit(number(row, "cpL_Tmax"))
    if number(row, "cps_C0") is not None:
        rec[111:116] = [number(row, "cps_C%d" % k) / 1000.0 for k in range(5)]
        rec[116] = rounded_limit(number(row, "cps_Tmin"))
        rec[117] = rounded_limit(number(row, "cps_Tmax"))

    # Solid density at room temperature: linear form about 298.15 K, no limits.
    rhoS = number(row, "rhoS_298")
    if rhoS is not None:
        rec[119:125] = [rhoS, 0.0, T0, 0.0, 0.0, 0.0]

    # Enthalpy of vaporisation (DIPPR 106) and the measured value at Tb.
    if number(row, "dHvap106_A") is not None:
        rec[97:106] = [number(row, "dHvap106_A"), 0.0, number(row, "dHvap106_B"),
                       number(row, "dHvap106_C"), number(row, "dHvap106_D"), 0.0,
                       number(row, "dHvap106_Tc"), number(row, "dHvap106_Tmin"),
                       number(row, "dHvap106_Tmax")]
    dh_tb = number(row, "dHvap_Tb")
    if dh_tb is not None and Tb is not None:
        rec[106], rec[107] = dh_tb, Tb

    # Formation data and element sums, moved to the bank's 101.325 kPa.
    n_g = gas_element_moles(atoms)
    sum_S_100 = sum(elements[s]["S"] * n for s, n in atoms.items())
    sum_ex = sum(elements[s]["ex"] * n for s, n in atoms.items()) * 1000.0
    csv_sum_S = number(row, "sum_element_S_298")
    csv_sum_ex = number(row, "sum_element_exergy_Szargut")
    if csv_sum_S is None or abs(csv_sum_S - sum_S_100) > TOL_ELEMENT_SUM_S:
        raise BankError("%s: element entropy sum %s against %.3f" % (key, csv_sum_S, sum_S_100))
    if csv_sum_ex is None or abs(csv_sum_ex - sum_ex) > TOL_ELEMENT_SUM_EX:
        raise BankError("%s: element exergy sum %s against %.1f" % (key, csv_sum_ex, sum_ex))
    sum_S = sum_S_100 - n_g * R * LN_P

    def checked(kind, Hf, Gf, S):
        if Hf is None or Gf is None or S is None:
            raise BankError("%s: %s formation data incomplete" % (key, kind))
        dev = Gf - (Hf - T0 * (S - sum_S))
        if abs(dev) > TOL_GIBBS:
            raise BankError("%s: %s Gibbs energy of formation off by %.1f kJ/kmol" % (key, kind, dev))
        return Hf, Gf, S

    def nonzero(x):
        # An exact zero (elements in their reference state) is stored as 1E-37, which the
        # exact comparisons with 0 count as a value.
        return EMPTY if x == 0.0 else x

    ig = None
    Hf_ig = number(row, "Hf_ig_298")
    if Hf_ig is not None:
        Gf_ig, S_ig = number(row, "Gf_ig_298"), number(row, "S_ig_298")
        if number(row, "p0_formation_ig") == 100.0:
            S_ig -= R * LN_P
            Gf_ig += T0 * R * LN_P * (1.0 - n_g)
        ig = checked("ideal-gas", Hf_ig, Gf_ig, S_ig)
        rec[86], rec[88], rec[90] = (nonzero(x) for x in ig)
    real_state = column(row, "real_state")
    if real_state:
        Gf_r = number(row, "Gf_real_298")
        if Gf_r is not None:
            Gf_r -= T0 * R * LN_P * n_g
        real = checked("real-state", number(row, "Hf_real_298"), Gf_r, number(row, "S_real_298"))
    else:
        real = ig
    if real is not None:
        rec[85], rec[87], rec[89] = (nonzero(x) for x in real)
    rec[132] = sum_S
    # Three exergy tables; only the Szargut one (table 2) is public. The others stay 0,
    # which marks a table as unusable.
    rec[133], rec[134], rec[135] = 0.0, sum_ex, 0.0

    state = column(row, "state_25C")
    if state not in STATE_CODE:
        raise BankError("%s: aggregate state '%s' unknown" % (key, state))
    rec[136] = STATE_CODE[state]

    for k in range(1, 142):
        if not math.isfinite(rec[k]):
            raise BankError("%s: REC %d not finite" % (key, k))
    for k in (22, 23, 34, 35, 40, 41, 46, 47, 59, 60, 67, 68, 75, 76, 83, 84, 116, 117, 123, 124):
        if abs(rec[k]) > 32767:
            raise BankError("%s: limit REC %d = %g outside the 16-bit range" % (key, k, rec[k]))

    texts = {
        "FORMEL": formula,
        "NAME_2": column(row, "name_en"),
        "NAME_E": column(row, "name_en"),
        "NAME_D": column(row, "name_de"),
        "CAS_NR": column(row, "CAS"),
        "MODUNIF_STRUKTUR": group_string(column(row, "unifac_dortmund_groups"), key, "Dortmund"),
        "UNIFAC_STRUKTUR": group_string(column(row, "unifac_original_groups"), key, "original"),
    }
    out = b"".join(text_field(texts[name], width, key) for name, width in TEXT_FIELDS_Z07)
    out += struct.pack("<h", number_in_bank)
    out += struct.pack("<141f", *rec[1:])
    assert len(out) == Z07_LENGTH
    return out


def header_record(count, date):
    out = text_field(date.strftime("%m-%d-%Y"), 16, "header")
    out += b" " * (Z07_LENGTH - 16 - 2 - 564)
    out += struct.pack("<h", count) + b"\0" * 564
    assert len(out) == Z07_LENGTH
    return out


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    source = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "shared", "data")
    target = argv[2] if len(argv) > 2 else os.path.join(here, "BEISPIEL.Z07")
    elements = read_elements(os.path.join(source, "elements.csv"))
    with open(os.path.join(source, "substances.csv"), newline="", encoding="utf-8") as f:
        rows = {r["key"]: r for r in csv.DictReader(f)}
    records = []
    for n, key in enumerate(CHOSEN, start=1):
        if key not in rows:
            raise BankError("substance %s not in substances.csv" % key)
        records.append(build_record(rows[key], n, elements))
    stamp = os.environ.get("SOURCE_DATE_EPOCH")
    date = (datetime.datetime.fromtimestamp(int(stamp), datetime.timezone.utc).date()
            if stamp else datetime.date.today())
    tmp = target + ".tmp"
    with open(tmp, "wb") as f:
        f.write(header_record(len(records), date))
        for r in records:
            f.write(r)
    os.replace(tmp, target)
    print("%s: %d substances" % (target, len(records)))


if __name__ == "__main__":
    try:
        main(sys.argv)
    except BankError as e:
        sys.exit("gen_bank.py: %s" % e)
