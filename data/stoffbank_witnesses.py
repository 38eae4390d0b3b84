"""Witnesses of a record's ideal-gas formation enthalpy and entropy beside the published tables,
and the choice among disagreeing values.

Group-balanced reactions: Benson's group additivity (S. W. Benson, Thermochemical Kinetics, 2nd
ed., Wiley 1976, ch. 2) makes the enthalpy of a reaction whose two sides hold the same groups
zero, and its entropy the change of the symmetry numbers alone: H(target) = sum nu_i H(i),
S(target) = sum nu_i (S(i) + R ln sigma_i) - R ln sigma_target, sigma the symmetry number
(external times internal rotors). Written this way the group values cancel, and each reaction
rests on the published values of its other members (which the reactions below name). The
homologous series of the checks are reactions of this kind as well (the mean of the two
neighbours, or one neighbour with the n-alkanes' CH2 increment). Standard library only.
"""

import math

R = 8.31451
T0 = 298.15
TOL = 4000.0                  # kJ/kmol in H, and in T0 S for entropies
LN_P = math.log(101.325 / 100.0)


def _r(name, members, sigma, quantities="HS", optical=1):
    return {"name": name, "members": members, "sigma": sigma, "quantities": quantities,
            "optical": optical}


# Target registry number -> reactions; members (nu, registry number, symmetry number).
# Symmetry numbers: CH3 rotor 3, t-butyl rotor 3, external C2v/C2 2, ethane 18, n-alkanes 18;
# a chiral target has two optical isomers (+ R ln 2).
REACTIONS = {
    "110-74-7": [   # n-propyl formate
        _r("methyl formate + 1-propanol - methanol",
           [(1, "107-31-3", 3), (1, "71-23-8", 3), (-1, "67-56-1", 3)], 3),
        _r("methyl formate + ethyl acetate - methyl acetate + n-butane - propane",
           [(1, "107-31-3", 3), (1, "141-78-6", 9), (-1, "79-20-9", 9), (1, "106-97-8", 18),
            (-1, "74-98-6", 18)], 3),
    ],
    "109-94-4": [   # ethyl formate
        _r("methyl formate + ethanol - methanol",
           [(1, "107-31-3", 3), (1, "64-17-5", 3), (-1, "67-56-1", 3)], 3),
        _r("methyl formate + ethyl acetate - methyl acetate",
           [(1, "107-31-3", 3), (1, "141-78-6", 9), (-1, "79-20-9", 9)], 3),
    ],
    "80-62-6": [    # methyl methacrylate
        _r("methacrylic acid + methyl acetate - acetic acid",
           [(1, "79-41-4", 3), (1, "79-20-9", 9), (-1, "64-19-7", 3)], 9),
        _r("methyl acrylate + methacrylic acid - acrylic acid",
           [(1, "96-33-3", 3), (1, "79-41-4", 3), (-1, "79-10-7", 1)], 9),
    ],
    "108-32-7": [   # propylene carbonate
        _r("ethylene carbonate + propylene oxide - ethylene oxide",
           [(1, "96-49-1", 2), (1, "75-56-9", 3), (-1, "75-21-8", 2)], 3),
    ],
    "111-70-6": [   # 1-heptanol
        _r("(1-hexanol + 1-octanol) / 2", [(0.5, "111-27-3", 3), (0.5, "111-87-5", 3)], 3),
        _r("1-hexanol + n-heptane - n-hexane",
           [(1, "111-27-3", 3), (1, "142-82-5", 18), (-1, "110-54-3", 18)], 3),
    ],
    "79-09-4": [    # propionic acid
        _r("(acetic acid + n-butyric acid) / 2", [(0.5, "64-19-7", 3), (0.5, "107-92-6", 3)], 3),
        _r("acetic acid + propanal - acetaldehyde",
           [(1, "64-19-7", 3), (1, "123-38-6", 3), (-1, "75-07-0", 3)], 3),
        _r("acetic acid + 2-butanone - acetone",
           [(1, "64-19-7", 3), (1, "78-93-3", 9), (-1, "67-64-1", 18)], 3),
    ],
    "6163-64-0": [  # methyl t-butyl sulfide
        _r("t-butyl mercaptan + ethyl methyl sulfide - ethanethiol",
           [(1, "75-66-1", 81), (1, "624-89-5", 9), (-1, "75-08-1", 3)], 243),
    ],
    "591-50-4": [   # iodobenzene
        _r("chlorobenzene + iodomethane - chloromethane",
           [(1, "108-90-7", 2), (1, "74-88-4", 3), (-1, "74-87-3", 3)], 2),
        _r("bromobenzene + iodoethane - bromoethane",
           [(1, "108-86-1", 2), (1, "75-03-6", 3), (-1, "74-96-4", 3)], 2),
    ],
    "108-20-3": [   # diisopropyl ether
        _r("diethyl ether + 2 (2-propanol - ethanol)",
           [(1, "60-29-7", 18), (2, "67-63-0", 9), (-2, "64-17-5", 3)], 162),
    ],
    "142-96-1": [   # di-n-butyl ether
        _r("diethyl ether + 2 (1-butanol - ethanol)",
           [(1, "60-29-7", 18), (2, "71-36-3", 3), (-2, "64-17-5", 3)], 18),
        _r("di-n-propyl ether + 2 (n-butane - propane)",
           [(1, "111-43-3", 18), (2, "106-97-8", 18), (-2, "74-98-6", 18)], 18),
    ],
    "141-43-5": [   # monoethanolamine
        _r("ethanol + ethylamine - ethane",
           [(1, "64-17-5", 3), (1, "75-04-7", 3), (-1, "74-84-0", 18)], 1),
    ],
    "623-53-0": [   # methyl ethyl carbonate
        _r("diethyl carbonate + methyl acetate - ethyl acetate",
           [(1, "105-58-8", 18), (1, "79-20-9", 9), (-1, "141-78-6", 9)], 9),
        _r("(dimethyl carbonate + diethyl carbonate) / 2",
           [(0.5, "616-38-6", 18), (0.5, "105-58-8", 18)], 9),
    ],
    "13509-27-8": [  # methyl phenyl carbonate
        _r("diethyl carbonate + phenyl acetate + methyl acetate - 2 ethyl acetate",
           [(1, "105-58-8", 18), (1, "122-79-2", 6), (1, "79-20-9", 9), (-2, "141-78-6", 9)], 6),
        _r("(dimethyl carbonate + diphenyl carbonate) / 2",
           [(0.5, "616-38-6", 18), (0.5, "102-09-0", 8)], 6, "H"),
    ],
    "3878-46-4": [  # ethyl phenyl carbonate
        _r("diethyl carbonate + phenyl acetate - ethyl acetate",
           [(1, "105-58-8", 18), (1, "122-79-2", 6), (-1, "141-78-6", 9)], 6),
        _r("(diethyl carbonate + diphenyl carbonate) / 2",
           [(0.5, "105-58-8", 18), (0.5, "102-09-0", 8)], 6, "H"),
    ],
    "763-29-1": [   # 2-methyl-1-pentene
        _r("2-methyl-1-butene + n-pentane - n-butane",
           [(1, "563-46-2", 9), (1, "109-66-0", 18), (-1, "106-97-8", 18)], 9),
        _r("isobutene + 1-pentene - propene",
           [(1, "115-11-7", 18), (1, "109-67-1", 3), (-1, "115-07-1", 3)], 9),
    ],
    "674-76-0": [   # 4-methyl-trans-2-pentene
        _r("trans-2-pentene + isobutane - propane",
           [(1, "646-04-8", 9), (1, "75-28-5", 81), (-1, "74-98-6", 18)], 27),
        _r("4-methyl-1-pentene + trans-2-butene - 1-butene",
           [(1, "691-37-2", 9), (1, "624-64-6", 18), (-1, "106-98-9", 3)], 27),
    ],
    "691-38-3": [   # 4-methyl-cis-2-pentene
        _r("cis-2-pentene + isobutane - propane",
           [(1, "627-20-3", 9), (1, "75-28-5", 81), (-1, "74-98-6", 18)], 27),
        _r("4-methyl-1-pentene + cis-2-butene - 1-butene",
           [(1, "691-37-2", 9), (1, "590-18-1", 18), (-1, "106-98-9", 3)], 27),
    ],
    "111-46-6": [   # diethylene glycol
        _r("2 ethylene glycol + diethyl ether - 2 ethanol",
           [(2, "107-21-1", 2), (1, "60-29-7", 18), (-2, "64-17-5", 3)], 2, "H"),
    ],
    "919-94-8": [   # ethyl tert-pentyl ether
        _r("TAME + ethanol - methanol",
           [(1, "994-05-8", 81), (1, "64-17-5", 3), (-1, "67-56-1", 3)], 81),
        _r("ETBE + n-butane - propane",
           [(1, "637-92-3", 243), (1, "106-97-8", 18), (-1, "74-98-6", 18)], 81),
    ],
    "79-10-7": [    # acrylic acid
        _r("methacrylic acid + propene - isobutene",
           [(1, "79-41-4", 3), (1, "115-07-1", 3), (-1, "115-11-7", 18)], 1),
    ],
    "589-34-4": [   # 3-methylhexane
        _r("3-methylpentane + n-hexane - n-pentane",
           [(1, "96-14-0", 27), (1, "110-54-3", 18), (-1, "109-66-0", 18)], 27, optical=2),
        _r("2-methylhexane + 3-methylpentane - 2-methylpentane",
           [(1, "591-76-4", 27), (1, "96-14-0", 27), (-1, "107-83-5", 27)], 27, optical=2),
    ],
    "108-93-0": [   # cyclohexanol
        _r("cyclohexane + 2-propanol - propane",
           [(1, "110-82-7", 6), (1, "67-63-0", 9), (-1, "74-98-6", 18)], 1),
    ],
    "108-90-7": [   # chlorobenzene
        _r("benzene + chloroethane - ethane",
           [(1, "71-43-2", 12), (1, "75-00-3", 3), (-1, "74-84-0", 18)], 2, "S"),
    ],
    "108-18-9": [   # diisopropylamine
        _r("diethylamine + 2 (2-propanol - ethanol)",
           [(1, "109-89-7", 9), (2, "67-63-0", 9), (-2, "64-17-5", 3)], 81),
    ],
    "99-94-5": [    # p-toluic acid
        _r("benzoic acid + toluene - benzene",
           [(1, "65-85-0", 2), (1, "108-88-3", 6), (-1, "71-43-2", 12)], 6, "H"),
    ],
    "118-96-7": [   # 2,4,6-trinitrotoluene
        _r("2,4-dinitrotoluene + nitrobenzene - benzene",
           [(1, "121-14-2", 3), (1, "98-95-3", 4), (-1, "71-43-2", 12)], 6, "H"),
    ],
    "882-33-7": [   # diphenyl disulfide
        _r("diethyl disulfide + 2 (thiophenol - ethanethiol)",
           [(1, "110-81-6", 18), (2, "108-98-5", 2), (-2, "75-08-1", 3)], 8, "H"),
    ],
    "111-42-2": [   # diethanolamine
        _r("diethylamine + 2 (ethanol - ethane)",
           [(1, "109-89-7", 9), (2, "64-17-5", 3), (-2, "74-84-0", 18)], 1, "H"),
    ],
    "102-71-6": [   # triethanolamine
        _r("triethylamine + 3 (ethanol - ethane)",
           [(1, "121-44-8", 27), (3, "64-17-5", 3), (-3, "74-84-0", 18)], 1, "H"),
    ],
    "76589-16-7": [  # 2-methoxy-2-methylheptane
        _r("MTBE + n-octane - n-butane",
           [(1, "1634-04-4", 243), (1, "111-65-9", 18), (-1, "106-97-8", 18)], 81),
        _r("TAME + n-heptane - n-butane",
           [(1, "994-05-8", 81), (1, "142-82-5", 18), (-1, "106-97-8", 18)], 81),
    ],
}


# Homologous series: members (registry number, symmetry number) one CH2 apart, from the second
# member on (the first members, methane, methanol, formic acid, the methyl esters, ..., keep the
# effects of their end groups). Each member with both neighbours in the bank has the witness "(previous + next) / 2".
SERIES = {
    "n-alkanes": [(c, 18) for c in (
        "74-84-0", "74-98-6", "106-97-8", "109-66-0", "110-54-3", "142-82-5", "111-65-9", "111-84-2",
        "124-18-5", "1120-21-4", "112-40-3", "629-50-5", "629-59-4", "629-62-9", "544-76-3", "629-78-7",
        "593-45-3", "629-92-5", "112-95-8")],
    "1-alkanols": [(c, 3) for c in (
        "64-17-5", "71-23-8", "71-36-3", "71-41-0", "111-27-3", "111-70-6", "111-87-5", "143-08-8",
        "112-30-1")],
    "alkyl formates": [(c, 3) for c in ("109-94-4", "110-74-7", "592-84-7", "638-49-3")],
    "alkyl acetates": [(c, 9) for c in ("141-78-6", "109-60-4", "123-86-4", "628-63-7", "142-92-7")],
    "carboxylic acids": [(c, 3) for c in ("64-19-7", "79-09-4", "107-92-6", "109-52-4", "142-62-1",
                                          "111-14-8")],
    "methyl n-alkyl ethers": [("540-67-0", 9), ("557-17-5", 9), ("628-28-4", 9)],
    "2-alkanones": [("78-93-3", 9), ("107-87-9", 9), ("591-78-6", 9), ("110-43-0", 9),
                    ("111-13-7", 9)],
    "n-aldehydes": [(c, 3) for c in ("75-07-0", "123-38-6", "123-72-8", "110-62-3", "66-25-1",
                                     "111-71-7")],
}


def _series_reactions():
    for name, members in SERIES.items():
        for (a, sa), (b, sb), (c, sc) in zip(members, members[1:], members[2:]):
            REACTIONS.setdefault(b, []).append(
                _r("of the %s: (previous + next) / 2" % name, [(0.5, a, sa), (0.5, c, sc)], sb))


_series_reactions()


class References:
    """The gas H and S (101.325 kPa) of a reaction's members: the published tables (ATcT, JANAF,
    CRC, WebBook, in that order), else the NASA Glenn polynomial, else the ChemSep record where
    its own H, G and S agree within 1 kJ/mol; with the source of each."""

    def __init__(self, published, nasa, chemsep):
        self.published, self.nasa, self.chemsep = published, nasa, chemsep

    def h(self, cas):
        values = self.published.enthalpies(cas, "g")
        if values:
            return values[0]
        if cas in self.nasa:
            return "NASA Glenn", self.nasa[cas][0]
        return self._chemsep(cas, 0)

    def s(self, cas):
        values = self.published.all_entropies(cas, "g")
        if values:
            return values[0]
        if cas in self.nasa:
            return "NASA Glenn", self.nasa[cas][1] - R * LN_P
        return self._chemsep(cas, 1)

    def _chemsep(self, cas, k):
        c = self.chemsep.get(cas)
        if c is None or c["sum_s"] is None:
            return None
        h, s, g = c["H"], c["S"], c["G"]
        if None in (h, s, g) or abs(g - (h - T0 * (s - c["sum_s"]))) > 1000.0:
            return None
        return "ChemSep 8.3 (its H, G and S agree)", (h, s)[k]


def reaction_values(cas, quantity, refs):
    """(name, value, members' sources) of each reaction for the target that has every member's
    value; quantity 'H' (kJ/kmol) or 'S' (kJ/(kmol K) at 101.325 kPa)."""
    out = []
    for r in REACTIONS.get(cas, []):
        if quantity not in r["quantities"]:
            continue
        total, used = 0.0, []
        for nu, member, sigma in r["members"]:
            got = refs.h(member) if quantity == "H" else refs.s(member)
            if got is None:
                break
            source, v = got
            total += nu * (v + (R * math.log(sigma) if quantity == "S" else 0.0))
            used.append("%s %s" % (member, source.split(",")[0].split(" (")[0]))
        else:
            if quantity == "S":
                total += R * math.log(r["optical"] / r["sigma"])
            out.append(("group-balanced reaction " + r["name"], total, "; ".join(used)))
    return out


def choose(candidates, scale=1.0):
    """The value most witnesses support. candidates: (witness, value) pairs, several per witness
    allowed (a table's gas value and its liquid carried to the gas are one witness). A value is
    supported by each witness with a value within TOL (scale: T0 for entropies, so that the
    tolerance is that of T0 S; witnesses with the same value count once). Returns (value, its
    witness, supporters, spread, support) for the value with the most support, ties to the least
    summed distance to its supporters, then to the first."""
    best = None
    for k, (who, v) in enumerate(candidates):
        near = {}
        for w, x in candidates:
            d = abs(x - v) * scale
            if d <= TOL and (w not in near or d < near[w][0]):
                near[w] = (d, x)
        # Two tables with the same number copy one value: one witness.
        count = len({round(x, 1) for _, x in near.values()})
        key = (-count, sum(d for d, _ in near.values()), k)
        if best is None or key < best[0]:
            best = (key, v, who, sorted(near))
    values = [v for _, v in candidates]
    return best[1], best[2], best[3], (min(values), max(values)), -best[0][0]
