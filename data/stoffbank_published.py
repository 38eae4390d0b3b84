"""Published values the large bank is checked against, and the checks gen_stoffbank.py applies.

Reads the copies in published/ (see published/README.md): formation data at 298.15 K of ATcT
1.112, NIST-JANAF 1998, the CRC Handbook and the NIST Chemistry WebBook, and the vapour-pressure
sets of the VDI Heat Atlas (PPDS), McGarry (1983) and Poling et al. (5th ed.). Standard library
only.

Also the pure liquid's evaporation as the programs compute it from a record (K of L = V from the
formation data of gas and liquid at 298.15 K carried to T with the cp sets) and the fit of the
liquid's enthalpy that makes it follow the record's own vapour pressure.
"""

import csv
import math
import os
import struct

R = 8.31451                  # kJ/(kmol K), the programs' gas constant
T0 = 298.15
P_BANK = 101.325             # kPa
LN_P = math.log(P_BANK / 100.0)

# A record's formation data within this of the nearest published value (kJ/kmol). 4 kJ/mol in G
# is a factor 5 in K at 298.15 K (R T ln 5 = 3.99 kJ/mol); the published tables themselves differ
# by up to a few kJ/mol for many organic substances.
TOL_FORMATION = 4000.0
# A vapour-pressure set is kept where it meets a published set within these: 10 % at 298.15 K
# (0.25 kJ/mol in a liquid's G) and 4 % at the published normal boiling point (about 1 K).
TOL_P_298 = 0.10
TOL_P_TB = 0.04
# Without a published set, a set is judged only by its own source's normal boiling point: it is
# left out where it misses 101.325 kPa there by more than 10 % (about 2.5 K), which no published
# set can vouch for.
TOL_P_TB_SOURCE = 0.10
# A published set is a reference where its normal boiling point lies within this of the source's
# Tb or of another published set's (K); a set that misses it describes another substance or holds
# a misprint.
TOL_TB_REFERENCE = 2.0
# A Wagner set carried this far below its range still serves to confirm another set at 298.15 K (K).
T_CARRY = 10.0
# The liquid's evaporation against its own vapour-pressure set over the range where the liquid cp,
# the gas cp and the set hold (up to 0.8 Tc, beyond which the second virial coefficient does not
# give the saturated vapour's fugacity): ln K within this of ln(f_sat/p0), and the normal boiling
# point the liquid data imply within TOL_TB_IMPLIED of the set's.
TOL_LN_K = 0.05
TOL_TB_IMPLIED = 1.0
T_CHECK_MAX = 0.8            # of Tc
T_RANGE_MIN = 25.0           # K, the least range above 298.15 K a liquid is kept for


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def _num(text):
    text = (text or "").strip()
    return float(text) if text else None


def _read(path, key):
    with open(path, newline="", encoding="utf-8") as f:
        return {r[key]: r for r in csv.DictReader(f, delimiter="\t")}


def root(fn, a, b, steps=200):
    """A zero of fn between a and b by bisection, or None where fn has one sign at both ends."""
    fa, fb = fn(a), fn(b)
    if fa is None or fb is None or fa * fb > 0.0:
        return None
    for _ in range(steps):
        m = 0.5 * (a + b)
        fm = fn(m)
        if fm is None:
            return None
        if fa * fm <= 0.0:
            b = m
        else:
            a, fa = m, fm
        if b - a < 1e-7:
            break
    return 0.5 * (a + b)


# ---------------------------------------------------------------------------------------
# Published vapour-pressure sets

class VapourSet:
    """One published set: p(T) in kPa over tmin..tmax, the normal boiling point it gives, and its
    constants in the form of the bank's slot that computes it exactly: ('WAGNER', W1..W10) or
    ('ANTOINE', A, B, C of log10(p/kPa) = A - B/(t/degC + C))."""

    def __init__(self, source, p_of_t, tmin, tmax, slot):
        self.source, self.p, self.tmin, self.tmax, self.slot = source, p_of_t, tmin, tmax, slot

        def ln_ratio(T):
            p = self.p(T)
            return None if p is None or p <= 0.0 else math.log(p / P_BANK)
        self.tb = root(ln_ratio, tmin, tmax * (1.0 - 1e-9))

    def holds(self, T):
        return self.tmin - 0.5 <= T <= self.tmax + 0.5


def wagner(T, tc, pc_kpa, coef, exponents):
    tau = 1.0 - T / tc
    if tau < 0.0:
        return None
    a, b, c, d = coef
    return pc_kpa * math.exp((a * tau + b * tau ** 1.5 + c * tau ** exponents[0] + d * tau ** exponents[1]) * tc / T)


SRC_VDI = "VDI Heat Atlas 2nd ed. (2010), PPDS equation"
SRC_MCGARRY = "McGarry, Ind. Eng. Chem. Process Des. Dev. 22 (1983) 313, Wagner equation"
SRC_POLING_W = "Poling, Prausnitz, O'Connell 5th ed., App. A, Wagner equation"
SRC_POLING_A = "Poling, Prausnitz, O'Connell 5th ed., App. A, Antoine equation"
SRC_ATCT = "ATcT 1.112 (Ruscic et al.)"
SRC_JANAF = "NIST-JANAF 4th ed. (Chase 1998)"
SRC_CRC = "CRC Handbook, Standard Thermodynamic Properties of Chemical Substances"
SRC_WEBBOOK = "NIST Chemistry WebBook (SRD 69)"

# Rows of the copies that name another substance than their registry number (see
# published/README.md).
MISFILED_SETS = {("1678-91-7", SRC_MCGARRY), ("1678-93-9", SRC_MCGARRY)}

# Values of the copies that contradict their own table (see published/README.md): left aside.
MISPRINTS = {
    # JANAF's liquid N2O4: its Gf and S give Hf = -19.57 kJ/mol (CRC -19.5); the copy lost the sign.
    ("10544-72-6", SRC_JANAF, "Hfl"),
    # CRC's aniline gas: its Hf and S give Gf = +167.9 kJ/mol; the copy has -7.0.
    ("62-53-3", SRC_CRC, "Gfg"),
    # CRC's liquid 1,4-dioxane: S 270.2 J/(mol K); the WebBook's gas S 299.9 with the heat of
    # vaporisation 38.1 kJ/mol at 5.1 kPa gives 197.0, the WebBook's liquid has 196.6.
    ("123-91-1", SRC_CRC, "S0l"),
}


class Published:
    """The published tables of published/, read once."""

    def __init__(self, folder):
        def path(name):
            return os.path.join(folder, name)
        self.atct_g = _read(path("atct_1.112_gas.tsv"), "CAS")
        self.atct_l = _read(path("atct_1.112_liquid.tsv"), "CAS")
        self.janaf = _read(path("janaf_1998.tsv"), "CAS")
        self.crc = _read(path("crc_standard_thermodynamic_properties.tsv"), "CAS")
        self.webbook = _read(path("webbook_constants.tsv"), "CAS")
        # The tables with Hf, S (and Gf) of gas and liquid, in the order of precedence.
        self.tables = ((SRC_JANAF, self.janaf), (SRC_CRC, self.crc), (SRC_WEBBOOK, self.webbook))
        self.sets = {}
        for name, key, source, exponents, low in (
                ("vdi_ppds_vapour_pressure.tsv", "CAS", SRC_VDI, (2.5, 5.0), "Tm"),
                ("wagner_mcgarry.tsv", "CASRN", SRC_MCGARRY, (3.0, 6.0), "Tmin"),
                ("wagner_poling.tsv", "CAS", SRC_POLING_W, (2.5, 5.0), "Tmin")):
            for cas, r in _read(path(name), key).items():
                tc, pc = _num(r["Tc"]), _num(r["Pc"]) / 1000.0
                a, b, c, d = coef = [_num(r[k]) for k in "ABCD"]
                top = _num(r["Tmax"]) if "Tmax" in r else tc
                self._add(cas, VapourSet(
                    source, lambda T, tc=tc, pc=pc, c=coef, e=exponents: wagner(T, tc, pc, c, e),
                    _num(r[low]) or top, top,
                    ("WAGNER", [a, b, c, exponents[0], d, exponents[1], 0.0, 0.0, tc, pc])))
        for cas, r in _read(path("antoine_poling.tsv"), "CASRN").items():
            a, b, c = (_num(r[k]) for k in "ABC")
            self._add(cas, VapourSet(SRC_POLING_A, lambda T, a=a, b=b, c=c: 10.0 ** (a - b / (T + c)) / 1000.0,
                                     _num(r["Tmin"]), _num(r["Tmax"]), ("ANTOINE", [a - 3.0, b, c + 273.15])))

    def _add(self, cas, vapour_set):
        if (cas, vapour_set.source) not in MISFILED_SETS:
            self.sets.setdefault(cas, []).append(vapour_set)

    def vapour_sets(self, cas, tb_source):
        """The published sets that serve as reference: those whose boiling point meets the
        source's Tb or another published set's within TOL_TB_REFERENCE, and those that hold
        298.15 K and meet another published set there within TOL_P_298 (that one carried at most
        T_CARRY below its range)."""
        every = self.sets.get(cas, [])
        sets = [s for s in every if s.tb is not None]
        out = []
        for s in every:
            others = [o.tb for o in sets if o is not s] + ([tb_source] if tb_source else [])
            if s.tb is not None and any(abs(s.tb - t) <= TOL_TB_REFERENCE for t in others):
                out.append(s)
            elif s.holds(T0) and any(o is not s and o.tmin - T_CARRY <= T0 <= o.tmax and o.p(T0) and
                                     abs(s.p(T0) / o.p(T0) - 1.0) <= TOL_P_298 for o in every):
                out.append(s)
        return out

    def _column(self, cas, column, before=()):
        """(source, value) of each table that has the column for cas, in the order of precedence,
        after those given; the WebBook's only where no other table has the quantity."""
        out = list(before)
        for source, table in self.tables:
            if source == SRC_WEBBOOK and out:
                break
            v = _num(table.get(cas, {}).get(column))
            if v is not None and (cas, source, column) not in MISPRINTS:
                out.append((source, v))
        return out

    def _every(self, cas, column):
        """(source, value) of every table that has the column for cas, the WebBook's included."""
        out = []
        for source, table in self.tables:
            v = _num(table.get(cas, {}).get(column))
            if v is not None and (cas, source, column) not in MISPRINTS:
                out.append((source, v))
        return out

    def all_enthalpies(self, cas, phase):
        """As enthalpies, with the WebBook's value also where another table has one: the
        witnesses of a record's value."""
        atct = (self.atct_g if phase == "g" else self.atct_l).get(cas)
        h = _num(atct["Hf%s" % phase]) if atct else None
        return ([] if h is None else [(SRC_ATCT, h)]) + self._every(cas, "Hf" + phase)

    def all_entropies(self, cas, phase):
        shift = R * LN_P if phase == "g" else 0.0
        return [(source, s - shift) for source, s in self._every(cas, "S0" + phase)]

    # Formation data, kJ/kmol and kJ/(kmol K) moved to the bank's 101.325 kPa; lists in the order
    # of precedence (ATcT, JANAF, CRC, WebBook).
    def enthalpies(self, cas, phase):
        atct = (self.atct_g if phase == "g" else self.atct_l).get(cas)
        h = _num(atct["Hf%s" % phase]) if atct else None
        return self._column(cas, "Hf" + phase, [] if h is None else [(SRC_ATCT, h)])

    def entropies(self, cas, phase):
        shift = R * LN_P if phase == "g" else 0.0
        return [(source, s - shift) for source, s in self._column(cas, "S0" + phase)]

    def liquid_cp(self, cas):
        """The CRC Handbook's liquid cp at 298.15 K (kJ/(kmol K)), or None."""
        return _num(self.crc.get(cas, {}).get("Cpl"))

    def gibbs(self, cas, phase, n_gas_elements):
        """Tabulated Gibbs energies of formation (kJ/kmol at 101.325 kPa)."""
        shift = T0 * R * LN_P * ((1.0 if phase == "g" else 0.0) - n_gas_elements)
        return [(source, g + shift) for source, g in self._column(cas, "Gf" + phase)]

    def gibbs_candidates(self, cas, phase, h_taken, sum_s, n_gas_elements):
        """Published Gibbs energies a record's G is judged by: the tabulated ones, those of each
        source's own H and S, and those of the enthalpy taken with each published S (so that a
        table whose G rests on an outdated H of its own still serves through its S)."""
        out = list(self.gibbs(cas, phase, n_gas_elements))
        hs = dict(self.enthalpies(cas, phase))
        for source, s in self.entropies(cas, phase):
            if source in hs:
                out.append((source + " (its H and S)", hs[source] - T0 * (s - sum_s)))
            if h_taken is not None:
                out.append(("H taken with the S of " + source, h_taken - T0 * (s - sum_s)))
        return out


def nearest(value, published):
    """(distance, source, published value) of the published value nearest to value, or None."""
    if not published:
        return None
    return min((abs(value - v), s, v) for s, v in published)


# ---------------------------------------------------------------------------------------
# A record's vapour-pressure sets against published ones

def judge_vapour_set(p_of_t, tmin, tmax, references, tb_source):
    """Whether a record's set agrees with the published sets at 298.15 K and at the normal
    boiling point: within TOL_P_298 of the nearest published set that holds 298.15 K, and within
    TOL_P_TB of 101.325 kPa at the nearest published boiling point, each where the record's set
    holds there; without a published set at either point, at the source's Tb. Returns (keep, note
    or reason)."""
    def holds(T):
        return tmin - 0.5 <= T <= tmax + 0.5
    checks = []
    if holds(T0):
        at = [(abs(p_of_t(T0) / r.p(T0) - 1.0), p_of_t(T0) / r.p(T0) - 1.0, r.source)
              for r in references if r.holds(T0)]
        if at:
            _, d, source = min(at)
            checks.append((abs(d) <= TOL_P_298, "%+.1f %% at 298.15 K (%s)" % (100 * d, source)))
    at = [(abs(p_of_t(r.tb) / P_BANK - 1.0), p_of_t(r.tb) / P_BANK - 1.0, r.tb, r.source)
          for r in references if r.tb is not None and holds(r.tb)]
    if at:
        _, d, tb, source = min(at)
        checks.append((abs(d) <= TOL_P_TB, "%+.1f %% at the boiling point %.2f K (%s)" % (100 * d, tb, source)))
    elif tb_source and holds(tb_source):
        d = p_of_t(tb_source) / P_BANK - 1.0
        checks.append((abs(d) <= TOL_P_TB_SOURCE, "%+.1f %% at the source's boiling point %.2f K (no "
                                                  "published set holds there; at most %g %%)"
                       % (100 * d, tb_source, 100 * TOL_P_TB_SOURCE)))
    if not checks:
        return True, "no published set and no boiling point in its range to judge it by"
    text = "; ".join(t for _, t in checks)
    if all(ok for ok, _ in checks):
        return True, "agrees with the published sets: " + text
    return False, ("misses the published sets: %s (more than %g %% at 298.15 K or %g %% at the "
                   "boiling point)" % (text, 100 * TOL_P_298, 100 * TOL_P_TB))


# ---------------------------------------------------------------------------------------
# The pure liquid's evaporation from a record (REC numbers of the *.Z07 layout)

def virial_b(tc, pc, omega, T):
    """Second virial coefficient (m3/kmol) and its T derivative, Pitzer and Curl (1957):
    B pc / (R Tc) = f0 + omega f1 in x = Tc / T, as the programs' virial equation forms it."""
    x = tc / T
    f0 = 0.1445 - 0.33 * x - 0.1385 * x ** 2 - 0.0121 * x ** 3
    f1 = 0.073 + 0.46 * x - 0.5 * x ** 2 - 0.097 * x ** 3 - 0.0073 * x ** 8
    g0 = -0.33 * x - 2 * 0.1385 * x ** 2 - 3 * 0.0121 * x ** 3        # x df0/dx
    g1 = 0.46 * x - 2 * 0.5 * x ** 2 - 3 * 0.097 * x ** 3 - 8 * 0.0073 * x ** 8
    pre = R * tc / pc
    return pre * (f0 + omega * f1), -pre * (g0 + omega * g1) / T


def frost_p(c, T):
    A, B, C, D, E, F, G, H, I = c
    return 10.0 ** (A + B / (T - 273.15 + C) + D * math.log10(T) + G * T + H * T ** I)


def wagner_p(w, T):
    """The WAGNER slot's p (kPa): W10 exp((W9/T)(W1 tau + W2 tau^1.5 + W3 tau^W4 + W5 tau^W6 +
    W7 tau^W8)), tau = 1 - T/W9, an exponent of 0 giving 1; None at or above W9."""
    tau = 1.0 - T / w[8]
    if tau <= 0.0:
        return None
    s = w[0] * tau + w[1] * tau ** 1.5 + sum(w[k] * (tau ** w[k + 1] if abs(w[k + 1]) > 1e-20 else 1.0)
                                             for k in (2, 4, 6))
    return w[9] * math.exp(s * w[8] / T)


def vapour_pressure_of_record(rec, T):
    """p_sat (kPa) of the stored FROST/KALKWARF set where its range holds T, else of the WAGNER
    set, else of the Antoine set (the order in which the programs take them by default); (None,
    None) where none does."""
    r = [f32(x) for x in rec]
    if r[34] > 1.0 and r[34] - 0.5 <= T <= r[35] + 0.5:
        return frost_p(r[25:34], T), "FROST/KALKWARF"
    if r[59] > 1.0 and r[59] - 0.5 <= T <= r[60] + 0.5 and wagner_p(r[49:59], T) is not None:
        return wagner_p(r[49:59], T), "WAGNER"
    if r[40] > 1.0 and r[40] - 0.5 <= T <= r[41] + 0.5:
        A, B, C = r[37:40]
        return 10.0 ** (A - B / (T - 273.15 + C)), "ANTOINE"
    return None, None


def vapour_range(rec):
    """The range (K) over which vapour_pressure_of_record has a value: the FROST/KALKWARF set's,
    the WAGNER set's and the Antoine set's, joined where they meet."""
    r = [f32(x) for x in rec]
    spans = sorted((a, b) for a, b in ((r[34], r[35]), (r[59], r[60]), (r[40], r[41])) if a > 1.0)
    if not spans:
        return None, None
    lo, hi = spans[0]
    for a, b in spans[1:]:
        if a - 1.0 <= hi:
            hi = max(hi, b)
    return lo, hi


def ln_fugacity(rec, T, dimer=None):
    """ln(f/p0) of the record's gas in its saturated vapour: p_sat of its own set with the
    fugacity coefficient exp(B p / RT); for a vapour that dimerises, the monomer's partial pressure."""
    p, _ = vapour_pressure_of_record(rec, T)
    if p is None:
        return None
    if dimer:
        return math.log(monomer_pressure(p, T, dimer) / P_BANK)
    b, _ = virial_b(f32(rec[7]), f32(rec[8]), f32(rec[10]), T)
    return math.log(p / P_BANK) + b * p / (R * T)


def monomer_pressure(p, T, dimer):
    """Partial pressure (kPa) of the monomer in a saturated vapour of total pressure p that
    dimerises with dH, dS (kJ/kmol, kJ/(kmol K), at 100 kPa)."""
    dh, ds = dimer
    k = math.exp(ds / R - dh / (R * T)) / 100.0
    return 2.0 * p / (1.0 + math.sqrt(1.0 + 4.0 * k * p))


def _poly_hs(c, T):
    """H(T) - H(T0) and S(T) - S(T0) of a power series C0 + C1 T + .. + C4 T^4."""
    h = sum(c[i] * (T ** (i + 1) - T0 ** (i + 1)) / (i + 1) for i in range(5))
    s = c[0] * math.log(T / T0) + sum(c[i] * (T ** i - T0 ** i) / i for i in range(1, 5))
    return h, s


def _sinh_hs(c, T):
    def hs(t):
        C0, C1, C2, C3, C4 = c
        x, y = C2 / t, C4 / t
        h = C0 * t + (C1 * C2 / math.tanh(x) if C1 else 0.0) - (C3 * C4 * math.tanh(y) if C3 else 0.0)
        s = (C0 * math.log(t) + (C1 * (x / math.tanh(x) - math.log(math.sinh(x))) if C1 else 0.0)
             - (C3 * (y * math.tanh(y) - math.log(math.cosh(y))) if C3 else 0.0))
        return h, s
    h1, s1 = hs(T)
    h0, s0 = hs(T0)
    return h1 - h0, s1 - s0


def gas_sets(rec):
    """The record's ideal-gas cp sets as (name, H and S from T0 to T, upper limit): the
    polynomial and, where the record has one, the sinh/cosh set."""
    r = [f32(x) for x in rec]
    out = [("polynomial", lambda T, c=r[62:67]: _poly_hs(c, T), r[68])]
    if r[70] > 1e-6 and r[75] > 1.0:
        out.append(("sinh/cosh", lambda T, c=r[70:75]: _sinh_hs(c, T), r[76]))
    return out


def ln_k_evaporation(rec, T, gas_hs, h_liquid=None):
    """ln K of L = V at T from the record's formation data at 298.15 K (the liquid's H replaced
    by h_liquid where given, its G kept) and the liquid's and the gas's cp set."""
    r = [f32(x) for x in rec]
    hl = r[85] if h_liquid is None else h_liquid
    dh0, dg0 = r[86] - hl, r[88] - r[87]
    ds0 = (dh0 - dg0) / T0
    hg, sg = gas_hs(T)
    hl_t, sl_t = _poly_hs(r[78:83], T)
    dh, ds = dh0 + hg - hl_t, ds0 + sg - sl_t
    return -(dh - T * ds) / (R * T)


def implied_boiling_point(rec, gas_hs, t_lo, t_hi, h_liquid=None):
    """T where p0 K of evaporation equals the saturated vapour's fugacity at 101.325 kPa."""
    tc, pc, om = f32(rec[7]), f32(rec[8]), f32(rec[10])

    def miss(T):
        b, _ = virial_b(tc, pc, om, T)
        return ln_k_evaporation(rec, T, gas_hs, h_liquid) - b * P_BANK / (R * T)
    return root(miss, t_lo, t_hi)


def set_boiling_point(rec, t_lo, t_hi):
    def miss(T):
        p, _ = vapour_pressure_of_record(rec, T)
        return None if p is None else math.log(p / P_BANK)
    return root(miss, t_lo, t_hi)


def evaporation_range(rec):
    """Range (K) over which the liquid's evaporation is judged: where the liquid cp, the gas's
    cp sets and the record's vapour-pressure sets hold, from 298.15 K up to 0.8 Tc."""
    r = [f32(x) for x in rec]
    lo_v, hi_v = vapour_range(rec)
    lo = max(T0, r[83], r[67], lo_v if lo_v else T0)
    hi = min([r[84], hi_v if hi_v else T0, T_CHECK_MAX * r[7]] + [top for _, _, top in gas_sets(rec)])
    return lo, hi


def grid(t_lo, t_hi):
    """The 41 points from t_lo to t_hi the evaporation is judged at."""
    return [t_lo + (t_hi - t_lo) * k / 40.0 for k in range(41)]


def evaporation_misses(rec, h_liquid, t_lo, t_hi, dimer=None):
    """(T, ln K of evaporation - ln(f_sat/p0)) over the grid of t_lo..t_hi with every gas cp set of
    the record, the liquid's H replaced by h_liquid."""
    ts = grid(t_lo, t_hi)
    ln_f = [ln_fugacity(rec, T, dimer) for T in ts]
    return [(T, ln_k_evaporation(rec, T, hs, h_liquid) - f)
            for _, hs, _ in gas_sets(rec) for T, f in zip(ts, ln_f)]


def fit_liquid_enthalpy(rec, h_liquid, t_lo, t_hi, dimer=None):
    """The liquid's H at 298.15 K (its G kept) that brings ln K of evaporation nearest to the
    record's ln(f_sat/p0) over t_lo..t_hi with every gas cp set of the record (least squares on
    the grid); the starting H is any value. H enters ln K linearly: lowering it by d adds
    d (1/T0 - 1/T) / R."""
    rows = [(miss, (1.0 / T0 - 1.0 / T) / R) for T, miss in evaporation_misses(rec, h_liquid, t_lo, t_hi, dimer)]
    den = sum(u * u for _, u in rows)
    d = -sum(m * u for m, u in rows) / den if den > 0.0 else 0.0
    return h_liquid - d


def evaporation_miss(rec, h_liquid, t_lo, t_hi, dimer=None):
    """The largest |ln K of evaporation - ln(f_sat/p0)| of evaporation_misses."""
    return max([0.0] + [abs(miss) for _, miss in evaporation_misses(rec, h_liquid, t_lo, t_hi, dimer)])


def fugacity_slope(rec, dimer=None):
    """R d ln f_sat / d(1/T) at 298.15 K (kJ/kmol), the heat of vaporisation the record's set asks
    for: a central difference over 0.02 K, kept inside the set's range."""
    lo, hi = vapour_range(rec)
    a, b = max(T0 - 0.01, lo - 0.5), min(T0 + 0.01, hi + 0.5)
    return R * (ln_fugacity(rec, b, dimer) - ln_fugacity(rec, a, dimer)) / (1.0 / a - 1.0 / b)


def boiling_point_misses(rec, h_liquid, t_lo, t_hi):
    """The largest |implied Tb - the set's Tb| over the gas cp sets, where the set's Tb lies in
    t_lo..t_hi (else 0), and the set's Tb."""
    tb = set_boiling_point(rec, t_lo, t_hi)
    if tb is None:
        return 0.0, None
    worst = 0.0
    for _, hs, _ in gas_sets(rec):
        ti = implied_boiling_point(rec, hs, max(200.0, t_lo - 50.0), t_hi + 30.0, h_liquid)
        worst = max(worst, abs(ti - tb) if ti is not None else math.inf)
    return worst, tb
