#!/usr/bin/env python3
"""Writes the large master bank STOFFBANK.Z07 and its sources table from public tables.

Usage: python3 gen_stoffbank.py [path/to/bank-sources] [output folder]

Reads the ChemSep 8.3 pure-component file, the Active Thermochemical Tables, NIST-JANAF, the
IUPAC critical-property series and the NASA Glenn polynomials (see README.md in this folder),
checks every substance and writes STOFFBANK.Z07 and stoffbank_quellen.csv (one row per
substance and quantity: value, unit, source, transformation). A failed check stops the
generator with a message and nothing is written. Standard library only.
"""

import csv
import datetime
import math
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET

import stoffbank_published as pub
import stoffbank_witnesses as witnesses
from stoffbank_published import f32

EMPTY = 1e-37            # stored for a value no public table has
R = 8.31451              # kJ/(kmol K), the programs' gas constant
R_NASA = 8.314462618     # J/(mol K), the constant the NASA coefficients are scaled with
T0 = 298.15
P_BANK = 101.325         # kPa, standard pressure of the bank; NASA and JANAF give 100 kPa
LN_P = math.log(P_BANK / 100.0)
LN10 = math.log(10.0)

BANK_NAME = "STOFFBANK.Z07"
BANK_DATE = datetime.date(2026, 12, 17)   # the header's date: the state of the data, so that a
                                          # run on another day writes the same bytes
TABLE_NAME = "stoffbank_quellen.csv"

Z07_LENGTH = 950
TEXT_FIELDS_Z07 = [("FORMEL", 16), ("NAME_2", 107), ("NAME_E", 60), ("NAME_D", 107),
                   ("CAS_NR", 12), ("MODUNIF_STRUKTUR", 41), ("UNIFAC_STRUKTUR", 41)]

# Tolerances of the checks.
TOL_MOLAR_MASS = 0.05        # kg/kmol, formula against the source's molar mass
TOL_CP_NASA = 0.01           # relative, bank cp against NASA at 300, 600, 1000 K
TOL_CP_FIT = 0.01            # relative, largest deviation of the NASA fit 298.15..1500 K
TOL_CP_SINH = 0.02           # relative, largest deviation of the sinh/cosh fit 298.15..3000 K
T_SINH_HI = 3000.0           # K, upper end of the sinh/cosh fits (flame temperatures)
C2_SINH_MAX = 1e5            # K, the console programs take C2 / 298.15 up to 680 only
TOL_MATCH_H = 8000.0         # kJ/kmol, a NASA species is the same substance as a ChemSep one
TOL_MATCH_S = 6.0            # kJ/(kmol K), likewise
TOL_GIBBS = 2000.0           # kJ/kmol, derived G against the table's own G (noted, not stopped)
TOL_UNIQUAC_R = 0.005        # relative, UNIFAC groups against ChemSep's UNIQUAC r
TOL_RHO_FIT = 0.01           # relative, refitted liquid density against its source equation
TOL_CP_LIQUID = 0.01         # relative, liquid cp fit against ChemSep's equation 16
# A liquid cp refitted to the record's vapour pressure: at 298.15 K within this of the CRC
# Handbook's liquid cp (the source cps themselves lie up to a few per cent from it), and within
# TOL_CP_LIQUID_KEPT of the source's cp below 298.15 K, where no vapour pressure is fitted.
TOL_CP_CRC = 0.05
TOL_CP_LIQUID_KEPT = 0.03
# How far above 298.15 K the refit may leave the source's cp, in the order tried (least first).
CP_REFIT_FREEDOM = (0.05, 0.1, 0.2, 0.3, 0.5)
TOL_HVAP_SLOPE = 0.10       # relative, heat of vaporisation against the slope of ln f_sat at
                             # 298.15 K: a liquid is derived only where the two agree
TOL_CP_SOLID = 0.02          # relative, fitted solid cp against NASA over the fitted range
TOL_G_LAMBDA = 0.06          # G/RT of a solid whose cp has a lambda peak (see below)
T_MAX_SOLID_FIT = 2000.0     # K, upper end of the solid cp fits
T_BELOW_CRIT = 0.14          # K, a refitted density ends this far below Tc (the source's 106
                             # form falls to 0 at Tc itself)

# NASA solids whose cp has the lambda peak of a magnetic transition (Curie or Neel temperature,
# K, as in the NASA Glenn and JANAF tables): no smooth five-term form follows the peak within
# TOL_CP_SOLID, so their fit is held to TOL_G_LAMBDA in G(T)/RT over the range instead.
LAMBDA_SOLIDS = {"Fe(a)": 1042.0, "Fe2O3(s)": 956.0, "Fe3O4(s)": 848.0}

# Conventional atomic weights (CIAAW 2021, abridged values), kg/kmol.
ATOMIC_WEIGHT = {"H": 1.008, "He": 4.0026, "C": 12.011, "N": 14.007, "O": 15.999, "F": 18.998,
                 "Ne": 20.18, "Na": 22.99, "Mg": 24.305, "S": 32.06, "Cl": 35.45, "Ar": 39.95,
                 "Ca": 40.078, "Fe": 55.845, "Kr": 83.798, "Xe": 131.29, "Br": 79.904,
                 "I": 126.9}

# Reference species of the elements in the NASA Glenn set: name, file, atoms per species.
ELEMENT_REFERENCE = {
    "H": ("H2", "gas", 2), "N": ("N2", "gas", 2), "O": ("O2", "gas", 2), "F": ("F2", "gas", 2),
    "Cl": ("CL2", "gas", 2), "He": ("He", "gas", 1), "Ne": ("Ne", "gas", 1),
    "Ar": ("Ar", "gas", 1), "Kr": ("Kr", "gas", 1), "Xe": ("Xe", "gas", 1),
    "C": ("C(gr)", "condensed", 1), "S": ("S(cr1)", "condensed", 1),
    "Ca": ("Ca(a)", "condensed", 1), "Mg": ("Mg(cr)", "condensed", 1),
    "Fe": ("Fe(a)", "condensed", 1), "Na": ("Na(cr)", "condensed", 1),
    "Br": ("Br2(L)", "condensed", 2), "I": ("I2(cr)", "condensed", 2),
}

# Szargut's standard chemical exergies per atom (kJ/mol), as in elements.csv of BEISPIEL.Z07.
EXERGY_SZARGUT = {"H": 118.045, "He": 30.37, "C": 410.26, "N": 0.36, "O": 1.97, "S": 609.6,
                  "Cl": 61.65, "Ar": 11.69, "Ca": 712.4}

# Gases not in ChemSep, from the NASA Glenn set: NASA name, CAS, English, German name.
NASA_ONLY_GASES = [
    ("HF", "7664-39-3", "Hydrogen fluoride", "Fluorwasserstoff"),
    ("H2O2", "7722-84-1", "Hydrogen peroxide", "Wasserstoffperoxid"),
    ("N2O5", "10102-03-1", "Dinitrogen pentoxide", "Distickstoffpentoxid"),
    ("H", "12385-13-6", "Hydrogen atom", "Wasserstoffatom"),
    ("O", "17778-80-2", "Oxygen atom", "Sauerstoffatom"),
    ("N", "17778-88-0", "Nitrogen atom", "Stickstoffatom"),
    ("OH", "3352-57-6", "Hydroxyl radical", "Hydroxylradikal"),
    ("HO2", "3170-83-0", "Hydroperoxyl radical", "Hydroperoxylradikal"),
    ("CL", "22537-15-1", "Chlorine atom", "Chloratom"),
    ("F", "14762-94-8", "Fluorine atom", "Fluoratom"),
    ("SO", "13827-32-2", "Sulfur monoxide", "Schwefelmonoxid"),
    ("S2", "23550-45-0", "Disulfur", "Dischwefel"),
    ("CH3", "2229-07-4", "Methyl radical", "Methylradikal"),
    ("HCO", "2597-44-6", "Formyl radical", "Formylradikal"),
    ("COF2", "353-50-4", "Carbonyl fluoride", "Carbonylfluorid"),
    ("HOCL", "7790-92-3", "Hypochlorous acid", "Hypochlorige Säure"),
]

# Solids of common equilibria from the NASA Glenn condensed set (phase stable at 298.15 K):
# NASA name, CAS, English, German name.
NASA_SOLIDS = [
    ("C(gr)", "7782-42-5", "Graphite", "Graphit"),
    ("S(cr1)", "7704-34-9", "Sulfur (rhombic)", "Schwefel (rhombisch)"),
    ("CaO(s)", "1305-78-8", "Calcium oxide", "Calciumoxid"),
    ("CaCO3(caL)", "471-34-1", "Calcium carbonate (calcite)", "Calciumcarbonat (Calcit)"),
    ("Ca(a)", "7440-70-2", "Calcium", "Calcium"),
    ("MgO(s)", "1309-48-4", "Magnesium oxide", "Magnesiumoxid"),
    ("MgCO3(s)", "546-93-0", "Magnesium carbonate", "Magnesiumcarbonat"),
    ("Mg(cr)", "7439-95-4", "Magnesium", "Magnesium"),
    ("FeO(s)", "1345-25-1", "Iron(II) oxide", "Eisen(II)-oxid"),
    ("Fe2O3(s)", "1309-37-1", "Iron(III) oxide", "Eisen(III)-oxid"),
    ("Fe3O4(s)", "1317-61-9", "Iron(II,III) oxide", "Eisen(II,III)-oxid"),
    ("Fe(a)", "7439-89-6", "Iron", "Eisen"),
    ("Na2O(c)", "1313-59-3", "Sodium oxide", "Natriumoxid"),
    ("Na2CO3(I)", "497-19-8", "Sodium carbonate", "Natriumcarbonat"),
    ("Na(cr)", "7440-23-5", "Sodium", "Natrium"),
]

# German names of frequent substances (GESTIS substance database, IFA); the others keep the
# English name of their source in NAME_D as well.
GERMAN = {
    "1333-74-0": "Wasserstoff", "7727-37-9": "Stickstoff", "7782-44-7": "Sauerstoff",
    "7440-37-1": "Argon", "7440-59-7": "Helium", "7440-01-9": "Neon", "630-08-0": "Kohlenmonoxid",
    "124-38-9": "Kohlendioxid", "7732-18-5": "Wasser", "7664-41-7": "Ammoniak",
    "74-82-8": "Methan", "74-84-0": "Ethan", "74-85-1": "Ethen", "74-98-6": "Propan",
    "115-07-1": "Propen", "106-97-8": "n-Butan", "75-28-5": "Isobutan", "106-98-9": "1-Buten",
    "590-18-1": "cis-2-Buten", "624-64-6": "trans-2-Buten", "115-11-7": "Isobuten",
    "109-66-0": "n-Pentan", "78-78-4": "Isopentan", "110-54-3": "n-Hexan", "142-82-5": "n-Heptan",
    "111-65-9": "n-Octan", "110-82-7": "Cyclohexan", "71-43-2": "Benzol", "108-88-3": "Toluol",
    "100-41-4": "Ethylbenzol", "95-47-6": "o-Xylol", "108-38-3": "m-Xylol", "106-42-3": "p-Xylol",
    "100-42-5": "Styrol", "91-20-3": "Naphthalin", "74-86-2": "Ethin", "106-99-0": "1,3-Butadien",
    "67-56-1": "Methanol", "64-17-5": "Ethanol", "71-23-8": "1-Propanol", "67-63-0": "2-Propanol",
    "71-36-3": "1-Butanol", "67-64-1": "Aceton", "78-93-3": "Butanon", "50-00-0": "Formaldehyd",
    "75-07-0": "Acetaldehyd", "64-18-6": "Ameisensäure", "64-19-7": "Essigsäure",
    "79-09-4": "Propionsäure", "141-78-6": "Ethylacetat", "79-20-9": "Methylacetat",
    "1634-04-4": "Methyl-tert-butylether", "115-10-6": "Dimethylether", "60-29-7": "Diethylether",
    "107-21-1": "Ethylenglykol", "56-81-5": "Glycerin", "75-21-8": "Ethylenoxid",
    "108-95-2": "Phenol", "10102-43-9": "Stickstoffmonoxid", "10102-44-0": "Stickstoffdioxid",
    "10024-97-2": "Distickstoffmonoxid", "10544-72-6": "Distickstofftetroxid",
    "7446-09-5": "Schwefeldioxid", "7446-11-9": "Schwefeltrioxid", "7783-06-4": "Schwefelwasserstoff",
    "463-58-1": "Carbonylsulfid", "75-15-0": "Schwefelkohlenstoff", "7647-01-0": "Chlorwasserstoff",
    "7782-50-5": "Chlor", "7782-41-4": "Fluor", "74-90-8": "Cyanwasserstoff",
    "10028-15-6": "Ozon", "75-44-5": "Phosgen", "74-87-3": "Chlormethan", "75-09-2": "Dichlormethan",
    "67-66-3": "Chloroform", "56-23-5": "Tetrachlormethan", "75-01-4": "Vinylchlorid",
    "107-06-2": "1,2-Dichlorethan", "75-00-3": "Chlorethan", "79-01-6": "Trichlorethen",
    "127-18-4": "Tetrachlorethen", "108-90-7": "Chlorbenzol", "74-89-5": "Methylamin",
    "124-40-3": "Dimethylamin", "75-50-3": "Trimethylamin", "75-05-8": "Acetonitril",
    "107-13-1": "Acrylnitril", "62-53-3": "Anilin", "110-86-1": "Pyridin", "109-99-9": "Tetrahydrofuran",
    "123-91-1": "1,4-Dioxan", "7439-90-9": "Krypton", "7440-63-3": "Xenon",
}

# NASA species that do not say which isomer they are.
NASA_UNNAMED_ISOMER = {"C7H8O,cresol"}

STATE_CODE = {"gas": 1, "liquid": 3, "solid": 5}


class BankError(Exception):
    pass


# ---------------------------------------------------------------------------------------
# Formulas

def parse_formula(text):
    """Element counts of a formula with nested parentheses and counts, e.g. (CH3)3COH."""
    pos = 0

    def group():
        nonlocal pos
        atoms = {}
        while pos < len(text):
            ch = text[pos]
            if ch in "([":
                pos += 1
                inner = group()
                if pos >= len(text) or text[pos] not in ")]":
                    raise ValueError(text)
                pos += 1
                n = count()
                for s, k in inner.items():
                    atoms[s] = atoms.get(s, 0) + k * n
            elif ch in ")]":
                return atoms
            elif ch.isupper():
                m = re.match(r"[A-Z][a-z]?", text[pos:])
                pos += len(m.group(0))
                n = count()
                atoms[m.group(0)] = atoms.get(m.group(0), 0) + n
            elif ch == "-":
                pos += 1
            else:
                raise ValueError(text)
        return atoms

    def count():
        nonlocal pos
        m = re.match(r"\d+", text[pos:])
        if not m:
            return 1
        pos += len(m.group(0))
        return int(m.group(0))

    atoms = group()
    if pos != len(text):
        raise ValueError(text)
    return atoms


SMILES_VALENCE = {"B": (3,), "C": (4,), "N": (3, 5), "O": (2,), "P": (3, 5), "S": (2, 4, 6),
                  "F": (1,), "Cl": (1,), "Br": (1,), "I": (1,)}


def smiles_atoms(smiles):
    """Element counts of a SMILES string, implicit hydrogens included (organic subset)."""
    atoms = {}
    tokens = re.findall(r"\[[^\]]+\]|Br|Cl|[BCNOPSFI]|[bcnops]|[=#:$]|[()]|%\d\d|\d|[/\\.\-+]", smiles)
    if "".join(tokens) != smiles:
        raise ValueError(smiles)
    bonds = []                 # per atom: (element, aromatic, bond order sum, explicit H or None)
    stack, prev, order, rings = [], None, 1, {}
    for t in tokens:
        if t in "=#$:":
            order = {"=": 2, "#": 3, "$": 4, ":": 1.5}[t]
        elif t == "(":
            stack.append(prev)
        elif t == ")":
            prev = stack.pop()
        elif t in "/\\-" or t == ".":
            if t == ".":
                prev = None
        elif t[0] == "%" or t.isdigit():
            key = t
            if key in rings:
                other, o2 = rings.pop(key)
                o = max(order, o2)
                bonds[other][2] += o
                bonds[prev][2] += o
            else:
                rings[key] = (prev, order)
            order = 1
        else:
            if t.startswith("["):
                m = re.match(r"\[(\d*)([A-Z][a-z]?|[bcnops])(@*)(H\d*)?([+-]\d*)?\]", t)
                if not m:
                    raise ValueError(smiles)
                el, h = m.group(2), m.group(4)
                hcount = 0 if h is None else (int(h[1:]) if len(h) > 1 else 1)
                charge = m.group(5)
                if charge:
                    raise ValueError(smiles)
            else:
                el, hcount = t, None
            aromatic = el.islower()
            el = el.capitalize()
            bonds.append([el, aromatic, 0.0, hcount])
            idx = len(bonds) - 1
            if prev is not None:
                o = 1.5 if order == 1 and aromatic and bonds[prev][1] else order
                bonds[prev][2] += o
                bonds[idx][2] += o
            prev, order = idx, 1
    if rings:
        raise ValueError(smiles)
    for el, aromatic, used, hcount in bonds:
        atoms[el] = atoms.get(el, 0) + 1
        if hcount is None:
            if el not in SMILES_VALENCE:
                raise ValueError(smiles)
            used = math.floor(used) if aromatic and el != "C" else used
            used = math.ceil(used) if aromatic else used
            val = next((v for v in SMILES_VALENCE[el] if v >= used), None)
            if val is None:
                raise ValueError(smiles)
            hcount = int(round(val - used))
        if hcount:
            atoms["H"] = atoms.get("H", 0) + hcount
    return atoms


def hill(atoms):
    def part(s):
        n = atoms[s]
        return s + (str(n) if n > 1 else "")
    keys = sorted(atoms)
    if "C" in atoms:
        order = ["C"] + (["H"] if "H" in atoms else []) + [k for k in keys if k not in ("C", "H")]
    else:
        order = keys
    return "".join(part(s) for s in order)


def molar_mass(atoms):
    return sum(ATOMIC_WEIGHT[s] * n for s, n in atoms.items())


# ---------------------------------------------------------------------------------------
# Source files

def read_tsv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return {r["CAS"]: r for r in csv.DictReader(f, delimiter="\t")}


def read_nasa(path):
    """NASA Glenn species of Cantera's YAML form: name -> composition, ranges, coefficients."""
    species, cur, key = {}, None, None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        m = re.match(r"^- name: (.+)$", line)
        if m:
            cur = {"name": m.group(1).strip(), "data": []}
            species[cur["name"]] = cur
            key = None
        elif cur is not None:
            s = line.strip()
            if s.startswith("composition:"):
                body = s[s.index("{") + 1:s.index("}")]
                cur["composition"] = {k.strip(): float(v) for k, v in
                                      (p.split(":") for p in body.split(","))}
            elif s.startswith("temperature-ranges:"):
                cur["ranges"] = [float(x) for x in s[s.index("[") + 1:s.index("]")].split(",")]
            elif s.startswith("data:"):
                key = "data"
            elif key == "data" and s.startswith("- ["):
                text = s[3:]
                while "]" not in text:
                    i += 1
                    text += " " + lines[i].strip()
                cur["data"].append([float(x) for x in text[:text.index("]")].split(",")])
            elif s.startswith("note:"):
                key = None
        i += 1
    for sp in species.values():
        # Nine-coefficient sets whose T^-2 and T^-1 terms are 0 are seven-coefficient sets.
        if any(len(a) == 9 for a in sp["data"]):
            if all(len(a) == 9 and a[0] == 0.0 and a[1] == 0.0 for a in sp["data"]):
                sp["data"] = [a[2:] for a in sp["data"]]
            else:
                sp["data"] = []
    return {k: v for k, v in species.items() if "ranges" in v and v["data"]}


def nasa_coeffs(sp, T):
    r = sp["ranges"]
    for k in range(len(sp["data"])):
        if T <= r[k + 1] or k == len(sp["data"]) - 1:
            return sp["data"][k]


def nasa_cp(sp, T):        # kJ/(kmol K)
    a = nasa_coeffs(sp, T)
    return R_NASA * (a[0] + T * (a[1] + T * (a[2] + T * (a[3] + T * a[4]))))


def nasa_h(sp, T):         # kJ/kmol
    a = nasa_coeffs(sp, T)
    return R_NASA * T * (a[0] + T * (a[1] / 2 + T * (a[2] / 3 + T * (a[3] / 4 + T * a[4] / 5)))
                         + a[5] / T)


def nasa_s(sp, T):         # kJ/(kmol K) at 100 kPa
    a = nasa_coeffs(sp, T)
    return R_NASA * (a[0] * math.log(T) + T * (a[1] + T * (a[2] / 2 + T * (a[3] / 3 + T * a[4] / 4)))
                     + a[6])


def read_chemsep(path):
    root = ET.parse(path).getroot()
    out = []
    for c in root:
        d = {}
        for ch in c:
            if len(ch):
                d[ch.tag] = {g.tag: g.get("value") for g in ch if g.tag != "group"}
                d[ch.tag]["groups"] = [(int(g.get("id")), int(g.get("value")))
                                       for g in ch if g.tag == "group"]
            else:
                d[ch.tag] = ch.get("value")
        out.append(d)
    return out


def fnum(d, key):
    v = d.get(key)
    if v is None or isinstance(v, dict) or v.strip() == "":
        return None
    return float(v)


# ---------------------------------------------------------------------------------------
# Transformations

def fit_cp_polynomial(sp, tlo, thi):
    """4th-degree polynomial of the NASA cp over tlo..thi (kJ/(kmol K)), least squares of the
    relative deviation."""
    ts = [tlo + (thi - tlo) * k / 400.0 for k in range(401)]
    ys = [nasa_cp(sp, T) for T in ts]
    rows = [[(T / 1000.0) ** j for j in range(5)] for T in ts]
    c = least_squares(rows, ys, [1.0 / (y * y) for y in ys])
    coef = [c[j] / 1000.0 ** j for j in range(5)]
    dev = max(abs(poly(coef, T) / nasa_cp(sp, T) - 1.0) for T in ts)
    return coef, dev


def poly(c, T):
    return c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * c[4])))


def least_squares(rows, ys, weights):
    """Coefficients x minimising sum w (row . x - y)^2 (normal equations, partial pivoting)."""
    n = len(rows[0])
    A = [[0.0] * n for _ in range(n)]
    b = [0.0] * n
    for row, y, w in zip(rows, ys, weights):
        for i in range(n):
            b[i] += w * row[i] * y
            for j in range(n):
                A[i][j] += w * row[i] * row[j]
    for col in range(n):
        piv = max(range(col, n), key=lambda r: abs(A[r][col]))
        A[col], A[piv] = A[piv], A[col]
        b[col], b[piv] = b[piv], b[col]
        for r in range(col + 1, n):
            f = A[r][col] / A[col][col]
            for j in range(col, n):
                A[r][j] -= f * A[col][j]
            b[r] -= f * b[col]
    x = [0.0] * n
    for i in range(n - 1, -1, -1):
        x[i] = (b[i] - sum(A[i][j] * x[j] for j in range(i + 1, n))) / A[i][i]
    return x


def sinh_terms(C2, C4, T):
    """(x / sinh x)^2 and (y / cosh y)^2 with x = C2 / T, y = C4 / T (0 where they underflow)."""
    x, y = C2 / T, C4 / T
    s = (x / math.sinh(x)) ** 2 if 0.0 < x < 700.0 else (1.0 if x == 0.0 else 0.0)
    c = (y / math.cosh(y)) ** 2 if abs(y) < 700.0 else 0.0
    return s, c


def cp_sinh(c, T):
    """DIPPR 107: C0 + C1 (x / sinh x)^2 + C3 (y / cosh y)^2, x = C2 / T, y = C4 / T."""
    s, ch = sinh_terms(c[2], c[4], T)
    return c[0] + c[1] * s + c[3] * ch


def fit_cp_sinh(sp, tlo, thi):
    """DIPPR 107 set of the NASA cp over tlo..thi (kJ/(kmol K)), least squares of the relative
    deviation: C0, C1, C3 linear for given C2, C4; ln C2 and ln C4 from a grid, then a pattern
    search with halved steps. Where the largest deviation exceeds TOL_CP_SINH, the weights are
    raised where the deviation is largest and the search repeated (nearly minimax). A constant
    cp (monatomic gases) gives C0 alone. Returns the coefficients and the largest deviation of
    the single-precision coefficients."""
    ts = [tlo + (thi - tlo) * k / 200.0 for k in range(201)]
    ys = [nasa_cp(sp, T) for T in ts]
    check = [tlo + (thi - tlo) * k / 400.0 for k in range(401)]

    def deviation(coef):
        c32 = [f32(v) for v in coef]
        return max(abs(cp_sinh(c32, T) / nasa_cp(sp, T) - 1.0) for T in check)

    if max(ys) - min(ys) < 1e-5 * max(ys):
        coef = [sum(ys) / len(ys), 0.0, EMPTY, 0.0, EMPTY]
        return coef, deviation(coef)
    w = [1.0 / (y * y) for y in ys]

    def linear(lc2, lc4):
        C2, C4 = min(math.exp(lc2), C2_SINH_MAX), math.exp(lc4)
        rows = [(1.0,) + sinh_terms(C2, C4, T) for T in ts]
        try:
            x = least_squares(rows, ys, w)
        except ZeroDivisionError:          # a term that vanishes over the whole range
            return math.inf, None
        miss = sum(wi * (x[0] + x[1] * r[1] + x[2] * r[2] - y) ** 2 for wi, r, y in zip(w, rows, ys))
        return miss, [x[0], x[1], C2, x[2], C4]

    grid = [math.log(50.0) + 0.35 * k for k in range(19)]       # 50 K .. 27000 K
    _, a, b = min((linear(ga, gb)[0], ga, gb) for ga in grid for gb in grid)
    for _ in range(20):
        miss, step = linear(a, b)[0], 0.2
        while step > 1e-4:
            for da, db in ((step, 0), (-step, 0), (0, step), (0, -step)):
                m = linear(a + da, b + db)[0]
                if m < miss:
                    miss, a, b = m, a + da, b + db
                    break
            else:
                step /= 2.0
        coef = linear(a, b)[1]
        dev = deviation(coef)
        if dev <= TOL_CP_SINH:
            break
        err = [abs((coef[0] + coef[1] * s + coef[3] * c) / y - 1.0)
               for (s, c), y in ((sinh_terms(coef[2], coef[4], T), y) for T, y in zip(ts, ys))]
        top = max(err)
        w = [wi * (1.0 + e / top) for wi, e in zip(w, err)]
    return coef, dev


def cp_solid_form(c, T):
    """Solid cp as the programs evaluate a set: C4 T^4 for a small C4, else C4 / T^2."""
    if abs(c[4]) < CP_C4_LIMIT:
        return poly(c, T)
    return c[0] + T * (c[1] + T * (c[2] + T * c[3])) + c[4] / (T * T)


CP_C4_LIMIT = 1000.0        # |C4| from which the console programs read C4 / T^2 (the front end: 10)


def fit_solid_cp(sp):
    """cp of a NASA solid over its range (from 298.15 K, up to 2000 K) as C0 + C1 T + C2 T^2 +
    C3 T^3 with C4 T^4 or C4 / T^2, whichever misses NASA less; least squares of the relative
    deviation. Returns coefficients, range, largest deviation and the form's name."""
    tlo = max(T0, sp["ranges"][0])       # the bank's functions start at 298.15 K
    thi = min(T_MAX_SOLID_FIT, sp["ranges"][-1])
    ts = [tlo + (thi - tlo) * k / 400.0 for k in range(401)]
    ys = [nasa_cp(sp, T) for T in ts]
    best = None
    for name, basis, scale in (("C4 T^4", lambda x: [1.0, x, x * x, x ** 3, x ** 4], 4),
                               ("C4 / T^2", lambda x: [1.0, x, x * x, x ** 3, x ** -2], -2)):
        x = least_squares([basis(T / 1000.0) for T in ts], ys, [1.0 / (y * y) for y in ys])
        coef = [x[j] / 1000.0 ** j for j in range(4)] + [x[4] / 1000.0 ** scale]
        if name == "C4 / T^2" and abs(coef[4]) < CP_C4_LIMIT:
            continue                       # would be read as the T^4 form
        if name == "C4 T^4" and abs(coef[4]) >= CP_C4_LIMIT:
            continue
        c32 = [f32(v) for v in coef]
        dev = max(abs(cp_solid_form(c32, T) / y - 1.0) for T, y in zip(ts, ys))
        if best is None or dev < best[3]:
            best = (coef, tlo, thi, dev, name)
    return best


def solid_g_miss(sp, coef, tlo, thi):
    """Largest |G/RT| difference between the fit and NASA over tlo..thi, both taken from the
    same H and S at tlo (Simpson's rule)."""
    def integral(f, a, b, n=400):
        h = (b - a) / n
        return (f(a) + f(b) + sum((4 if k % 2 else 2) * f(a + k * h) for k in range(1, n))) * h / 3
    worst = 0.0
    for k in range(1, 41):
        T = tlo + (thi - tlo) * k / 40.0
        d = lambda t: cp_solid_form(coef, t) - nasa_cp(sp, t)
        dg = integral(d, tlo, T) - T * integral(lambda t: d(t) / t, tlo, T)
        worst = max(worst, abs(dg / (R * T)))
    return worst


def dippr106(c, tc, T):
    A, B, C, D, E = c
    tr = T / tc
    return A * (1.0 - tr) ** (B + tr * (C + tr * (D + tr * E)))


def fit_density_106(c, M, tc, tlo, thi):
    """A DIPPR 106 liquid density (kmol/m3) as the bank's form rho = A + B T + C T^2 + D T^3 +
    E / (F + T) + G (1 - T/H)^(1/3) in kg/m3 with H = Tc and the pole -F a few kelvin above Tc;
    least squares of the relative deviation, weights raised where the deviation is largest
    (nearly minimax), F from a grid. Returns the coefficients A..G and the largest deviation of
    the single-precision coefficients."""
    ts = [tlo + (thi - tlo) * k / 800.0 for k in range(801)]
    ys = [M * dippr106(c, tc, T) for T in ts]
    best = None
    for step in range(4, 61):
        F = -f32(tc + 0.5 * step)
        rows = [[1.0, T / 1e3, (T / 1e3) ** 2, (T / 1e3) ** 3, 1e3 / (F + T),
                 (1.0 - T / tc) ** (1.0 / 3.0)] for T in ts]
        w = [1.0 / (y * y) for y in ys]
        for _ in range(30):
            x = least_squares(rows, ys, w)
            err = [abs(sum(a * b for a, b in zip(x, r)) / y - 1.0) for r, y in zip(rows, ys)]
            top = max(err)
            w = [wi * (1.0 + e / top) for wi, e in zip(w, err)]
        coef = [x[0], x[1] / 1e3, x[2] / 1e6, x[3] / 1e9, x[4] * 1e3, F, x[5]]
        c32 = [f32(v) for v in coef]
        dev = max(abs(density_form(c32, tc, T) / y - 1.0) for T, y in zip(ts, ys))
        if best is None or dev < best[1]:
            best = (coef, dev)
    return best


def density_form(c, H, T):
    A, B, C, D, E, F, G = c
    return A + T * (B + T * (C + T * D)) + E / (F + T) + G * (1.0 - T / H) ** (1.0 / 3.0)


def rounded_limit(x):
    return EMPTY if x is None else float(round(x))


class Sources:
    """Rows of the sources table."""

    def __init__(self):
        self.rows = []

    def add(self, cas, name, quantity, value, unit, source, transformation, note=""):
        if isinstance(value, float):
            value = "%.8g" % value
        elif isinstance(value, (list, tuple)):
            value = " ".join("%.8g" % v for v in value)
        self.rows.append([cas, name, quantity, value, unit, source, transformation, note])

    def replace(self, cas, quantity, value, source, transformation, note):
        """The row of the substance's quantity, written anew."""
        row = next(r for r in self.rows if r[0] == cas and r[2] == quantity)
        self.rows.remove(row)
        self.add(cas, row[1], quantity, value, row[4], source, transformation, note)


SRC_CHEMSEP = "ChemSep 8.3 (Kooijman, Taylor 2021)"
SRC_CHEMSEP_GS = "ChemSep 8.3 G and S (the H they imply)"
SRC_ATCT = "ATcT 1.112 (Ruscic et al.)"
SRC_JANAF = "NIST-JANAF 4th ed. (Chase 1998)"
SRC_NASA = "NASA Glenn, McBride, Gordon, Reno, NASA TM-4513 (1993)"
SRC_IUPAC = "IUPAC critical-property series (J. Chem. Eng. Data 1995-2015)"


# ---------------------------------------------------------------------------------------
# One substance

class Substance:
    def __init__(self, cas, name_en, name_de, atoms, state):
        self.cas, self.name_en, self.name_de = cas, name_en, name_de
        self.atoms, self.state = atoms, state
        self.formula = hill(atoms)
        self.rec = [EMPTY] * 142
        self.modunif = ""
        self.unifac = ""
        self.outvoted = set()       # tables whose gas H lost to the value taken
        self.unsettled = ""
        # The element's reference species is this liquid (bromine): formation values 0.
        self.atoms_reference = any(
            ref.endswith("(L)") and atoms == {el: k} for el, (ref, _, k) in ELEMENT_REFERENCE.items())


def element_sums(atoms, refs):
    """Sum of the elements' entropies at 101.325 kPa and moles of gaseous elements."""
    s, ng = 0.0, 0.0
    for el, n in atoms.items():
        name, kind, k = ELEMENT_REFERENCE[el]
        sp = refs[el]
        s_ref = nasa_s(sp, T0) - (R * LN_P if kind == "gas" else 0.0)
        s += n * s_ref / k
        if kind == "gas":
            ng += n / k
    return s, ng


def exergy_sum(atoms):
    if all(el in EXERGY_SZARGUT for el in atoms):
        return sum(EXERGY_SZARGUT[el] * n for el, n in atoms.items()) * 1000.0
    return 0.0


def nonzero(x):
    # An exact 0 (elements in their reference state) is stored as 1E-37, which the exact
    # comparisons with 0 count as a value.
    return EMPTY if x == 0.0 else x


def set_formation(sub, src, t, nasa_sp, chemsep):
    """Ideal-gas formation data: H from ATcT, else JANAF, else ChemSep, S from NASA, else JANAF,
    else ChemSep (101.325 kPa), each checked against the published values; G = H - T0 (S - sum
    of element entropies). Returns the gas's standing: 'confirmed' (H and G each within
    TOL_FORMATION of a published value), 'doubt' (G rests on an entropy of a source whose H, G
    and S disagree, or misses the published G, and nothing published replaces it: the liquid may
    still confirm it) or 'unchecked'."""
    sum_s, ng = element_sums(sub.atoms, t.refs)
    sub.ng, sub.sum_s = ng, sum_s
    hf, h_source, h_how, h_note = formation_enthalpy(sub, t, nasa_sp, chemsep)
    hf, h_source, h_note, h_standing = checked_enthalpy(sub, t, hf, h_source, h_note)
    src.add(sub.cas, sub.name_en, "Hf_ig_298", hf, "kJ/kmol", h_source, h_how, h_note)
    s, s_source, s_how = formation_entropy(sub, t, nasa_sp, chemsep)
    s, s_source, s_how, s_note, standing = checked_entropy(sub, t, chemsep, hf, s, s_source, s_how, sum_s)
    src.add(sub.cas, sub.name_en, "S_ig_298", s, "kJ/(kmol K)", s_source, s_how, s_note)
    sub.gas_standing = standing if h_standing == "confirmed" else h_standing
    gf = hf - T0 * (s - sum_s)
    src.add(sub.cas, sub.name_en, "Gf_ig_298", gf, "kJ/kmol", "derived",
            "Hf - 298.15 (S - sum of element entropies %.4f at 101.325 kPa, NASA reference "
            "species)" % sum_s, gibbs_note(sub, t.published, chemsep, hf, gf, sum_s))
    sub.rec[86], sub.rec[88], sub.rec[90] = nonzero(hf), nonzero(gf), s
    sub.rec[132] = sum_s
    sub.rec[133], sub.rec[134], sub.rec[135] = 0.0, exergy_sum(sub.atoms), 0.0
    if h_standing == "unsettled":
        return "unsettled"
    if standing == "confirmed" and h_standing != "confirmed":
        standing = "unchecked"
    return standing


def formation_enthalpy(sub, t, nasa_sp, chemsep):
    """The ideal gas's Hf as its sources give it: (value, source, transformation, note)."""
    h_nasa = nasa_h(nasa_sp, T0) if nasa_sp else None
    a, j = t.atct.get(sub.cas), t.janaf.get(sub.cas)
    if a and a["Hfg"].strip():
        hf, unc = float(a["Hfg"]), float(a["uncertainty"])
        note = "ATcT has the species"
        if h_nasa is not None:
            d = hf - h_nasa
            if abs(d) > max(unc, 1000.0):
                note += ("; ATcT taken: NASA's %.0f kJ/kmol differs by %.0f kJ/kmol, more than "
                         "ATcT's uncertainty %.0f; ATcT is the newer thermochemical network"
                         % (h_nasa, d, unc))
            else:
                note += "; agrees with NASA (%.0f kJ/kmol) within %.0f" % (h_nasa, max(unc, 1000.0))
        return hf, SRC_ATCT, "J/mol = kJ/kmol", note
    if j and j["Hfg"].strip():
        return float(j["Hfg"]), SRC_JANAF, "J/mol = kJ/kmol", "not in ATcT; JANAF has the species"
    if chemsep is not None and fnum(chemsep, "HeatOfFormation") is not None:
        return (fnum(chemsep, "HeatOfFormation") / 1000.0, SRC_CHEMSEP, "J/kmol / 1000",
                "neither ATcT nor JANAF has the species")
    if nasa_sp is not None:
        return h_nasa, SRC_NASA, "H/RT of the polynomial at 298.15 K", "only NASA has the species"
    raise BankError("%s: no formation enthalpy" % sub.name_en)


def witness_of(source):
    """The witness a candidate value belongs to: a table's liquid carried to the gas is that
    table's."""
    return source.split(" liquid ")[0]


def spread_note(what, value, who, supporters, spread, candidates, scale=1.0, unit="kJ/kmol"):
    parts = ", ".join("%s %.1f" % (s, v * scale) for s, v in candidates)
    return ("%s witnesses spread %.1f..%.1f %s (%s); taken %.1f of %s, supported within %.0f kJ/kmol by %d "
            "witness(es): %s" % (what, spread[0] * scale, spread[1] * scale, unit, parts, value * scale, who,
                                 witnesses.TOL, len(supporters), "; ".join(supporters)))


def checked_enthalpy(sub, t, hf, source, note):
    """Hf against its witnesses: every published gas H (ATcT, JANAF, CRC, WebBook), each table's
    liquid H carried to the gas with the record's heat of vaporisation, and the group-balanced
    reactions of stoffbank_witnesses. Where the record's value lies within TOL_FORMATION of the
    nearest published value and of every reaction, it stays; else the value most witnesses
    support within TOL_FORMATION is taken (a published value only where a second, independent
    witness agrees), and where no two witnesses agree the formation data are left out. Returns
    (H, source, note, standing): 'confirmed', 'unchecked' (no witness at hand) or 'unsettled'."""
    published = t.published
    values = published.all_enthalpies(sub.cas, "g") + liquid_carried_to_gas(sub, published)
    reactions = witnesses.reaction_values(sub.cas, "H", t.witness_refs)
    near = pub.nearest(hf, values)
    if near is None and not reactions:
        return hf, source, note + "; no published gas Hf at hand (ATcT, JANAF, CRC, WebBook)", "unchecked"
    if (near is None or near[0] <= pub.TOL_FORMATION) and \
            all(abs(v - hf) <= witnesses.TOL for _, v, _ in reactions):
        if near is not None:
            note += "; %.0f kJ/kmol from the nearest published value (%s)" % (near[0], near[1])
        for name, v, members in reactions:
            note += "; %s gives %.0f (%s)" % (name, v, members)
        return hf, source, note, "confirmed"
    candidates = [(source, hf)] + [(witness_of(s), v) for s, v in values] + \
                 [(name, v) for name, v, _ in reactions] + implied_by_source(sub, t, values)
    value, who, supporters, spread, support = witnesses.choose(candidates)
    text = spread_note("gas Hf", value, who, supporters, spread, candidates)
    if support < 2 and source != SRC_CHEMSEP:
        return hf, source, note + "; a lone contrary witness does not replace a published value: " + text, \
            "confirmed"
    if support < 2:
        sub.unsettled = "gas Hf: no two witnesses agree within %.0f kJ/kmol; %s" % (witnesses.TOL, text)
        return hf, source, note + "; " + sub.unsettled, "unsettled"
    sub.outvoted = {w for w, v in candidates if w not in supporters}
    if who == source and value == hf:
        return hf, source, note + "; the source's value is kept: " + text, "confirmed"
    taken_source = who if who in (pub.SRC_ATCT, pub.SRC_JANAF, pub.SRC_CRC, pub.SRC_WEBBOOK) else "derived"
    if taken_source != who:
        note += "; the source's %.0f kJ/kmol is replaced: %s" % (hf, text)
    else:
        note += "; the source's %.0f kJ/kmol is replaced by the value of %s: %s" % (hf, who, text)
    return value, taken_source, note, "confirmed"


def implied_by_source(sub, t, published):
    """The H that ChemSep's own G and S imply, G + T0 (S - sum of element entropies), as a witness
    of its own where it lies more than TOL from ChemSep's H (nearer, it restates that H): a
    source whose G and S agree with each other and with a published H supports that H. Not where
    a table's gas H and its liquid carried to the gas lie more than TOL apart (published: the
    candidates of checked_enthalpy): G and S derived from that table's gas H would echo one side."""
    c = t.witness_refs.chemsep.get(sub.cas)
    if not c or None in (c["H"], c["G"], c["S"], c["sum_s"]):
        return []
    by_table = {}
    for source, v in published:
        by_table.setdefault(witness_of(source), []).append(v)
    if any(max(v) - min(v) > witnesses.TOL for v in by_table.values()):
        return []
    implied = c["G"] + T0 * (c["S"] - c["sum_s"])
    if abs(implied - c["H"]) <= witnesses.TOL:
        return []
    return [(SRC_CHEMSEP_GS, implied)]


def record_vaporisation(sub):
    """The record's heat of vaporisation less the saturated vapour's residual enthalpy at 298.15 K
    (kJ/kmol), where it meets the slope of the record's vapour pressure within TOL_HVAP_SLOPE;
    else None (no route to the liquid, or the heat of vaporisation itself in doubt)."""
    rec = sub.rec
    if sub.state == "solid" or sub.cas in DIMERISATION or sub.cas in NO_LIQUID_ROUTE or \
            sub.cas in TAKE_PUBLISHED_LIQUID:
        return None
    p, _ = pub.vapour_pressure_of_record(rec, T0)
    dh = hvap_of_record(rec, T0)
    tc, pc = f32(rec[7]), f32(rec[8])
    if p is None or dh is None or not (tc > T0 and pc > 1e-30):
        return None
    b, db = pub.virial_b(tc, pc, f32(rec[10]), T0)
    vaporisation = dh - p * (b - T0 * db)
    if abs(vaporisation / pub.fugacity_slope(rec) - 1.0) > TOL_HVAP_SLOPE:
        return None
    return vaporisation


def liquid_carried_to_gas(sub, published):
    """The gas H each published liquid H gives with the record's heat of vaporisation less the
    saturated vapour's residual enthalpy at 298.15 K (kJ/kmol): a table whose gas value was
    misprinted or rests on other measurements than its liquid is judged by its liquid too."""
    vaporisation = record_vaporisation(sub)
    if vaporisation is None:
        return []
    return [(source + " liquid H + the record's heat of vaporisation", h + vaporisation)
            for source, h in published.enthalpies(sub.cas, "l")]


def formation_entropy(sub, t, nasa_sp, chemsep):
    """The ideal gas's S at 101.325 kPa as its sources give it: (value, source, transformation)."""
    j = t.janaf.get(sub.cas)
    if nasa_sp is not None:
        return (nasa_s(nasa_sp, T0) - R * LN_P, SRC_NASA,
                "S/R of the polynomial at 298.15 K times R; 100 kPa -> 101.325 kPa: - R ln(1.01325)")
    if j and j["S0g"].strip():
        return float(j["S0g"]) - R * LN_P, SRC_JANAF, "100 kPa -> 101.325 kPa: - R ln(1.01325)"
    if chemsep is not None and fnum(chemsep, "AbsEntropy") is not None:
        return (fnum(chemsep, "AbsEntropy") / 1000.0, SRC_CHEMSEP,
                "J/(kmol K) / 1000; ChemSep's entropies are at 101.325 kPa")
    raise BankError("%s: no entropy" % sub.name_en)


def chemsep_disagreement(chemsep, hf, sum_s):
    """How far ChemSep's own G lies from its own H and S, or from the H taken and its S,
    whichever is nearer (kJ/kmol), or None: where ChemSep's H was the wrong one and a published H
    is taken, its G and S may still agree."""
    if chemsep is None:
        return None
    h, g, s = (fnum(chemsep, k) for k in ("HeatOfFormation", "GibbsEnergyOfFormation", "AbsEntropy"))
    if g is None or s is None:
        return None
    misses = [g / 1000.0 - (x - T0 * (s / 1000.0 - sum_s)) for x in (hf, None if h is None else h / 1000.0)
              if x is not None]
    return min(misses, key=abs)


def liquid_carried_entropy(sub, published):
    """The gas S each published liquid S gives with the record's vaporisation at 298.15 K:
    S(l) + (dH_vap - H_res + R T ln(f_sat/p0)) / T, where the heat of vaporisation meets the slope
    of the record's vapour pressure."""
    vaporisation = record_vaporisation(sub)
    if vaporisation is None:
        return []
    ds = (vaporisation + R * T0 * pub.ln_fugacity(sub.rec, T0)) / T0
    return [(source + " liquid S + the record's vaporisation", s + ds)
            for source, s in published.all_entropies(sub.cas, "l")]


def names(reactions):
    return {name for name, _, _ in reactions}


def checked_entropy(sub, t, chemsep, hf, s, source, how, sum_s):
    """S against its witnesses (each compared in T0 S, so that TOL_FORMATION holds in G): every
    published gas S, the S of each table's tabulated G with its own H (else the H taken), each
    table's liquid S carried to the gas with the record's vaporisation, the group-balanced
    reactions, and the S the source's own G gives with the H taken (the source's witness). The
    value most witnesses support is taken (another than the source's only where two agree).
    Returns (S, source, transformation, note, standing): 'confirmed' where a second witness
    supports the value taken, 'doubt' where witnesses disagree and none has a second, or where
    no witness is at hand and the source's own H, G and S disagree, else 'unchecked'."""
    published = t.published
    values = [(src_, v) for src_, v in published.all_entropies(sub.cas, "g")]
    hs = dict(published.all_enthalpies(sub.cas, "g"))
    for src_, g in published.gibbs(sub.cas, "g", sub.ng):
        values.append((src_, (hs.get(src_, hf) - g) / T0 + sum_s))
    values += liquid_carried_entropy(sub, published)
    reactions = witnesses.reaction_values(sub.cas, "S", t.witness_refs)
    candidates = [(source, s)]
    if source == SRC_CHEMSEP and chemsep is not None and fnum(chemsep, "GibbsEnergyOfFormation") is not None:
        candidates.append((source, (hf - fnum(chemsep, "GibbsEnergyOfFormation") / 1000.0) / T0 + sum_s))
    candidates += [(witness_of(src_), v) for src_, v in values] + [(name, v) for name, v, _ in reactions]
    others = [(w, v) for w, v in candidates if w != source]
    if not others:
        miss = chemsep_disagreement(chemsep, hf, sum_s) if source == SRC_CHEMSEP else None
        if miss is not None and abs(miss) > pub.TOL_FORMATION:
            return s, source, how, ("no published S or Gf at hand; ChemSep's own G differs by %.0f "
                                    "kJ/kmol from its own H and S and from the H taken with its S" % miss), "doubt"
        return s, source, how, "no published S or Gf at hand", "unchecked"
    published_near = min([(abs(v - s) * T0, w) for w, v in others if w not in names(reactions)] or [None])
    if (published_near is None or published_near[0] <= witnesses.TOL) and \
            all(abs(v - s) * T0 <= witnesses.TOL for _, v, _ in reactions):
        note = ("G %.0f kJ/kmol from the nearest published witness (%s)" % published_near
                if published_near else "no published S or Gf at hand")
        for name, v, members in reactions:
            note += "; %s gives %.2f (%s)" % (name, v, members)
        return s, source, how, note, "confirmed"
    value, who, supporters, spread, support = witnesses.choose(candidates, T0)
    text = spread_note("gas S", value, who, supporters, spread, candidates, 1.0, "kJ/(kmol K)")
    if support < 2 and source != SRC_CHEMSEP:
        return s, source, how, "a lone contrary witness does not replace a published value: " + text, "confirmed"
    if support < 2:
        return s, source, how, "no two witnesses of S agree within %.0f kJ/kmol in G: %s" % (
            witnesses.TOL, text), "doubt"
    if who == source and abs(value - s) < 1e-9:
        return s, source, how, "the source's value is kept: " + text, "confirmed"
    if who == source:
        return value, source, "(Hf - Gf) / 298.15 + sum of element entropies, the source's own G with the H " \
            "taken", "the source's S is replaced by the one its own G gives: " + text, "confirmed"
    if who in (pub.SRC_JANAF, pub.SRC_CRC, pub.SRC_WEBBOOK):
        return value, who, "J/(mol K) - R ln(1.01325)", "the source's S is replaced: " + text, "confirmed"
    return value, "derived", who, "the source's S is replaced: " + text, "confirmed"


def gibbs_note(sub, published, chemsep, hf, gf, sum_s):
    g_src = None
    j = published.janaf.get(sub.cas)
    if j and j["Gfg"].strip():
        g_src = float(j["Gfg"]) + T0 * R * LN_P * (1.0 - sub.ng)
    elif chemsep is not None and fnum(chemsep, "GibbsEnergyOfFormation") is not None:
        g_src = fnum(chemsep, "GibbsEnergyOfFormation") / 1000.0
    if g_src is None:
        return ""
    note = "the source table's own value: %.0f kJ/kmol" % g_src
    if abs(g_src - gf) > TOL_GIBBS:
        note += ("; it differs by %.0f kJ/kmol, so that table's H, G and S do not agree (or H was "
                 "taken from another table); G follows from the H and S taken" % (g_src - gf))
    return note


def set_real_state(sub, src, t, nasa_liquid, gas):
    """Real-state formation data: those of the liquid where it exists at 298.15 K, derived from
    the record's own ideal-gas, vapour-pressure and heat-capacity data and judged by the
    published liquid data (or those published data themselves, for the vapours that have no
    route to the liquid, and where they meet the record's vapour pressure when the derived liquid
    misses them); else none (0). A gas whose G is in doubt keeps its formation data only where
    the published liquid confirms them."""
    if gas == "unsettled":
        leave_out_formation(sub, src, sub.unsettled, settled=False)
        return
    if sub.state == "solid":
        src.add(sub.cas, sub.name_en, "Hf_real_298", "", "kJ/kmol", "none",
                "stored as 0, which the readers take as not present",
                "solid at 298.15 K (Tm above it); no public value for the solid")
        sub.rec[85] = sub.rec[87] = sub.rec[89] = 0.0
        return
    published = PublishedLiquid(sub, t, nasa_liquid)
    if sub.cas in TAKE_PUBLISHED_LIQUID:
        store_published_liquid(sub, src, published)
        return
    why, liq = derive_liquid(sub, t.published)
    if liq is not None and not sub.atoms_reference:
        why = published.judge(liq["H"], liq["G"])
        if why:
            liq, published = liquid_on_published_gas(sub, src, t, nasa_liquid, liq)
            why = published.judge(liq["H"], liq["G"])
        if why:
            taken, miss = published_liquid_meeting(sub, published, liq)
            if taken:
                store_published_liquid(sub, src, published, "the liquid derived from the record's data "
                                       "misses the published one (%s), which meets the record's vapour "
                                       "pressure (%s): the published liquid is taken" % (why, miss))
                return
            why += "; " + miss
    if gas == "doubt":
        if liq is None or why or not published.confirms(liq["H"], liq["G"]):
            leave_out_formation(sub, src, why)
            return
        src.add(sub.cas, sub.name_en, "Gf_ig_298_confirmed", "", "", "derived", "none",
                "the gas's G rests on ChemSep's entropy; the liquid derived from it meets the "
                "published liquid G within %.0f kJ/kmol" % pub.TOL_FORMATION)
    if why:
        src.add(sub.cas, sub.name_en, "Hf_real_298", "", "kJ/kmol", "none",
                "stored as 0, which the readers take as not present", why)
        sub.rec[85] = sub.rec[87] = sub.rec[89] = 0.0
        return
    store_derived_liquid(sub, src, liq, published)


def liquid_on_published_gas(sub, src, t, nasa_liquid, liq):
    """Where the liquid derived from the record's gas misses the published liquid and the gas's H
    is not the first published one (but within TOL_FORMATION of it), the liquid derived from the
    first published gas H, if that meets the published liquid and the gas's G still meets the
    published G: the gas's H and G then are the published ones. Returns the liquid and its
    published data, those of the record's own gas where nothing changes."""
    rec = sub.rec
    gas = t.published.enthalpies(sub.cas, "g")
    h_old, g_old = f32(rec[86]), f32(rec[88])
    if not gas or abs(gas[0][1] - h_old) < 0.5:
        return liq, PublishedLiquid(sub, t, nasa_liquid)
    source, h = gas[0]
    g = h - T0 * (f32(rec[90]) - sub.sum_s)
    near = pub.nearest(g, t.published.gibbs_candidates(sub.cas, "g", h, sub.sum_s, sub.ng))
    rec[86], rec[88] = h, g
    why, other = derive_liquid(sub, t.published)
    published = PublishedLiquid(sub, t, nasa_liquid)
    if other is None or published.judge(other["H"], other["G"]) or (near and near[0] > pub.TOL_FORMATION):
        rec[86], rec[88], rec[87] = h_old, g_old, liq["G"]
        return liq, PublishedLiquid(sub, t, nasa_liquid)
    note = ("the source's %.0f kJ/kmol lies within %.0f kJ/kmol of %s, but the liquid derived from it lies "
            "%.0f kJ/kmol from the published liquid H: the published gas H is taken, with which the derived "
            "liquid meets it" % (h_old, pub.TOL_FORMATION, source,
                                 pub.nearest(liq["H"], published.enthalpies())[0]))
    src.replace(sub.cas, "Hf_ig_298", h, source, "J/mol = kJ/kmol", note)
    src.replace(sub.cas, "Gf_ig_298", g, "derived", "Hf - 298.15 (S - sum of element entropies %.4f at "
                "101.325 kPa, NASA reference species)" % sub.sum_s, "")
    return other, published


def published_liquid_meeting(sub, published, liq):
    """(True, how) where the published liquid (its H and S) meets the record's vapour pressure:
    ln K of evaporation within TOL_LN_K of ln(f_sat/p0) at 298.15 K and over the range, the boiling
    point within TOL_TB_IMPLIED; else (False, how far it misses)."""
    rec = sub.rec
    pl = published.taken()
    if pl is None:
        return False, "no published liquid H and S to take"
    h, g = pl["H"], pl["G"]
    at_298 = (liq["G"] - g) / (R * T0)
    if abs(at_298) > pub.TOL_LN_K:
        return False, ("the published liquid (H %.0f kJ/kmol of %s, S %.2f kJ/(kmol K) of %s: G %.0f kJ/kmol) "
                       "misses the record's vapour pressure: ln K of evaporation off by %.2f at 298.15 K (more "
                       "than %g)" % (h, pl["h_src"], pl["S"], pl["s_src"], g, at_298, pub.TOL_LN_K))
    rec[87] = g
    worst = pub.evaporation_miss(rec, h, liq["t_lo"], liq["t_hi"])
    tb_miss, _ = pub.boiling_point_misses(rec, h, liq["t_lo"], liq["t_hi"])
    rec[87] = liq["G"]
    how = ("ln K of evaporation with the published liquid within %.3f of ln(f_sat/p0) over %.1f..%.1f K, the "
           "boiling point within %.2f K" % (worst, liq["t_lo"], liq["t_hi"], tb_miss))
    return worst <= pub.TOL_LN_K and tb_miss <= pub.TOL_TB_IMPLIED, how


class PublishedLiquid:
    """The liquid's published formation data (ATcT, JANAF, CRC, WebBook; NASA's condensed species as
    a further H and S), and the judgement of a derived liquid by them: its H by the published H
    itself; its G also by each table's Gibbs energy of vaporisation carried onto the gas the record
    takes, so that a table whose liquid G rests on an outdated gas value of its own still serves."""

    def __init__(self, sub, t, nasa_liquid):
        self.sum_s, self.ng, self.cas = sub.sum_s, sub.ng, sub.cas
        self.published = t.published
        self.h_gas, self.g_gas = f32(sub.rec[86]), f32(sub.rec[88])
        self.outvoted = set(sub.outvoted)
        self.h = [(s_, v) for s_, v in t.published.enthalpies(sub.cas, "l") if s_ not in self.outvoted]
        self.nasa = None
        if nasa_liquid is not None:
            self.nasa = (nasa_h(nasa_liquid, T0), nasa_s(nasa_liquid, T0))
            self.h.append((SRC_NASA, self.nasa[0]))
        # The published liquid's G is set aside where it contradicts a gas G that two witnesses
        # settle together with a vapour pressure that a published set confirms at 298.15 K.
        p, _ = pub.vapour_pressure_of_record(sub.rec, T0)
        self.vapour_confirmed = p is not None and any(
            r.holds(T0) and abs(p / r.p(T0) - 1.0) <= pub.TOL_P_298
            for r in t.published.vapour_sets(sub.cas, f32(sub.rec[11]) if sub.rec[11] > 1.0 else None))
        self.gas_settled = getattr(sub, "gas_standing", "") == "confirmed"

    def enthalpies(self):
        """The published liquid H, and each table's enthalpy of vaporisation carried onto the gas
        taken (a table whose liquid rests on an older gas value of its own)."""
        out = list(self.h)
        gas = dict(self.published.all_enthalpies(self.cas, "g"))
        for source, h in self.published.all_enthalpies(self.cas, "l"):
            if source in gas and source not in self.outvoted:
                out.append((source + " H(l) - H(g) on the gas taken", self.h_gas + h - gas[source]))
        return out

    def gibbs(self):
        own = [(s_, g) for s_, g in self.published.gibbs_candidates(self.cas, "l", None, self.sum_s, self.ng)
               if s_.split(" (")[0] not in self.outvoted]
        if self.nasa is not None:
            own.append((SRC_NASA + " (its H and S)", self.nasa[0] - T0 * (self.nasa[1] - self.sum_s)))
        out = list(own)
        gas = {}
        for source, g in self.published.gibbs_candidates(self.cas, "g", None, self.sum_s, self.ng):
            gas.setdefault(source.split(" (")[0], g)
        for source, g in own:
            table = source.split(" (")[0]
            if table in gas:
                out.append((table + " G(l) - G(g) on the gas taken", self.g_gas + g - gas[table]))
        return out

    def judge(self, h, g):
        """'' where H and G lie within TOL_FORMATION of the nearest published values (or none is
        at hand), else the reason to leave the liquid out."""
        for what, value, near in (("H", h, pub.nearest(h, self.enthalpies())),
                                  ("G", g, pub.nearest(g, self.gibbs()))):
            if near is not None and near[0] > pub.TOL_FORMATION:
                if what == "G" and self.gas_settled and self.vapour_confirmed:
                    self.set_aside = ("the published liquid G %s %.0f lies %.0f kJ/kmol from the one the gas "
                                      "(settled by two witnesses) and the vapour pressure (confirmed by a "
                                      "published set at 298.15 K) give: set aside" % (near[1], near[2], near[0]))
                    continue
                return ("the liquid derived from the record's gas and vapour-pressure data has %s %.0f "
                        "kJ/kmol, %.0f kJ/kmol from the nearest published liquid value (%s %.0f), more "
                        "than %.0f: no liquid meets both" % (what, value, near[0], near[1], near[2],
                                                             pub.TOL_FORMATION))
        return ""

    def confirms(self, h, g):
        near = pub.nearest(g, self.gibbs())
        return near is not None and near[0] <= pub.TOL_FORMATION

    def note(self, h, g):
        parts = [self.set_aside] if getattr(self, "set_aside", "") else []
        for what, value, near in (("Hf", h, pub.nearest(h, self.enthalpies())),
                                  ("Gf", g, pub.nearest(g, self.gibbs()))):
            if near is not None:
                parts.append("%s %.0f kJ/kmol from the nearest published liquid value (%s %.0f)"
                             % (what, near[0], near[1], near[2]))
        return "; ".join(parts) if parts else "no published liquid value at hand"

    def taken(self):
        """H (the first of ATcT, JANAF, CRC, WebBook), S (the first of JANAF, CRC, WebBook) and
        G = H - T0 (S - sum of element entropies) of the published liquid, with their sources;
        None without both."""
        s_values = self.published.entropies(self.cas, "l")
        if not self.h or not s_values:
            return None
        (h_src, h), (s_src, s) = self.h[0], s_values[0]
        return {"H": h, "S": s, "G": h - T0 * (s - self.sum_s), "h_src": h_src, "s_src": s_src}


def leave_out_formation(sub, src, why, settled=True):
    """No formation data for gas and liquid: no two witnesses agree on the gas's H, or its G
    rests on an entropy no second witness confirms."""
    src.add(sub.cas, sub.name_en, "formation_left_out", "", "", "none",
            "REC 85..90 stored as 0, which the readers take as not present",
            ("the source's H, G and S disagree and no second witness (published S or Gf of gas or "
             "liquid, group-balanced reaction) confirms the G they give" + ("; " + why if why else ""))
            if settled else why)
    for k in range(85, 91):
        sub.rec[k] = 0.0


# Liquids whose saturated vapour gives no route to them but whose published liquid data are
# taken (the record's own vapour pressure then is not K of evaporation, as the sources table says).
TAKE_PUBLISHED_LIQUID = {
    "79-09-4": "the saturated vapour is largely dimer",
    "107-92-6": "the saturated vapour is largely dimer",
    "10544-72-6": "the vapour is the reacting mixture 2 NO2 = N2O4 and the record's vapour pressure "
                  "the mixture's",
}

# Saturated vapours that are largely dimer (2 M = D): the record's gas is the monomer, whose partial
# pressure p_M + K_D p_M^2 = p_sat sets the liquid's G, and its slope the liquid's H. Gas-phase
# dimerisation of the carboxylic acids, dH = -58.5 kJ/mol and dS = -136 J/(mol K) at 100 kPa
# (Miyamoto, Nakamura, Iwai, Arai, J. Chem. Eng. Data 44 (1999) 48: compressibility factors of
# the saturated vapours, 303-423 K). Kept only where the result meets the published liquid
# (acetic acid: NBS tables -484.5 kJ/mol H, -389.9 kJ/mol G).
DIMERISATION = {"64-19-7": (-58500.0, -136.0)}     # kJ/kmol, kJ/(kmol K)

# Vapours with no route to a liquid from the record's own sets and no published liquid to take.
NO_LIQUID_ROUTE = {
    "79-10-7": "the saturated vapour is largely dimer, and the CRC table gives the liquid's H alone",
    "10102-44-0": "the vapour is the reacting mixture 2 NO2 = N2O4 and the liquid N2O4; the "
                  "record's vapour pressure is the mixture's",
}


def store_published_liquid(sub, src, published, why=None):
    name = sub.name_en
    liq = published.taken()
    if liq is None:
        src.add(sub.cas, name, "Hf_real_298", "", "kJ/kmol", "none",
                "stored as 0, which the readers take as not present",
                TAKE_PUBLISHED_LIQUID[sub.cas] + "; no published liquid H and S at hand")
        sub.rec[85] = sub.rec[87] = sub.rec[89] = 0.0
        return
    sub.rec[85], sub.rec[87], sub.rec[89] = nonzero(liq["H"]), nonzero(liq["G"]), liq["S"]
    why = why or (TAKE_PUBLISHED_LIQUID[sub.cas] + ": no route from the record's gas and vapour pressure; "
                  "the published liquid is taken, so K of evaporation is not the record's p_sat / p0")
    src.add(sub.cas, name, "Hf_real_298", liq["H"], "kJ/kmol", liq["h_src"], "J/mol = kJ/kmol", why)
    src.add(sub.cas, name, "S_real_298", liq["S"], "kJ/(kmol K)", liq["s_src"],
            "J/(mol K) = kJ/(kmol K); a condensed state: no pressure correction")
    src.add(sub.cas, name, "Gf_real_298", liq["G"], "kJ/kmol", "derived",
            "Hf - 298.15 (S - sum of element entropies %.4f at 101.325 kPa)" % published.sum_s)


def cold_end(sub, src, h_liquid):
    """Below 298.15 K, down to the lower limit of the liquid cp, the gas cp and the vapour-pressure
    sets, ln K of evaporation against ln(f_sat/p0) with every gas cp set of the record: where it misses
    by more than TOL_LN_K, the liquid cp's lower limit (REC 83) is raised to the lowest grid
    point from which it holds up to 298.15 K, with the reason in the sources table."""
    rec = sub.rec
    lo_v, _ = pub.vapour_range(rec)
    lo = max([f32(rec[83]), lo_v or T0] + [f32(rec[k]) for k in (67, 75) if f32(rec[k]) > 1.0])
    if lo >= T0 - 1.0 or sub.cas in DIMERISATION:
        return
    worst = {}
    for T, miss in pub.evaporation_misses(rec, h_liquid, lo, T0):
        worst[T] = max(worst.get(T, 0.0), abs(miss))
    grid = sorted(worst)
    keep = T0
    for T in reversed(grid):
        if worst[T] > pub.TOL_LN_K:
            break
        keep = T
    if keep <= grid[0]:
        src.add(sub.cas, sub.name_en, "cold_end", [lo, max(worst.values())], "K; -", "derived",
                "lowest T of the liquid cp and vapour-pressure sets; largest |ln K - ln(f_sat/p0)| from there "
                "to 298.15 K", "ln K of evaporation holds down to the sets' lower limit")
        return
    old = f32(rec[83])
    rec[83] = float(math.ceil(keep - 1e-9))
    src.add(sub.cas, sub.name_en, "cold_end", [old, rec[83], max(worst[T] for T in grid if T < keep)], "K; K; -",
            "derived", "the liquid cp's lower limit raised from the first to the second value",
            "below %.1f K ln K of evaporation misses ln(f_sat/p0) of the record's vapour-pressure set by up to "
            "%.2f (more than %g; at %.1f K %.2f): the liquid's cp and the set part at the cold end, so "
            "the liquid's range is shortened there" % (keep, max(worst[T] for T in grid if T < keep),
                                                     pub.TOL_LN_K, grid[0], worst[grid[0]]))


def store_derived_liquid(sub, src, liq, published):
    name = sub.name_en
    hf, gf, s = liq["H"], liq["G"], liq["S"]
    if sub.atoms_reference:
        # The element's reference state: its formation values are 0 by definition.
        hf = gf = 0.0
        s = liq["sum_s"]
    sub.rec[85], sub.rec[87], sub.rec[89] = nonzero(hf), nonzero(gf), s
    if liq["t_cut"] is not None:
        sub.rec[84] = float(math.floor(liq["t_cut"]))
    if "cp" in liq:
        sub.rec[78:83] = liq["cp"]
        src.add(sub.cas, name, "cp_L_refit", liq["cp"] + [f32(sub.rec[83]), f32(sub.rec[84])],
                "kJ/(kmol K); K", "derived", liq["cp_how"], liq["cp_note"])
    if not sub.atoms_reference:
        cold_end(sub, src, liq["H"])
    src.add(sub.cas, name, "p_sat_298", [liq["p"], liq["phi"]], "kPa; -",
            "derived", "the record's %s set at 298.15 K (single-precision coefficients as stored); "
            "fugacity coefficient of the saturated vapour exp(B p/RT), B from Tc, pc, omega of the "
            "record (Pitzer-Curl, as the programs' virial equation)" % liq["set"])
    src.add(sub.cas, name, "dH_vap_298", [liq["dh"], liq["hres"]], "kJ/kmol",
            "derived", "the record's DIPPR 106 set at 298.15 K; residual enthalpy of the saturated "
            "vapour p (B - T dB/dT), same B",
            "H(ideal gas) - H(liquid) of the record: %.0f kJ/kmol (%+.1f %% from the heat of "
            "vaporisation less the residual enthalpy)"
            % (f32(sub.rec[86]) - liq["H"], 100.0 * liq["dh_miss"]))
    src.add(sub.cas, name, "evaporation_fit", [liq["t_lo"], liq["t_hi"], liq["worst"], liq["tb_miss"]],
            "K; K; -; K", "derived", "range, largest |ln K - ln(f_sat/p0)|, |implied - set's normal "
            "boiling point|", liq["fit_note"])
    if sub.atoms_reference:
        src.add(sub.cas, name, "Hf_real_298", 0.0, "kJ/kmol", "definition",
                "the element's reference state: 0",
                "derived from the gas it would be %.0f kJ/kmol (Gf %.0f); %s"
                % (liq["H"], liq["G"], published.note(liq["H"], liq["G"])))
        src.add(sub.cas, name, "Gf_real_298", 0.0, "kJ/kmol", "definition",
                "the element's reference state: 0")
        src.add(sub.cas, name, "S_real_298", s, "kJ/(kmol K)", SRC_NASA,
                "sum of element entropies (the reference species itself)")
        return
    src.add(sub.cas, name, "Hf_real_298", hf, "kJ/kmol", "derived", liq["how"] + " (see evaporation_fit)",
            "liquid %s at 298.15 K; %s" % ("under its vapour pressure" if liq["p"] > P_BANK else
                                           "at 101.325 kPa", published.note(hf, gf)))
    if "pm" in liq:
        src.add(sub.cas, name, "Gf_real_298", gf, "kJ/kmol", "derived",
                "Gf_ig_298 + R T ln(p_M / 101.325 kPa), p_M = %.4f kPa the monomer's partial "
                "pressure in the saturated vapour, p_M + K_D p_M^2 = p_sat, K_D = exp(-dH/RT + "
                "dS/R) / 100 kPa, dH = %.0f kJ/kmol, dS = %.0f kJ/(kmol K) (Miyamoto et al., "
                "J. Chem. Eng. Data 44 (1999) 48)" % ((liq["pm"],) + DIMERISATION[sub.cas]),
                "K of evaporation to the monomer = p_M / p0; T of K = 1 is the monomer's (about "
                "425 K), not the boiling point of the dimerising liquid (391 K)")
    else:
        src.add(sub.cas, name, "Gf_real_298", gf, "kJ/kmol", "derived",
                "Gf_ig_298 + R T ln(phi_sat p_sat / 101.325 kPa): K of evaporation = f_sat / p0")
    src.add(sub.cas, name, "S_real_298", s, "kJ/(kmol K)", "derived",
            "(Hf - Gf) / 298.15 + sum of element entropies %.4f" % liq["sum_s"])


def hvap_of_record(rec, T):
    """Enthalpy of vaporisation (kJ/kmol) of the stored DIPPR 106 set, as the programs evaluate it."""
    r = [x if x is None else f32(x) for x in rec]
    A, alpha, beta, C, D, E, tcrit = r[97:104]
    if A < 1e-30 or tcrit < 1e-10 or T >= tcrit:
        return None
    tr = T / tcrit
    return A * (1.0 - tr) ** (beta + tr * (C + tr * (D + tr * E))) * math.exp(-alpha * tr)


def derive_liquid(sub, published):
    """The liquid's formation values at 298.15 K from the record's own data: G from the gas's and
    the fugacity of the saturated vapour; H such that K of evaporation, carried to T with the
    liquid's and the gas's cp sets, follows the record's own vapour-pressure set over the range
    where these hold (the liquid cp refitted, or its upper limit lowered, where they part; see
    fit_evaporation); S from both. (why, None) where the liquid does not exist at 298.15 K or no
    liquid meets the record's data."""
    rec = sub.rec
    tc, pc, omega, tm = (f32(rec[k]) for k in (7, 8, 10, 92))
    if not tc > 1e-30:
        return "no liquid at 298.15 K: no critical temperature", None
    if tc <= T0:
        return "no liquid at 298.15 K: critical temperature %.2f K below it" % tc, None
    if tm > 1e-30 and tm >= T0:
        return "no liquid at 298.15 K: solid (melting point %.2f K)" % tm, None
    if not pc > 1e-30:
        return "no critical pressure for the saturated vapour's fugacity", None
    p, which = pub.vapour_pressure_of_record(rec, T0)
    if p is None:
        return "no vapour-pressure set whose range holds 298.15 K", None
    dh = hvap_of_record(rec, T0)
    if dh is None:
        return "no heat of vaporisation (DIPPR 106) at 298.15 K", None
    if abs(f32(rec[78])) < 1e-30:
        return "no liquid cp", None
    b, db = pub.virial_b(tc, pc, omega, T0)
    hres = p * (b - T0 * db)
    h_ig, g_ig = f32(rec[86]), f32(rec[88])
    dimer = DIMERISATION.get(sub.cas)
    out = {"p": p, "phi": math.exp(b * p / (R * T0)), "dh": dh, "hres": hres, "set": which,
           "sum_s": sub.sum_s,
           "G": g_ig + R * T0 * pub.ln_fugacity(rec, T0, dimer)}
    if dimer:
        out["pm"] = pub.monomer_pressure(p, T0, dimer)
    sub.rec[87] = out["G"]          # the fit below keeps this G and varies H
    why = fit_evaporation(sub, out, dimer, published)
    if why:
        return why, None
    # The heat of vaporisation against the slope of ln f_sat at 298.15 K, and against the H taken.
    slope = pub.fugacity_slope(rec, dimer)
    out["dh_miss"] = (h_ig - out["H"]) / (dh - hres) - 1.0
    miss = max(((dh - hres) / slope - 1.0, -out["dh_miss"]), key=abs)
    if not dimer and abs(miss) > TOL_HVAP_SLOPE:
        # H from the vapour pressure alone is no way out: it puts liquid 1,4-butanediol at -517.6
        # kJ/mol, 12 kJ/mol from the published -505.3 (Knauth, Sabbah 1990; NIST WebBook) that the
        # heat of vaporisation meets (-503.2), so the set's slope, and its p_sat there, are in doubt.
        return ("the record's heat of vaporisation at 298.15 K (%.0f kJ/kmol, less the vapour's "
                "residual enthalpy %.0f) and what its vapour-pressure set asks for (R T^2 d ln f_sat/dT "
                "%.0f kJ/kmol, over the range %.0f kJ/kmol) differ by up to %+.1f %%, more than %g %%: "
                "no liquid that meets both (%s)"
                % (dh, hres, slope, h_ig - out["H"], 100.0 * miss, 100.0 * TOL_HVAP_SLOPE,
                   NO_LIQUID_ROUTE.get(sub.cas, "a state near the critical point that the second "
                                       "virial coefficient does not hold, or sets that disagree"))), None
    out["S"] = (out["H"] - out["G"]) / T0 + out["sum_s"]
    return "", out


def fit_evaporation(sub, liq, dimer, published):
    """Fills liq with the liquid's H at 298.15 K and how it meets the record's own vapour
    pressure over the range where the cp sets and the set hold (up to 0.8 Tc): the H the heat
    of vaporisation gives (H(ideal gas) - (dH_vap - residual enthalpy); for a dimerising vapour,
    R T^2 d ln p_M/dT) where ln K of evaporation then meets ln(f_sat/p0) within TOL_LN_K and the
    boiling point within TOL_TB_IMPLIED; else the H fitted to ln(f_sat/p0) over the range; where
    neither meets it, the liquid cp refitted to the record's vapour pressure (refit_liquid_cp);
    where no sound refit exists, the range's upper end is lowered in steps of a fortieth (down to
    T_RANGE_MIN above 298.15 K) and with it the liquid cp's upper limit. Returns '' or the reason
    no liquid meets the record's data."""
    rec = sub.rec
    h_ig = f32(rec[86])
    if dimer:
        h_vap, from_vap = h_ig - pub.fugacity_slope(rec, dimer), "R T^2 d ln p_M/dT of the monomer's partial pressure at 298.15 K"
    else:
        h_vap, from_vap = h_ig - (liq["dh"] - liq["hres"]), \
            "H(ideal gas) - (dH_vap_298 - residual enthalpy of the saturated vapour)"
    t_lo, t_hi = pub.evaporation_range(rec)
    liq.update({"t_cut": None, "t_lo": t_lo, "t_hi": t_hi})
    if NO_LIQUID_ROUTE.get(sub.cas) and not dimer:
        return "no route to the liquid: " + NO_LIQUID_ROUTE[sub.cas]
    if t_hi - t_lo < pub.T_RANGE_MIN:
        liq.update({"H": h_vap, "worst": 0.0, "tb_miss": 0.0, "how": from_vap,
                    "fit_note": "the cp sets and the vapour-pressure set hold together only from %.1f to "
                                "%.1f K (up to 0.8 Tc): no range to judge the evaporation over" % (t_lo, t_hi)})
        return ""

    def judged(h, top):
        worst = pub.evaporation_miss(rec, h, t_lo, top, dimer)
        tb_miss, tb = (0.0, None) if dimer else pub.boiling_point_misses(rec, h, t_lo, top)
        return worst, tb_miss, tb

    first = judged(h_vap, t_hi)

    def meeting(top):
        """The H (with how it was found) that meets the record's vapour pressure up to top, or None."""
        for h, how in ((h_vap, from_vap),
                       (pub.fit_liquid_enthalpy(rec, h_vap, t_lo, top, dimer),
                        "the H that brings ln K of evaporation nearest to ln(f_sat/p0) over %.1f..%.1f K "
                        "(least squares on 41 points with each of the record's gas cp sets)" % (t_lo, top))):
            worst, tb_miss, tb = judged(h, top) if (h, top) != (h_vap, t_hi) else first
            if worst <= pub.TOL_LN_K and tb_miss <= pub.TOL_TB_IMPLIED:
                return h, how, worst, tb_miss, tb
        return None

    def take(found, top, note_end=""):
        h, how, worst, tb_miss, tb = found
        note = "ln K of evaporation within %.4f of ln(f_sat/p0) over %.1f..%.1f K" % (worst, t_lo, top)
        if tb is not None:
            note += "; the set's normal boiling point %.2f K, the liquid data's within %.2f K" % (tb, tb_miss)
        if h != h_vap:
            note += ("; with the H the heat of vaporisation gives (%.0f kJ/kmol) ln K missed by %.4f "
                     "and the boiling point by %.2f K (more than %g and %g K), so H is refitted"
                     % (h_vap, first[0], first[1], pub.TOL_LN_K, pub.TOL_TB_IMPLIED))
        liq.update({"H": h, "t_hi": top, "worst": worst, "tb_miss": tb_miss, "how": how,
                    "fit_note": note + note_end})
        return ""

    found = meeting(t_hi)
    if found:
        return take(found, t_hi)
    why_not = "the saturated vapour is largely dimer"
    if not dimer:
        refit, why_not = refit_liquid_cp(rec, h_vap, t_lo, t_hi, published.liquid_cp(sub.cas))
        if refit:
            liq.update(refit)
            source, rec[78:83] = rec[78:83], refit["cp"]
            found = (refit["H"], refit["how"]) + judged(refit["H"], t_hi)
            rec[78:83] = source
            return take(found, t_hi,
                        "; with the source's liquid cp no H met both (largest miss %.4f with the H of "
                        "the heat of vaporisation), so the liquid cp is refitted (see cp_L_refit)" % first[0])
    top, step = t_hi - (t_hi - t_lo) / 40.0, (t_hi - t_lo) / 40.0
    while top - t_lo >= pub.T_RANGE_MIN - 1e-9:
        found = meeting(top)
        if found:
            liq["t_cut"] = top
            return take(found, top, "; up to %.1f K no H met both and no refit of the liquid cp is sound (%s), "
                                    "so the liquid cp's upper limit is lowered to %d K"
                        % (t_hi, why_not, math.floor(top)))
        top -= step
    return ("the liquid's cp, the gas's cp and the vapour-pressure set do not fit together: with the H "
            "the heat of vaporisation gives ln K of evaporation misses ln(f_sat/p0) by %.3f over "
            "%.1f..%.1f K and the boiling point by %.2f K, no refit of the liquid cp is sound (%s), and no "
            "H meets %g (and %g K) up to %g K above 298.15 K"
            % (first[0], t_lo, t_hi, first[1], why_not, pub.TOL_LN_K, pub.TOL_TB_IMPLIED, pub.T_RANGE_MIN))


def _lnk_per_cp_term(T, j):
    """d ln K of evaporation / d c_j for a liquid cp term c_j (T/1000)^j from 298.15 K to T."""
    scale = 1000.0 ** -j
    h = scale * (T ** (j + 1) - T0 ** (j + 1)) / (j + 1)
    s = scale * (math.log(T / T0) if j == 0 else (T ** j - T0 ** j) / j)
    return (h - T * s) / (R * T)


def refit_liquid_cp(rec, h_start, t_lo, t_hi, cpl):
    """The liquid cp (REC 78..82) and H refitted so that ln K of evaporation follows the record's
    ln(f_sat/p0) over t_lo..t_hi: least squares over ln K (a miss of 0.01 weighs as much as the cp
    off by its tolerance) and over the source's cp on its own range (within TOL_CP_LIQUID below
    298.15 K, where no vapour pressure is fitted; within the freedom above, the least of
    CP_REFIT_FREEDOM that gives a sound refit). Only where the record's heat of
    vaporisation less the residual enthalpy meets the set's slope R T^2 d ln f_sat/dT within
    TOL_HVAP_SLOPE over the range (Clausius-Clapeyron: the record's own data agree). Sound: ln K
    within TOL_LN_K and the boiling point within TOL_TB_IMPLIED, H(ideal gas) - H within
    TOL_HVAP_SLOPE of the heat of vaporisation less the residual enthalpy (h_start is H(ideal
    gas) less them) at 298.15 K, the cp above each ideal-gas cp of
    the record over the range, within TOL_CP_LIQUID_KEPT of the source's below 298.15 K and within
    TOL_CP_CRC of cpl, the CRC Handbook's at 298.15 K, where it has one. Returns (the refit for liq, '')
    or (None, the reason none is sound)."""
    ts = pub.grid(t_lo, t_hi)
    worst_q = 0.0
    for T in ts:
        dh = hvap_of_record(rec, T)
        p, _ = pub.vapour_pressure_of_record(rec, T)
        if dh is None or p is None:
            continue
        b, db = pub.virial_b(f32(rec[7]), f32(rec[8]), f32(rec[10]), T)
        slope = R * T * T * (pub.ln_fugacity(rec, T + 0.05) - pub.ln_fugacity(rec, T - 0.05)) / 0.1
        worst_q = max(worst_q, (dh - p * (b - T * db)) / slope - 1.0, key=abs)
    if abs(worst_q) > TOL_HVAP_SLOPE:
        return None, ("the heat of vaporisation less the residual enthalpy and the set's slope R T^2 d ln "
                      "f_sat/dT differ by up to %+.1f %% over the range, more than %g %%"
                      % (100.0 * worst_q, 100.0 * TOL_HVAP_SLOPE))
    source = [f32(x) for x in rec[78:83]]
    lo, hi = f32(rec[83]), f32(rec[84])
    gas_cp = [lambda T, hs=hs: (hs(T + 0.05)[0] - hs(T - 0.05)[0]) / 0.1 for _, hs, _ in pub.gas_sets(rec)]
    misses = pub.evaporation_misses(rec, h_start, t_lo, t_hi)
    below = [lo + (T0 - lo) * k / 20.0 for k in range(21)] if lo < T0 else []
    whys = []
    for freedom in CP_REFIT_FREEDOM:
        rows, ys, ws = [], [], []
        for T in pub.grid(lo, hi):
            rows.append([0.0] + [(T / 1000.0) ** j for j in range(5)])
            ys.append(0.0)
            ws.append(1.0 / (f32poly(source, T) * (TOL_CP_LIQUID if T <= T0 else freedom)) ** 2)
        for T, miss in misses:
            rows.append([(1.0 / T0 - 1.0 / T) / R] + [_lnk_per_cp_term(T, j) for j in range(5)])
            ys.append(-miss)
            ws.append(1.0 / 0.01 ** 2)
        x = least_squares(rows, ys, ws)
        coef = [f32(source[j] + x[1 + j] / 1000.0 ** j) for j in range(5)]
        h = h_start - x[0]
        rec[78:83] = coef
        worst = pub.evaporation_miss(rec, h, t_lo, t_hi)
        tb_miss, _ = pub.boiling_point_misses(rec, h, t_lo, t_hi)
        rec[78:83] = source
        gap = min(f32poly(coef, T) - cp(T) for T in ts for cp in gas_cp)
        kept = max([abs(f32poly(coef, T) / f32poly(source, T) - 1.0) for T in below] or [0.0])
        crc_miss = f32poly(coef, T0) / cpl - 1.0 if cpl and lo <= T0 + 0.5 else None
        vaporisation = (f32(rec[86]) - h) / (f32(rec[86]) - h_start) - 1.0
        if worst > pub.TOL_LN_K or tb_miss > pub.TOL_TB_IMPLIED:
            why = "ln K missed by %.3f and the boiling point by %.2f K" % (worst, tb_miss)
        elif abs(vaporisation) > TOL_HVAP_SLOPE:
            why = "the refitted H takes up %+.1f %% of the heat of vaporisation" % (100.0 * vaporisation)
        elif gap <= 0.0:
            why = "the refitted cp falls %.1f kJ/(kmol K) below the ideal gas's" % -gap
        elif kept > TOL_CP_LIQUID_KEPT:
            why = "the refitted cp leaves the source's below 298.15 K by %.1f %%" % (100.0 * kept)
        elif crc_miss is not None and abs(crc_miss) > TOL_CP_CRC:
            why = "the refitted cp lies %+.1f %% from the CRC Handbook's %g at 298.15 K" % (100.0 * crc_miss, cpl)
        elif not liquid_cp_readable(coef):
            why = "the refitted coefficients have no form the programs read"
        else:
            why = ""
        if why:
            whys.append("within %g %% of the source's cp above 298.15 K: %s" % (100.0 * freedom, why))
        else:
            away = max(abs(f32poly(coef, T) / f32poly(source, T) - 1.0) for T in ts)
            note = ("heat of vaporisation and the set's slope within %+.1f %% over the range; the refitted "
                    "cp lies within %.1f %% of the source's below 298.15 K and within %.0f %% above it"
                    % (100.0 * worst_q, 100.0 * kept, 100.0 * away))
            if crc_miss is not None:
                note += "; at 298.15 K %+.1f %% from the CRC Handbook's %g kJ/(kmol K) (at most %g %%)" % (
                    100.0 * crc_miss, cpl, 100.0 * TOL_CP_CRC)
            return {"H": h, "cp": coef, "cp_note": note,
                    "how": "the H fitted with the refitted liquid cp (see cp_L_refit)",
                    "cp_how": "C0..C4 and H refitted to ln(f_sat/p0) over %.1f..%.1f K (least squares, ln K "
                              "within 0.01 against the cp within %g %% of the source's below 298.15 K and %g %% "
                              "above it), the limits kept" % (t_lo, t_hi, 100.0 * TOL_CP_LIQUID,
                                                              100.0 * freedom)}, ""
    return None, "; ".join(whys[:1] + whys[-1:])


def set_cp_ig(sub, src, nasa_sp, chemsep):
    name = sub.name_en
    if nasa_sp is not None:
        tlo = max(T0, nasa_sp["ranges"][0])
        for top in (1500.0, 1200.0):
            thi = min(top, nasa_sp["ranges"][-1])
            coef, dev = fit_cp_polynomial(nasa_sp, tlo, thi)
            if dev <= TOL_CP_FIT:
                break
        how = ("C0 + C1 T + .. + C4 T^4 fitted to both NASA ranges over %g..%g K (least squares "
               "of the relative deviation)" % (tlo, thi))
        if dev > TOL_CP_FIT:
            # The lower NASA range as it stands.
            coef = [R_NASA * x for x in nasa_sp["data"][0][:5]]
            tlo, thi = nasa_sp["ranges"][0], nasa_sp["ranges"][1]
            how = "a1..a5 of the lower NASA range times R (no fit over both ranges within 1 %)"
            dev = max(abs(poly(coef, T) / nasa_cp(nasa_sp, T) - 1.0) for T in (300.0, 600.0, 1000.0))
        for T in (300.0, 600.0, 1000.0):
            d = f32poly(coef, T) / nasa_cp(nasa_sp, T) - 1.0
            if abs(d) > TOL_CP_NASA:
                raise BankError("%s: cp at %g K off NASA by %.2f %%" % (name, T, 100 * d))
        sub.rec[62:67] = coef
        sub.rec[67], sub.rec[68] = float(round(tlo)), float(round(thi))
        src.add(sub.cas, name, "cp_ig_polynomial", coef + [tlo, thi], "kJ/(kmol K); K", SRC_NASA,
                how, "largest deviation from NASA %.2f %%" % (100 * dev))
        src.add(sub.cas, name, "cp_ig_NASA", nasa_source(nasa_sp), "ranges; K; cp/R", SRC_NASA,
                "the species' polynomial as published (R = %s J/(mol K))" % R_NASA)
        set_cp_ig_sinh(sub, src, nasa_sp)
        return True
    rpp = chemsep.get("RPPHeatCapacityCp") if chemsep else None
    if isinstance(rpp, dict) and rpp.get("eqno") in ("4", "100"):
        c = [float(rpp.get(k) or 0.0) / 1000.0 for k in "ABCDE"]
        if rpp["eqno"] == "4":
            c[4] = 0.0
        tlo, thi = float(rpp["Tmin"]), float(rpp["Tmax"])
        sub.rec[62:67] = c
        sub.rec[67], sub.rec[68] = rounded_limit(tlo), rounded_limit(thi)
        src.add(sub.cas, name, "cp_ig_polynomial", c + [tlo, thi], "kJ/(kmol K); K", SRC_CHEMSEP,
                "RPP polynomial (eq. %s) J -> kJ; limits rounded to whole K" % rpp["eqno"],
                "not in the NASA set")
        return True
    return False


def set_cp_ig_sinh(sub, src, nasa_sp):
    """The sinh/cosh set (REC 70-76) of a NASA gas, fitted from 298.15 K to flame temperatures."""
    tlo, thi = T0, min(T_SINH_HI, nasa_sp["ranges"][-1])
    if thi < T_SINH_HI:
        raise BankError("%s: NASA range ends at %g K" % (sub.name_en, thi))
    coef, dev = fit_cp_sinh(nasa_sp, tlo, thi)
    if dev > TOL_CP_SINH:
        raise BankError("%s: sinh/cosh fit misses NASA by %.2f %%" % (sub.name_en, 100 * dev))
    sub.rec[70:75] = coef
    sub.rec[75], sub.rec[76] = float(round(tlo)), float(round(thi))
    if coef[1] == 0.0:
        how = "C0 = the constant NASA cp over %g..%g K; C1 = C3 = 0, C2 and C4 empty" % (tlo, thi)
    else:
        how = ("DIPPR 107 C0 + C1 ((C2/T) / sinh(C2/T))^2 + C3 ((C4/T) / cosh(C4/T))^2 fitted to "
               "both NASA ranges over %g..%g K (least squares of the relative deviation; C0, C1, "
               "C3 linear, C2 and C4 by a grid and a pattern search on their logarithms)" % (tlo, thi))
        if nasa_sp["ranges"][0] > tlo:
            how += "; NASA's lower range taken down from %g K" % nasa_sp["ranges"][0]
    src.add(sub.cas, sub.name_en, "cp_ig_sinh", coef + [tlo, thi], "kJ/(kmol K); K", SRC_NASA, how,
            "largest deviation from NASA %.2f %%" % (100 * dev))


def f32poly(c, T):
    return poly([f32(x) for x in c], T)


def set_liquid_density(sub, src, cs, tc):
    """ChemSep's liquid density into REC 13-23: DIPPR 105 as it stands, DIPPR 106 (water) refitted
    to the polynomial form with the (1 - T/Tc)^(1/3) term. The sources table keeps the source's
    own equation (number, coefficients in kmol/m3, limits) for the checks."""
    name, cas, M = sub.name_en, sub.cas, sub.rec[1]
    ld = cs.get("LiquidDensity")
    if not isinstance(ld, dict):
        return
    eq, tmin, tmax = ld.get("eqno"), float(ld["Tmin"]), float(ld["Tmax"])
    if eq == "105":
        A, B, C, D = (float(ld[k]) for k in "ABCD")
        sub.rec[13] = 105.0
        sub.rec[14:22] = [0.0, A * M, B, D, 0.0, 0.0, 0.0, C]
        sub.rec[22], sub.rec[23] = rounded_limit(tmin), rounded_limit(tmax)
        src.add(cas, name, "rho_L", [105.0, A, B, C, D, tmin, tmax],
                "DIPPR equation; kmol/m3; K", SRC_CHEMSEP,
                "DIPPR 105 stored as A = 0, B = A M, C = B, D = D, H = C (kg/m3)")
    elif eq == "106" and tc:
        c = [float(ld.get(k) or 0.0) for k in "ABCDE"]
        H = f32(tc)
        top = min(tmax, tc - T_BELOW_CRIT)
        coef, dev = fit_density_106(c, M, H, tmin, top)
        if dev > TOL_RHO_FIT:
            raise BankError("%s: liquid density refit misses DIPPR 106 by %.2f %%" % (name, 100 * dev))
        A, B, C, D, E, F, G = coef
        sub.rec[13] = 0.0
        sub.rec[14:22] = [A, B, C, D, E, F, G, H]
        sub.rec[22], sub.rec[23] = rounded_limit(tmin), float(math.floor(top))
        src.add(cas, name, "rho_L", [106.0] + c + [tmin, tmax], "DIPPR equation; kmol/m3; K",
                SRC_CHEMSEP,
                "DIPPR 106 A (1 - Tr)^(B + C Tr + D Tr^2 + E Tr^3), Tr = T/Tc (Tc of the record), "
                "refitted as rho = A + B T + C T^2 + D T^3 + E / (F + T) + G (1 - T/H)^(1/3) in kg/m3, "
                "H = Tc, over "
                "%g..%g K (the source's range up to %g K below Tc, where its form falls to 0)"
                % (tmin, top, T_BELOW_CRIT),
                "the bank's forms have no place for DIPPR 106; largest deviation of the refit %.2f %%"
                % (100 * dev))
        src.add(cas, name, "rho_L_bank", coef + [H, tmin, top], "kg/m3; K", "derived",
                "A, B, C, D, E, F, G and H of the refit")
    else:
        src.add(cas, name, "rho_L", "", "", SRC_CHEMSEP,
                "left empty: equation %s has no form in the bank" % eq)
        return
    rho = density_of_record(sub, 0.5 * (tmin + min(tmax, tc or tmax)))
    if not (rho and rho > 0.0 and math.isfinite(rho)):
        raise BankError("%s: stored liquid density gives no value" % name)


def density_of_record(sub, T):
    """Liquid density (kg/m3) of the stored REC 13-23 as the programs evaluate it."""
    r = [f32(x) for x in sub.rec[14:22]]
    A, B, C, D, E, F, G, H = r
    if abs(A) > 1e-6:
        rho = A + T * (B + T * (C + T * D)) + (E / (F + T) if E else 0.0)
        if abs(G) > 1e-6 and T <= H:
            rho += G * (1.0 - T / H) ** (1.0 / 3.0)
        return rho
    return B / C ** (1.0 + (1.0 - T / H) ** D)


def nasa_source(sp):
    """A NASA species' own polynomial for the sources table: number of ranges, the range limits,
    then a1..a7 of each range (cp/R = a1 + a2 T + .. + a5 T^4)."""
    out = [float(len(sp["data"]))] + list(sp["ranges"])
    for a in sp["data"]:
        out += list(a[:7])
    return out


def set_chemsep_constants(sub, src, cs, iupac, published):
    name, cas, M = sub.name_en, sub.cas, sub.rec[1]
    tc, pc = fnum(cs, "CriticalTemperature"), fnum(cs, "CriticalPressure")
    vc, om = fnum(cs, "CriticalVolume"), fnum(cs, "AcentricityFactor")
    tb, tm = fnum(cs, "NormalBoilingPointTemperature"), fnum(cs, "NormalMeltingPointTemperature")
    iu = iupac.get(cas)
    note_c = ""
    if iu and iu["Tc"].strip() and tc:
        d = float(iu["Tc"]) - tc
        note_c = "%s: %s K (%+.2f)" % (SRC_IUPAC, iu["Tc"], d)
    for value, lo, hi, what in ((tc, 2.0, 1500.0, "Tc/K"), (pc and pc / 1000.0, 100.0, 30000.0, "pc/kPa"),
                                (om, -0.5, 2.0, "omega")):
        if value is not None and value != 0.0 and not lo < value < hi:
            raise BankError("%s: %s = %g outside %g..%g" % (name, what, value, lo, hi))
    if tc and tc > 0:
        sub.rec[7] = tc
        src.add(cas, name, "Tc", tc, "K", SRC_CHEMSEP, "none", note_c)
    if pc and pc > 0:
        sub.rec[8] = pc / 1000.0
        note_p = ""
        if iu and iu["Pc"].strip():
            note_p = "%s: %.1f kPa" % (SRC_IUPAC, float(iu["Pc"]) / 1000.0)
        src.add(cas, name, "pc", pc / 1000.0, "kPa", SRC_CHEMSEP, "Pa / 1000", note_p)
    if vc and vc > 0:
        sub.rec[9] = M / vc
        src.add(cas, name, "rho_c", M / vc, "kg/m3", SRC_CHEMSEP, "M / Vc (Vc in m3/kmol)")
    if om is not None and tc:
        sub.rec[10] = om
        src.add(cas, name, "omega", om, "-", SRC_CHEMSEP, "none")
    if tb and tb > 0:
        sub.rec[11] = tb
        src.add(cas, name, "Tb", tb, "K", SRC_CHEMSEP, "none")
    if tm and tm > 0:
        sub.rec[92] = sub.rec[94] = tm
        src.add(cas, name, "Tm", tm, "K", SRC_CHEMSEP, "none")

    # UNIQUAC r, q; Wilson volume; van der Waals volume and area.
    for key, k, unit, f, tr in (("UniquacR", 3, "-", 1.0, "none"), ("UniquacQ", 4, "-", 1.0, "none"),
                                ("WilsonVolume", 2, "cm3/mol", 1000.0, "m3/kmol * 1000"),
                                ("VanDerWaalsVolume", 5, "m3/kmol", 1.0, "none"),
                                ("VanDerWaalsArea", 6, "m2/kmol", 1.0, "none")):
        v = fnum(cs, key)
        if v is not None and v > 0:
            sub.rec[k] = v * f
            src.add(cas, name, key, v * f, unit, SRC_CHEMSEP, tr)

    # Vapour pressure: DIPPR 101 ln(p/Pa) = A + B/T + C ln T + D T^E as the FROST/KALKWARF set
    # log10(p/kPa) = A' + B'/(t + 273.15) + D' log10 T + H' T^I' (E' = 0: explicit form); each set
    # kept where it agrees with a published set (or, without one, with the source's Tb).
    references = published.vapour_sets(cas, tb)
    vp = cs.get("VaporPressure")
    if isinstance(vp, dict) and vp.get("eqno") == "101":
        A, B, C = (float(vp[k]) for k in "ABC")
        D, E = float(vp.get("D") or 0.0), float(vp.get("E") or 0.0)
        frost = [A / LN10 - 3.0, B / LN10, 273.15, C, 0.0, 0.0, 0.0, D / LN10, E]
        keep, verdict = pub.judge_vapour_set(
            lambda T: pub.frost_p(frost, T), float(vp["Tmin"]), float(vp["Tmax"]), references, tb)
        if keep:
            sub.rec[25:34] = frost
            sub.rec[34] = rounded_limit(float(vp["Tmin"]))
            sub.rec[35] = rounded_limit(float(vp["Tmax"]))
            sub.rec[24] = 0.0
            src.add(cas, name, "p_vap_FROST", frost + [float(vp["Tmin"]), float(vp["Tmax"])],
                    "kPa; K", SRC_CHEMSEP,
                    "DIPPR 101 (Pa) as FROST/KALKWARF: A/ln10 - 3, B/ln10, C = 273.15, "
                    "D = C(DIPPR), E = F = G = 0, H = D(DIPPR)/ln10, I = E(DIPPR); limits "
                    "rounded to whole K", verdict)
        else:
            src.add(cas, name, "p_vap_FROST", "", "kPa", SRC_CHEMSEP, "left out",
                    "the DIPPR 101 set " + verdict)
    an = cs.get("AntoineVaporPressure")
    if isinstance(an, dict) and an.get("eqno") == "10":
        A, B, C = (float(an[k]) for k in "ABC")
        ant = [A / LN10 - 3.0, B / LN10, C + 273.15]
        keep, verdict = pub.judge_vapour_set(
            lambda T: 10.0 ** (ant[0] - ant[1] / (T - 273.15 + ant[2])), float(an["Tmin"]),
            float(an["Tmax"]), references, tb)
        if not keep:
            src.add(cas, name, "p_vap_ANTOINE", "", "kPa", SRC_CHEMSEP, "left out",
                    "the Antoine set " + verdict)
            an = None
    if an is not None and isinstance(an, dict) and an.get("eqno") == "10":
        sub.rec[37:40] = ant
        sub.rec[40], sub.rec[41] = rounded_limit(float(an["Tmin"])), rounded_limit(float(an["Tmax"]))
        src.add(cas, name, "p_vap_ANTOINE", ant + [float(an["Tmin"]), float(an["Tmax"])],
                "kPa; degC; K", SRC_CHEMSEP,
                "ln(p/Pa) = A - B/(T + C) as log10(p/kPa) = A/ln10 - 3 - (B/ln10)/(t + C + 273.15)",
                verdict)
    set_published_vapour_set(sub, src, references)

    set_liquid_density(sub, src, cs, tc)

    # Enthalpy of vaporisation: DIPPR 106 A (1 - Tr)^(B + C Tr + D Tr^2 + E Tr^3).
    hv = cs.get("HeatOfVaporization")
    if isinstance(hv, dict) and hv.get("eqno") == "106" and tc:
        A, B = float(hv["A"]), float(hv["B"])
        C, D, E = (float(hv.get(k) or 0.0) for k in "CDE")
        sub.rec[97:106] = [A / 1000.0, 0.0, B, C, D, E, tc, float(hv["Tmin"]), float(hv["Tmax"])]
        src.add(cas, name, "dH_vap", [A, B, C, D, E, float(hv["Tmin"]), float(hv["Tmax"])],
                "J/kmol; K", SRC_CHEMSEP,
                "DIPPR 106: A / 1000, alpha = 0, beta = B, C, D, E, T(crit) = Tc of the record")

    set_liquid_cp(sub, src, cs)

    # Solid heat capacity: only the polynomial form (eq. 100) fits the bank.
    cp = cs.get("SolidHeatCapacityCp")
    if isinstance(cp, dict) and cp.get("eqno") == "100":
        c = [float(cp.get(k) or 0.0) / 1000.0 for k in "ABCDE"]
        if abs(c[4]) <= 10.0:
            sub.rec[111:116] = c
            sub.rec[116] = rounded_limit(float(cp["Tmin"]))
            sub.rec[117] = rounded_limit(float(cp["Tmax"]))
            src.add(cas, name, "cp_S", c + [float(cp["Tmin"]), float(cp["Tmax"])], "kJ/(kmol K); K",
                    SRC_CHEMSEP, "DIPPR 100 polynomial, J -> kJ")
    elif isinstance(cp, dict):
        src.add(cas, name, "cp_S", "", "", SRC_CHEMSEP,
                "left empty: equation %s has no form in the bank" % cp.get("eqno"))


# Published sets in the order they are taken: the newest first.
PUBLISHED_SET_ORDER = (pub.SRC_VDI, pub.SRC_POLING_W, pub.SRC_MCGARRY, pub.SRC_POLING_A)
SLOT_FORMS = {
    pub.SRC_VDI: "ln(p/pc) = (Tc/T)(A tau + B tau^1.5 + C tau^2.5 + D tau^5), tau = 1 - T/Tc, as "
                 "W1..W10 = A, B, C, 2.5, D, 5, 0, 0, Tc, pc/1000; limits Tm..Tc",
    pub.SRC_POLING_W: "ln(p/pc) = (Tc/T)(A tau + B tau^1.5 + C tau^2.5 + D tau^5), tau = 1 - T/Tc, as "
                      "W1..W10 = A, B, C, 2.5, D, 5, 0, 0, Tc, pc/1000; limits Tmin..Tmax",
    pub.SRC_MCGARRY: "ln(p/pc) = (Tc/T)(A tau + B tau^1.5 + C tau^3 + D tau^6), tau = 1 - T/Tc, as "
                     "W1..W10 = A, B, C, 3, D, 6, 0, 0, Tc, pc/1000; limits Tmin..Tc",
    pub.SRC_POLING_A: "log10(p/Pa) = A - B/(T + C) as log10(p/kPa) = (A - 3) - B/(t + C + 273.15); "
                      "limits Tmin..Tmax",
}


def set_published_vapour_set(sub, src, references):
    """Where the substance is liquid at 298.15 K and no kept set of the source holds it there, the
    published set (of those that serve as reference and hold 298.15 K, the newest) in the slot
    whose form computes it exactly: a Wagner set in the WAGNER slot (REC 49..60), Poling's Antoine
    set in the ANTOINE slot (REC 37..41) where that is free, else in the FROST/KALKWARF slot
    (REC 25..35: A - 3, -B, C + 273.15, the other terms 0); limits to whole K inside its range."""
    rec = sub.rec
    tc, tm = f32(rec[7]), f32(rec[92])
    if not tc > T0 or (tm > 1e-30 and tm >= T0) or pub.vapour_pressure_of_record(rec, T0)[0] is not None:
        return
    usable = [s for s in references if s.holds(T0) and (s.slot[0] == "WAGNER" or f32(rec[40]) <= 1.0 or
                                                        f32(rec[34]) <= 1.0)]
    if not usable:
        return
    chosen = min(usable, key=lambda s: PUBLISHED_SET_ORDER.index(s.source))
    kind, values = chosen.slot
    limits = [float(math.ceil(chosen.tmin - 1e-9)), float(math.floor(chosen.tmax + 1e-9))]
    form = SLOT_FORMS[chosen.source] + " to whole K inside"
    if limits[0] - 0.5 > T0:
        # A set that begins just below 298.15 K keeps it: its lower limit to the whole K below.
        limits[0] = float(math.floor(chosen.tmin))
        form = SLOT_FORMS[chosen.source] + " to whole K (the lower one down to hold 298.15 K)"
    if kind == "WAGNER":
        rec[49:59], rec[59:61] = values, limits
    elif f32(rec[40]) <= 1.0:
        rec[37:40], rec[40:42] = values, limits
    else:
        kind, values = "FROST", [values[0], -values[1], values[2], 0.0, 0.0, 0.0, 0.0, 0.0, 0.0]
        rec[25:34], rec[34:36] = values, limits
        rec[24] = 0.0
        form += ("; in the FROST/KALKWARF slot (the ANTOINE slot holds the source's set) as A - 3, -B, "
                 "C + 273.15, D..I = 0")
    others = "; ".join("%s: %+.1f %% at 298.15 K" % (s.source, 100.0 * (chosen.p(T0) / s.p(T0) - 1.0))
                       for s in references if s is not chosen and s.holds(T0))
    src.add(sub.cas, sub.name_en, "p_vap_" + kind, values + limits, "kPa; K" if kind != "ANTOINE" else
            "kPa; degC; K", chosen.source, form,
            "no set of the source that holds 298.15 K is kept; the published set, %s%s"
            % ("boiling at %.2f K" % chosen.tb if chosen.tb else
               "ending at %.2f K below the boiling point, confirmed at 298.15 K" % chosen.tmax,
               (", against the other published sets: " + others) if others else ""))


def chemsep_cp(eq, c, T):
    """A ChemSep heat-capacity equation (J/(kmol K)): 3 quadratic, 4 cubic, 100 quartic
    polynomial, 16 A + exp(B/T + C + D T + E T^2)."""
    A, B, C, D, E = c
    if eq == "16":
        return A + math.exp(B / T + C + D * T + E * T * T)
    n = {"3": 3, "4": 4, "100": 5}[eq]
    return poly(list(c[:n]) + [0.0] * (5 - n), T)


def fit_liquid_cp(eq, c, tlo, thi):
    """C0 + C1 T + .. + C4 T^4 (kJ/(kmol K)) of a ChemSep equation over tlo..thi, least squares
    of the relative deviation; the deviation is that of the single-precision coefficients."""
    ts = [tlo + (thi - tlo) * k / 400.0 for k in range(401)]
    ys = [chemsep_cp(eq, c, T) / 1000.0 for T in ts]
    rows = [[(T / 1000.0) ** j for j in range(5)] for T in ts]
    x = least_squares(rows, ys, [1.0 / (y * y) for y in ys])
    coef = [x[j] / 1000.0 ** j for j in range(5)]
    dev = max(abs(f32poly(coef, T) / y - 1.0) for T, y in zip(ts, ys))
    return coef, dev


def liquid_cp_readable(coef):
    """The programs read C0..C4 as a power series only with C0 != 0, |C2| below the sinh/cosh
    threshold (100) and |C4| below the front end's threshold of the C4 / T^2 form (10)."""
    return coef[0] != 0.0 and abs(coef[2]) < 100.0 and abs(coef[4]) < 10.0


def set_liquid_cp(sub, src, cs):
    """ChemSep's liquid cp into REC 78-84. Its polynomials (equations 3, 4, 100) go in as they
    stand (J -> kJ); equation 16, which has no form in the bank, is fitted as a quartic over the
    source's range, the upper end lowered in steps of a fortieth of the range while the fit misses
    by more than TOL_CP_LIQUID, and left out when half the range does not hold."""
    name, cas = sub.name_en, sub.cas
    cp = cs.get("LiquidHeatCapacityCp")
    if not isinstance(cp, dict):
        return
    eq = cp.get("eqno")
    c = [float(cp.get(k) or 0.0) for k in "ABCDE"]
    tmin, tmax = float(cp["Tmin"]), float(cp["Tmax"])
    if eq not in ("3", "4", "16", "100"):
        src.add(cas, name, "cp_L", "", "", SRC_CHEMSEP, "left empty: equation %s has no form in the bank" % eq)
        return
    src.add(cas, name, "cp_L", [float(eq)] + c + [tmin, tmax], "ChemSep equation; J/(kmol K); K", SRC_CHEMSEP,
            "the source's equation as published (3: A + B T + C T^2, 4: .. + D T^3, 100: .. + E T^4, "
            "16: A + exp(B/T + C + D T + E T^2))")
    if eq != "16":
        n = {"3": 3, "4": 4, "100": 5}[eq]
        coef = [x / 1000.0 for x in c[:n]] + [0.0] * (5 - n)
        tlo, thi, dev = tmin, tmax, 0.0
        how = "ChemSep's polynomial (equation %s) J -> kJ" % eq
        note = ""
    else:
        top = tmax
        while True:
            coef, dev = fit_liquid_cp(eq, c, tmin, top)
            if dev <= TOL_CP_LIQUID or top - tmin < 0.5 * (tmax - tmin) - 1e-9:
                break
            top -= (tmax - tmin) / 40.0
        if dev > TOL_CP_LIQUID:
            src.add(cas, name, "cp_L_bank", "", "", "derived",
                    "left empty: no quartic holds equation 16 within %g %% over half its range"
                    % (100 * TOL_CP_LIQUID), "fit over %g..%g K misses by %.2f %%" % (tmin, top, 100 * dev))
            return
        tlo, thi = tmin, top
        how = ("C0 + C1 T + .. + C4 T^4 fitted to equation 16 over %g..%g K (least squares of the "
               "relative deviation), J -> kJ" % (tlo, thi))
        note = "largest deviation %.2f %%" % (100 * dev)
        if top < tmax:
            note += "; range narrowed from %g K (the fit up to it misses by more than %g %%)" % (
                tmax, 100 * TOL_CP_LIQUID)
    if not liquid_cp_readable(coef):
        src.add(cas, name, "cp_L_bank", "", "", "derived",
                "left empty: the coefficients lie outside the forms the programs read as a power "
                "series (|C2| < 100, |C4| < 10)", "C0..C4 = %s" % " ".join("%.6g" % x for x in coef))
        return
    sub.rec[78:83] = coef
    sub.rec[83], sub.rec[84] = rounded_limit(tlo), rounded_limit(thi)
    src.add(cas, name, "cp_L_bank", coef + [tlo, thi, 100.0 * dev], "kJ/(kmol K); K; %", "derived" if eq == "16"
            else SRC_CHEMSEP, how, note)


def group_string(pairs):
    fields = ["%5d" % (1000 * n + sub) for sub, n in pairs]
    return ",".join(fields)


def set_groups(sub, src, cs, orig_sub, dort_sub):
    name = sub.name_en
    mu = cs.get("ModifiedUnifac")
    if isinstance(mu, dict) and mu["groups"]:
        pairs = mu["groups"]
        if (len(pairs) <= 7 and all(s in dort_sub and 0 < n < 100 for s, n in pairs)
                and all(dort_sub[s] <= 64 for s, _ in pairs)):
            sub.modunif = group_string(pairs)
            src.add(sub.cas, name, "groups_UNIFAC_Dortmund", sub.modunif, "code = 1000 n + subgroup",
                    SRC_CHEMSEP, "ChemSep's modified-UNIFAC subgroups (DDBST numbers)")
    uv = cs.get("UnifacVLE")
    r = fnum(cs, "UniquacR")
    if isinstance(uv, dict) and uv["groups"] and r:
        # ChemSep numbers the original groups one higher than DDBST above subgroup 8.
        pairs = [(s - 1 if s > 8 else s, n) for s, n in uv["groups"]]
        ok = len(pairs) <= 7 and all(s in orig_sub and orig_sub[s][0] <= 44 for s, _ in pairs)
        if ok:
            rr = sum(orig_sub[s][1] * n for s, n in pairs)
            if abs(rr / r - 1.0) <= TOL_UNIQUAC_R:
                sub.unifac = group_string(pairs)
                src.add(sub.cas, name, "groups_UNIFAC_original", sub.unifac,
                        "code = 1000 n + subgroup", SRC_CHEMSEP,
                        "ChemSep's UNIFAC-VLE groups renumbered to DDBST (ChemSep id - 1 above 8)",
                        "checked: sum of the groups' R = ChemSep's UNIQUAC r %.4f" % r)


# ---------------------------------------------------------------------------------------

def chemsep_atoms(cs):
    mw = fnum(cs, "MolecularWeight")
    candidates = []
    if cs.get("Smiles"):
        try:
            candidates.append(smiles_atoms(cs["Smiles"]))
        except (ValueError, IndexError, KeyError):
            pass
    try:
        candidates.append(parse_formula(cs["StructureFormula"].replace(" ", "")))
    except (ValueError, AttributeError):
        pass
    for atoms in candidates:
        if atoms and all(s in ATOMIC_WEIGHT for s in atoms) and mw and \
                abs(molar_mass(atoms) - mw) <= TOL_MOLAR_MASS * max(1.0, mw / 100.0):
            return atoms
    return None


def state_at_25(tb, tm, p_triple):
    if tb is None and p_triple is not None and p_triple > 101325.0:
        return "gas"           # sublimes below its triple point (carbon dioxide)
    if tb is not None and tb < T0:
        return "gas"
    if tm is not None and tm > T0:
        return "solid"
    if tb is None:
        return None
    return "liquid"


def pack(sub, number):
    for k in range(1, 142):
        if not math.isfinite(sub.rec[k]):
            raise BankError("%s: REC %d not finite" % (sub.name_en, k))
        if abs(sub.rec[k]) > 3.4e38:
            raise BankError("%s: REC %d beyond single precision" % (sub.name_en, k))
    for k in (22, 23, 34, 35, 40, 41, 46, 47, 59, 60, 67, 68, 75, 76, 83, 84, 116, 117, 123, 124):
        if abs(sub.rec[k]) > 32767:
            raise BankError("%s: limit REC %d outside the 16-bit range" % (sub.name_en, k))
    texts = {"FORMEL": sub.formula, "NAME_2": sub.name_en, "NAME_E": sub.name_en[:60],
             "NAME_D": sub.name_de, "CAS_NR": sub.cas, "MODUNIF_STRUKTUR": sub.modunif,
             "UNIFAC_STRUKTUR": sub.unifac}
    out = b""
    for name, width in TEXT_FIELDS_Z07:
        data = texts[name].encode("cp1252")
        if len(data) > width:
            raise BankError("%s: text '%s' longer than %d" % (sub.name_en, texts[name], width))
        out += data.ljust(width, b" ")
    out += struct.pack("<h", number) + struct.pack("<141f", *sub.rec[1:])
    assert len(out) == Z07_LENGTH
    return out


def header_record(count, date):
    out = date.strftime("%m-%d-%Y").encode("ascii").ljust(16, b" ")
    out += b" " * (Z07_LENGTH - 16 - 2 - 564)
    out += struct.pack("<h", count) + b"\0" * 564
    return out


def nasa_matches(entries, gas_by_comp):
    """NASA gas for each ChemSep entry (CAS -> species): same composition, H and S at 298.15 K
    within the match tolerances; pairs are taken nearest first, each species at most once, so
    an isomer the NASA set lacks is not given its neighbour's polynomial."""
    pairs = []
    for cas, atoms, hf, s in entries:
        for sp in gas_by_comp.get(comp_key(atoms), []):
            dh = abs(nasa_h(sp, T0) - hf)
            ds = abs(nasa_s(sp, T0) - R * LN_P - s)
            if dh <= TOL_MATCH_H and ds <= TOL_MATCH_S:
                pairs.append((dh / TOL_MATCH_H + ds / TOL_MATCH_S, cas, sp["name"]))
    taken, used = {}, set()
    for _, cas, name in sorted(pairs):
        if cas not in taken and name not in used:
            taken[cas] = name
            used.add(name)
    return taken


def comp_key(atoms):
    return tuple(sorted((k.upper(), int(v)) for k, v in atoms.items()))


class Tables:
    """The public source tables, read once."""

    def __init__(self, src_dir):
        def path(name):
            return os.path.join(src_dir, name)
        self.chemsep = read_chemsep(path("ChemSep8.32.xml"))
        self.published = pub.Published(os.path.join(os.path.dirname(os.path.abspath(__file__)), "published"))
        self.atct, self.janaf = self.published.atct_g, self.published.janaf
        self.iupac = read_tsv(path("IUPAC-organic-critical-properties.tsv"))
        self.gas = read_nasa(path("nasa_gas.yaml"))
        self.cond = read_nasa(path("nasa_condensed.yaml"))
        self.orig_sub, self.dort_sub = {}, {}
        with open(os.path.join(src_dir, "..", "unifac-original-subgroups.csv"), newline="") as f:
            for r in csv.DictReader(f):
                self.orig_sub[int(r["subgroup"])] = (int(r["main_group"]), float(r["R"]))
        with open(os.path.join(src_dir, "..", "unifac-dortmund-subgroups.csv"), newline="") as f:
            for r in csv.DictReader(f):
                self.dort_sub[int(r["subgroup"])] = int(r["main_group"])
        self.refs = {el: (self.gas if kind == "gas" else self.cond)[name]
                     for el, (name, kind, _) in ELEMENT_REFERENCE.items()}
        self.witness_refs = witnesses.References(self.published, {}, {})
        gas_by_comp = {}
        for sp in self.gas.values():
            if "E" in sp["composition"] or "D" in sp["composition"] or sp["name"] in NASA_UNNAMED_ISOMER:
                continue
            gas_by_comp.setdefault(comp_key(sp["composition"]), []).append(sp)
        entries = []
        for cs in self.chemsep:
            atoms = chemsep_atoms(cs)
            hf_cs, s_cs = fnum(cs, "HeatOfFormation"), fnum(cs, "AbsEntropy")
            if atoms and hf_cs is not None and s_cs:
                entries.append((cs.get("CAS"), atoms, hf_cs / 1000.0, s_cs / 1000.0))
        self.matched = nasa_matches(entries, gas_by_comp)
        self.witness_refs.nasa = {cas: (nasa_h(self.gas[n], T0), nasa_s(self.gas[n], T0))
                                  for cas, n in self.matched.items()}
        for cs in self.chemsep:
            atoms = chemsep_atoms(cs)
            if atoms and all(el in ELEMENT_REFERENCE for el in atoms):
                h, s, g = (fnum(cs, k) for k in ("HeatOfFormation", "AbsEntropy", "GibbsEnergyOfFormation"))
                self.witness_refs.chemsep[cs.get("CAS")] = {
                    "H": h and h / 1000.0, "S": s and s / 1000.0, "G": g and g / 1000.0,
                    "sum_s": element_sums(atoms, self.refs)[0]}


def chemsep_substance(cs, t, src):
    """The bank substance of one ChemSep component, or the reason it is left out."""
    name, cas = cs.get("CompoundID"), cs.get("CAS")
    atoms = chemsep_atoms(cs)
    if atoms is None or not cas:
        return "%s (no formula matching the molar mass)" % name
    if any(el not in ELEMENT_REFERENCE for el in atoms):
        return "%s (element without reference species)" % name
    tb = fnum(cs, "NormalBoilingPointTemperature")
    tm = fnum(cs, "NormalMeltingPointTemperature")
    state = state_at_25(tb, tm, fnum(cs, "TriplePointPressure"))
    hf_cs, s_cs = fnum(cs, "HeatOfFormation"), fnum(cs, "AbsEntropy")
    if state is None or hf_cs is None or s_cs is None or s_cs <= 0:
        return "%s (no formation data or boiling point)" % name
    sp = t.gas[t.matched[cas]] if cas in t.matched else None
    rpp = cs.get("RPPHeatCapacityCp")
    if sp is None and not (isinstance(rpp, dict) and rpp.get("eqno") in ("4", "100")):
        return "%s (no ideal-gas heat capacity in a form of the bank)" % name
    name = name[0].upper() + name[1:]
    sub = Substance(cas, name, GERMAN.get(cas, name), atoms, state)
    M = fnum(cs, "MolecularWeight")
    sub.rec[1] = M
    src.add(cas, name, "M", M, "kg/kmol", SRC_CHEMSEP, "none",
            "formula %s gives %.3f" % (sub.formula, molar_mass(atoms)))
    if sp is not None:
        src.add(cas, name, "NASA species", sp["name"], "", SRC_NASA,
                "same composition; H and S at 298.15 K nearest to ChemSep's (within %g kJ/kmol, "
                "%g kJ/(kmol K))" % (TOL_MATCH_H, TOL_MATCH_S))
    set_chemsep_constants(sub, src, cs, t.iupac, t.published)
    gas = set_formation(sub, src, t, sp, cs)
    set_cp_ig(sub, src, sp, cs)
    liquid_sp = t.cond.get(nasa_name_liquid(sp)) if sp else None
    set_real_state(sub, src, t, liquid_sp, gas)
    set_groups(sub, src, cs, t.orig_sub, t.dort_sub)
    sub.rec[136] = STATE_CODE[state]
    return sub


def nasa_gas_substance(nasa_name, cas, en, de, t, src):
    sp = t.gas[nasa_name]
    atoms = {k.capitalize() if len(k) > 1 else k: int(v) for k, v in sp["composition"].items()}
    sub = Substance(cas, en, de, atoms, "gas")
    sub.rec[1] = molar_mass(atoms)
    src.add(cas, en, "M", sub.rec[1], "kg/kmol", "CIAAW 2021 atomic weights", "from the formula")
    src.add(cas, en, "NASA species", nasa_name, "", SRC_NASA, "named in the generator")
    gas = set_formation(sub, src, t, sp, None)
    set_cp_ig(sub, src, sp, None)
    set_real_state(sub, src, t, None, gas)
    for q in ("Tc", "pc", "omega", "p_vap"):
        src.add(cas, en, q, "", "", "none", "left empty (1E-37)",
                "ChemSep has no entry; no reviewed public value in the source set")
    sub.rec[136] = 1
    return sub


def nasa_solid_substance(nasa_name, cas, en, de, t, src):
    sp = t.cond[nasa_name]
    sub = Substance(cas, en, de, {k: int(v) for k, v in sp["composition"].items()}, "solid")
    set_solid(sub, src, sp, t.refs)
    return sub


def build(src_dir):
    """All substances in bank order: ChemSep's, then the NASA gases and solids."""
    t = Tables(src_dir)
    src = Sources()
    subs, skipped, seen = [], [], set()

    def take(sub):
        if sub.cas in seen:
            raise BankError("%s (%s) twice" % (sub.name_en, sub.cas))
        seen.add(sub.cas)
        subs.append(sub)

    for cs in t.chemsep:
        sub = chemsep_substance(cs, t, src)
        if isinstance(sub, str):
            skipped.append(sub)
        else:
            take(sub)
    for row in NASA_ONLY_GASES:
        take(nasa_gas_substance(*row, t, src))
    for row in NASA_SOLIDS:
        take(nasa_solid_substance(*row, t, src))
    return subs, src, skipped


def nasa_name_liquid(sp):
    return sp["name"].split(",")[0] + "(L)"


def set_solid(sub, src, sp, refs):
    name, cas = sub.name_en, sub.cas
    sub.rec[1] = molar_mass(sub.atoms)
    src.add(cas, name, "M", sub.rec[1], "kg/kmol", "CIAAW 2021 atomic weights", "from the formula")
    src.add(cas, name, "NASA species", sp["name"], "", SRC_NASA, "phase stable at 298.15 K")
    sum_s, ng = element_sums(sub.atoms, refs)
    hf, s = nasa_h(sp, T0), nasa_s(sp, T0)
    if abs(hf) < 1e-3:
        hf = 0.0
    gf = hf - T0 * (s - sum_s)
    if abs(gf) < 1e-3:
        gf = 0.0
    src.add(cas, name, "Hf_real_298", hf, "kJ/kmol", SRC_NASA, "H/RT of the polynomial at 298.15 K")
    src.add(cas, name, "S_real_298", s, "kJ/(kmol K)", SRC_NASA,
            "S/R of the polynomial at 298.15 K (condensed state: no pressure correction)")
    src.add(cas, name, "Gf_real_298", gf, "kJ/kmol", "derived",
            "Hf - 298.15 (S - sum of element entropies %.4f at 101.325 kPa)" % sum_s)
    sub.rec[85], sub.rec[87], sub.rec[89] = nonzero(hf), nonzero(gf), s
    sub.rec[86] = sub.rec[88] = sub.rec[90] = 0.0
    sub.rec[132] = sum_s
    sub.rec[133], sub.rec[134], sub.rec[135] = 0.0, exergy_sum(sub.atoms), 0.0
    c, tlo, thi, dev, form = fit_solid_cp(sp)
    how = ("C0 + C1 T + C2 T^2 + C3 T^3 + %s fitted to NASA over %g..%g K (least squares of the "
           "relative deviation)" % (form, tlo, thi))
    note = "largest deviation from NASA %.2f %%" % (100 * dev)
    if sp["name"] in LAMBDA_SOLIDS:
        miss = solid_g_miss(sp, [f32(x) for x in c], tlo, thi)
        if miss > TOL_G_LAMBDA:
            raise BankError("%s: solid cp fit misses NASA's G/RT by %.3f" % (name, miss))
        note += ("; NASA's cp has the lambda peak of the magnetic transition at %g K, which no "
                 "five-term form follows: G/RT within %.3f of NASA's over the range"
                 % (LAMBDA_SOLIDS[sp["name"]], miss))
    elif dev > TOL_CP_SOLID:
        raise BankError("%s: solid cp fit misses NASA by %.2f %%" % (name, 100 * dev))
    sub.rec[111:116] = c
    sub.rec[116], sub.rec[117] = float(math.floor(tlo)), float(round(thi))
    src.add(cas, name, "cp_S", c + [tlo, thi], "kJ/(kmol K); K", SRC_NASA, how, note)
    src.add(cas, name, "cp_S_NASA", nasa_source(sp), "ranges; K; cp/R", SRC_NASA,
            "the species' polynomial as published (R = %s J/(mol K))" % R_NASA)
    sub.rec[136] = 5
    for q in ("Tc", "pc", "omega", "cp_ig", "Hf_ig_298"):
        src.add(cas, name, q, "", "", "none", "left empty", "solid")


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    src_dir = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "shared", "data",
                                                          "bank-sources")
    out_dir = argv[2] if len(argv) > 2 else here
    subs, src, skipped = build(src_dir)
    records = [pack(s, n) for n, s in enumerate(subs, start=1)]
    stamp = os.environ.get("SOURCE_DATE_EPOCH")
    date = (datetime.datetime.fromtimestamp(int(stamp), datetime.timezone.utc).date()
            if stamp else BANK_DATE)
    target = os.path.join(out_dir, BANK_NAME)
    with open(target + ".tmp", "wb") as f:
        f.write(header_record(len(records), date))
        for r in records:
            f.write(r)
    table = os.path.join(out_dir, TABLE_NAME)
    with open(table + ".tmp", "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["CAS", "substance", "quantity", "value", "unit", "source", "transformation",
                    "note"])
        w.writerows(src.rows)
    os.replace(target + ".tmp", target)
    os.replace(table + ".tmp", table)
    print("%s: %d substances; %s: %d rows" % (target, len(records), table, len(src.rows)))
    for s in skipped:
        print("  left out: %s" % s)


if __name__ == "__main__":
    try:
        main(sys.argv)
    except BankError as e:
        sys.exit("gen_stoffbank.py: %s" % e)
