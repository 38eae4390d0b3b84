/*
 * Evaluates the temperature functions of stored parameter sets: vapour pressure (Antoine,
 * FROST/KALKWARF, Wagner or the two-point August line), liquid and solid density, enthalpy of
 * vaporization and heat capacity. Each function has an overload on a single set and others that
 * pick the set from an editor list or the project components by 1-based index, checking that index
 * first. Results that do not fit a float become kKeinWert or raise a fehler flag. abstand reports,
 * in whole kelvin, how far T lies outside a set's limits. MolvolumenBerechnen runs these for all
 * components at the system temperature and stores vapour pressure and molar volume.
 */
#include "databank/Temperaturfunktionen.hpp"

#include "Listenzugriff.hpp"

#include "common/constants.hpp"
#include "common/number_text.hpp"
#include "thermo/correlations.hpp"
#include "thermo/vapour_pressure.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vestral::databank {

namespace Phasenzustaende = projekt::Phasenzustaende;

namespace {

// ln 10, the factor in the derivative of log10 p used by the Newton steps in frostP0.
constexpr double kLn10 = 2.302585092994046;

// A value that fits a single-precision result.
bool einfachGenau(double x) { return std::isfinite(x) && std::fabs(x) <= FLT_MAX; }

// Whole number, half to even; held within the int range.
int ganz(double x) {
    if (std::isnan(x)) return 0;
    // roundHalfEven turns 2.5 into 2 and -7.5 into -8; the clamp keeps the cast defined for huge
    // values.
    return static_cast<int>(std::clamp(roundHalfEven(x), -2147483647.0, 2147483647.0));
}

// A limit below 1 K counts as not given.
bool grenzeDa(std::int16_t t) { return t >= 1; }

using detail::platz;
using detail::imBereich;

// abstand becomes negative below the range and positive above it, and stays untouched inside; T =
// 400 with hi = 350 gives 50.
void grenzenPruefen(double T, double lo, double hi, int& abstand) {
    if (T < lo) abstand = ganz(T - lo);
    if (T > hi) abstand = ganz(T - hi);
}

// Explicit FROST/KALKWARF terms without the p term, log10 p.
double frostKonstant(const projekt::PLVFrostSatz& s, double T) {
    // The B/(t+C) term uses Celsius; the other terms use kelvin.
    const double t = T - kZeroCelsius;
    return double(s.A) + double(s.B) / (t + double(s.C)) + double(s.D) * std::log10(T) +
           double(s.G) * T + double(s.H) * std::pow(T, double(s.I));
}

// With E zero, p is explicit. Otherwise log10 p = k + E·p/T^(F+2) is solved by Newton's method on
// f(p) = k + faktor·p - log10 p, starting from p = 10^k, until a step changes p by less than 1e-4
// relative. Too small a p, a non-finite value, a flat derivative or kFrostMaxSchritte steps
// without convergence all give false.
bool frostP0(const projekt::PLVFrostSatz& s, double T, double& p) {
    const double k = frostKonstant(s, T);
    if (!std::isfinite(k)) return false;
    p = std::pow(10.0, k);
    if (std::fabs(s.E) <= kLeer) return einfachGenau(p);
    const double faktor = double(s.E) / std::pow(T, double(s.F) + 2.0);
    if (!std::isfinite(faktor) || !std::isfinite(p)) return false;
    for (int schritt = 0; schritt < kFrostMaxSchritte; ++schritt) {
        if (p < 1e-120) return false;
        const double f = k + faktor * p - std::log10(p);
        const double fs = faktor - 1.0 / (p * kLn10);
        if (!std::isfinite(f) || !std::isfinite(fs) || std::fabs(fs) < 1e-50) return false;
        const double neu = p - f / fs;
        if (!std::isfinite(neu)) return false;
        const bool fertig = std::fabs((neu - p) / p) < 1e-4;
        p = neu;
        // The last step is kept, and the result must be positive and at most 3.403e38.
        if (fertig) return p > 0.0 && p <= 3.403e38;
    }
    return false;
}

bool wagnerP0(const projekt::PLVWagnerSatz& s, double T, double& p) {
    // W9 takes the place of the critical temperature: above it tau is negative and no pressure is
    // given.
    const double tau = 1.0 - T / double(s.W9);
    if (!std::isfinite(tau) || tau < 0.0) return false;
    const thermo::WagnerCoef c{s.W1, s.W2, s.W3, s.W4, s.W5, s.W6, s.W7, s.W8};
    // The editor takes every stored exponent as it is.
    const double S = thermo::wagnerSum(c, tau, 0.0);
    // A sum beyond ±50 is refused before exp; then p = W10·exp(W9·S/T).
    if (!std::isfinite(S) || std::fabs(S) > 50.0) return false;
    p = double(s.W10) * std::exp(double(s.W9) * S / T);
    return true;
}

// No limit at a zero argument: an empty set shows no value in the editor.
double sinhForm(const projekt::CpSatz& s, double T) {
    return thermo::cpHyperbolic({s.C0, s.C1, s.C2, s.C3, s.C4}, T, false);
}

// Three forms: with C0 zero the constant-free one, with |C4| up to schwelle the power series,
// otherwise C4 moves to the sixth coefficient for cpPolynomial.
double polynomForm(const projekt::CpSatz& s, double T, double schwelle) {
    if (s.C0 == 0.0f) return thermo::cpWithoutConstant({0.0, s.C1, s.C2, s.C3, s.C4, 0.0}, T);
    if (std::fabs(double(s.C4)) <= schwelle)
        return thermo::cpPowerSeries({s.C0, s.C1, s.C2, s.C3, s.C4, 0.0}, T);
    return thermo::cpPolynomial({s.C0, s.C1, s.C2, s.C3, 0.0, s.C4}, T);
}

// Editor form of a density set: linear about a reference temperature when both limits are 0.
thermo::DensityCoef dichteForm(const projekt::Par40Satz& s, int& tlo, int& thi) {
    thermo::DensityCoef f;
    if (s.TLo == 0 && s.THi == 0) {
        // Chosen so that A + B·T equals K1 at T = K3 with slope K2; K3 = 293.15 gives limits 283
        // and 303.
        f.A = double(s.K[1]) - double(s.K[2]) * double(s.K[3]);
        f.B = s.K[2];
        tlo = ganz(double(s.K[3]) - 10.0);
        thi = ganz(double(s.K[3]) + 10.0);
    } else {
        f = {s.K[1], s.K[2], s.K[3], s.K[4], s.K[5], s.K[6], s.K[7], s.Tcr};
        tlo = s.TLo;
        thi = s.THi;
    }
    return f;
}

// Infinity, NaN or anything outside float range becomes kKeinWert.
float ergebnis(double x) { return einfachGenau(x) ? static_cast<float>(x) : kKeinWert; }

}  // namespace

double SinusHyperbolicus(double x) { return std::sinh(x); }
double CosinusHyperbolicus(double x) { return std::cosh(x); }

// Fits ln p = A + B/T through (Tb, kStandardPressure) and (Tc, Pc). Subtracting the two equations
// gives B = Tb·Tc·ln(Pc/kStandardPressure)/(Tb - Tc), and A then follows from the critical point.
// A Pc that is not above 0, Tb equal to Tc, Tc zero or a result outside float range returns false
// and leaves satz unchanged. On success the set's range becomes Tb..Tc.
bool AugustKonstantenBerechnen(projekt::PLVAugustSatz& satz, float tc, float pc, float tb) {
    const double Tc = tc, Pc = pc, Tb = tb;
    if (!(Pc > 0.0) || Tb == Tc || Tc == 0.0) return false;
    const double B = Tb * Tc * std::log(Pc / kStandardPressure) / (Tb - Tc);
    const double A = std::log(Pc) - B / Tc;
    if (!einfachGenau(A) || !einfachGenau(B)) return false;
    satz.A = static_cast<float>(A);
    satz.B = static_cast<float>(B);
    satz.TLo = tb;
    satz.THi = tc;
    return true;
}

// Uses the held component's Tkrit, pkrit and Tsiede; returns false when index i is not held.
bool AugustKonstantenBerechnen(projekt::Komponenten& komponenten, int i) {
    if (!komponenten.Stoffe.hatMitVorschau(i)) return false;
    const auto& k = komponenten.Stoffe.mitVorschau(i).Komponente;
    return AugustKonstantenBerechnen(komponenten.Stoffe.mitVorschau(i).PLVSatzAugust, k.Tkrit, k.pkrit, k.Tsiede);
}

// Limits are always checked for Antoine, only when both are set for FROST and Wagner, and only
// below TLo for August. A failure returns 0 with fehler set, and a pressure that rounds to 0 as a
// float also counts as a failure. abstand may already be set when fehler is returned.
float DampfdruckP0(const DampfdruckSaetze& s, int gl, double T, int& abstand, bool& fehler) {
    abstand = 0;
    fehler = false;
    double p0 = 0.0;
    bool ok = std::isfinite(T);
    if (ok) {
        switch (gl) {
        case kAntoineN:
        case kAntoineH: {
            const projekt::PLV3Satz& a = gl == kAntoineN ? s.antoineN : s.antoineH;
            grenzenPruefen(T, a.TLo, a.THi, abstand);
            double slope = 0.0;
            // antoineSet takes Celsius; its slope output is not used here.
            thermo::antoineSet(a.A, a.B, a.C, T - kZeroCelsius, p0, slope);
            break;
        }
        case kFrost:
            if (grenzeDa(s.frost.TLo) && grenzeDa(s.frost.THi))
                grenzenPruefen(T, s.frost.TLo, s.frost.THi, abstand);
            ok = frostP0(s.frost, T, p0);
            break;
        case kWagner:
            if (grenzeDa(s.wagner.TLo) && grenzeDa(s.wagner.THi))
                grenzenPruefen(T, s.wagner.TLo, s.wagner.THi, abstand);
            ok = wagnerP0(s.wagner, T, p0);
            break;
        case kAugust:
            if (T < double(s.august.TLo)) abstand = ganz(T - double(s.august.TLo));
            // The same line that AugustKonstantenBerechnen fits.
            p0 = std::exp(double(s.august.A) + double(s.august.B) / T);
            break;
        default:
            ok = false;
        }
    }
    if (!ok || !einfachGenau(p0) || static_cast<float>(p0) == 0.0f) {
        fehler = true;
        return 0.0f;
    }
    return static_cast<float>(p0);
}

namespace {

float dampfdruckAusSaetzen(const projekt::Parametersaetze& q, double T, int gl, int& abstand, bool& fehler) {
    const DampfdruckSaetze s{q.PLVSatzAntoineN, q.PLVSatzAntoineH, q.PLVSatzFrost, q.PLVSatzWagner,
                             q.PLVSatzAugust};
    return DampfdruckP0(s, gl, T, abstand, fehler);
}

}  // namespace

float DampfdruckP0(const std::vector<projekt::Parametersaetze>& edit, int i, double T, int gl,
                   int& abstand, bool& fehler) {
    abstand = 0;
    // fehler starts true, so an index outside edit reports failure.
    fehler = true;
    if (!imBereich(edit, i)) return 0.0f;
    return dampfdruckAusSaetzen(edit[platz(i)], T, gl, abstand, fehler);
}

float DampfdruckP0(const projekt::Komponenten& komponenten, int i, double T, int gl, bool warnen, int& abstand,
                   bool& fehler, const Melder& melder) {
    abstand = 0;
    fehler = true;
    if (!komponenten.Stoffe.hatMitVorschau(i)) return 0.0f;
    const float p0 = dampfdruckAusSaetzen(komponenten.Stoffe.mitVorschau(i).saetze(), T, gl, abstand, fehler);
    // Only a T more than 5 K above the upper limit warns, since a T below the range gives a
    // negative abstand; an August set therefore never warns.
    if (!fehler && warnen && abstand > 5) {
        const std::string name =
            komponenten.Stoffe.hatMitVorschau(i) ? komponenten.Stoffe.mitVorschau(i).Komponente.Name : std::string();
        melden(melder, Symbol::Ausruf, "Warnung für Dampfdruck p0 von " + name,
               " T außerhalb Parameter-Gültigkeit! (T - T(lim) = " + std::to_string(abstand) +
                   " K)");
    }
    return p0;
}

// Returns the molar volume M/rho, not the density. A T above tkrit, a density below 1e-6 or a
// volume outside float range sets fehler and gives 0. With A nonzero the pole form is used, plus
// the root term when G is nonzero and T does not exceed Tcr; otherwise the power form is used.
float RhoLBerechnen(const projekt::Par40Satz& s, float molmasse, float tkrit, double T,
                    bool& fehler) {
    fehler = true;
    if (!std::isfinite(T) || T > double(tkrit)) return 0.0f;
    const thermo::DensityCoef c{s.K[1], s.K[2], s.K[3], s.K[4], s.K[5], s.K[6], s.K[7], s.Tcr};
    double rho;
    if (std::fabs(c.A) > 1e-6) {
        rho = thermo::densityWithPole(c, T);
        if (std::fabs(c.G) > 1e-6 && T <= c.Tcr) rho += thermo::densityRootTerm(c, T);
    } else {
        rho = thermo::densityPowerForm(c, T);
    }
    if (!std::isfinite(rho) || rho < 1e-6) return 0.0f;
    const double v = double(molmasse) / rho;
    if (!einfachGenau(v)) return 0.0f;
    fehler = false;
    return static_cast<float>(v);
}

float RhoLBerechnen(const projekt::Komponenten& komponenten, int i, double T, bool& fehler) {
    fehler = true;
    if (!komponenten.Stoffe.hatMitVorschau(i)) return 0.0f;
    const auto& k = komponenten.Stoffe.mitVorschau(i).Komponente;
    return RhoLBerechnen(komponenten.Stoffe.mitVorschau(i).RhoLSatz, k.Molmasse, k.Tkrit, T, fehler);
}

// Returns the liquid density itself, for the editor curve. With A nonzero, any nonzero E, F or G
// needs a nonzero Tcr and T/Tcr at most 1, or there is no value; without them the cubic is used.
// With A zero the power form is used. tlo and thi come from dichteForm.
float RhoLKurveBerechnen(const projekt::Par40Satz& s, double T, int& tlo, int& thi) {
    const thermo::DensityCoef f = dichteForm(s, tlo, thi);
    double rho;
    if (std::fabs(static_cast<float>(f.A)) > kLeer) {
        if (std::fabs(f.E) + std::fabs(f.F) + std::fabs(f.G) > double(kLeer)) {
            // Testing Tcr for zero first keeps T/Tcr from being formed with a zero divisor.
            if (f.Tcr == 0.0 || T / f.Tcr > 1.0) return kKeinWert;
            rho = thermo::densityWithPole(f, T) + thermo::densityRootTerm(f, T);
        } else {
            rho = thermo::densityCubic(f, T);
        }
    } else {
        rho = thermo::densityPowerForm(f, T);
    }
    return ergebnis(rho);
}

float RhoLKurveBerechnen(const std::vector<projekt::Parametersaetze>& edit, int i, double T, int& tlo,
                         int& thi) {
    tlo = thi = 0;
    if (!imBereich(edit, i)) return kKeinWert;
    return RhoLKurveBerechnen(edit[platz(i)].RhoLSatz, T, tlo, thi);
}

// The solid set is always evaluated as a cubic in its editor form.
float RhoSBerechnen(const projekt::Par40Satz& s, double T, int& tlo, int& thi) {
    return ergebnis(thermo::densityCubic(dichteForm(s, tlo, thi), T));
}

float RhoSBerechnen(const std::vector<projekt::Parametersaetze>& edit, int i, double T, int& tlo, int& thi) {
    tlo = thi = 0;
    if (!imBereich(edit, i)) return kKeinWert;
    return RhoSBerechnen(edit[platz(i)].RhoSSatz, T, tlo, thi);
}

// Computes A·(1 - tr)^(beta + C·tr + D·tr² + E·tr³)·exp(-alpha·tr) with tr = T/K7; a zero K7 or tr
// above 1 gives no value.
float VerdampfungsenthalpieBerechnen(const projekt::HLVParSatz& s, double T) {
    if (s.K7 == 0.0f) return kKeinWert;
    const double tr = T / double(s.K7);
    if (!std::isfinite(tr) || tr > 1.0) return kKeinWert;
    const double A = s.K[1], alpha = s.K[2], beta = s.K[3], C = s.K[4], D = s.K[5], E = s.K[6];
    const double exponent = beta + C * tr + D * tr * tr + E * tr * tr * tr;
    return ergebnis(A * std::pow(1.0 - tr, exponent) * std::exp(-alpha * tr));
}

float VerdampfungsenthalpieBerechnen(const std::vector<projekt::Parametersaetze>& edit, int i, double T) {
    if (!imBereich(edit, i)) return kKeinWert;
    return VerdampfungsenthalpieBerechnen(edit[platz(i)].HLVSatz, T);
}

// Type 1 is the polynomial with threshold 1 and type 2 the sinh form. Types 4 and 5 use the sinh
// form when |C2| reaches cpDipprGrenze and the polynomial with threshold 10 otherwise. A negative
// T gives kKeinWert; an unknown type gives 0.
float CpFunktion(const projekt::CpSatz& s, int typ, double T, float cpDipprGrenze) {
    if (!std::isfinite(T) || T < 0.0) return kKeinWert;
    double cp;
    switch (typ) {
    case 1: cp = polynomForm(s, T, 1.0); break;
    case 2: cp = sinhForm(s, T); break;
    case 4:
    case 5:
        cp = std::fabs(s.C2) >= cpDipprGrenze ? sinhForm(s, T) : polynomForm(s, T, 10.0);
        break;
    default: return 0.0f;
    }
    return ergebnis(cp);
}

float CpFunktion(const std::vector<projekt::Parametersaetze>& edit, int i, int typ, double T,
                 float cpDipprGrenze) {
    // A member pointer picks the set for the type. The type is checked before the index, so an
    // unknown type gives 0 even for a bad index.
    projekt::CpSatz projekt::Parametersaetze::* satz = nullptr;
    switch (typ) {
    case 1: satz = &projekt::Parametersaetze::CpSatzIGPoly; break;
    case 2: satz = &projekt::Parametersaetze::CpSatzIGSinh; break;
    case 4: satz = &projekt::Parametersaetze::CpSatzS; break;
    case 5: satz = &projekt::Parametersaetze::CpSatzL; break;
    default: return 0.0f;
    }
    if (!imBereich(edit, i)) return kKeinWert;
    return CpFunktion(edit[platz(i)].*satz, typ, T, cpDipprGrenze);
}

// Makes two passes over the n components. The first stores the vapour pressure at TSystem, or 0
// when a component has no equation or the calculation fails; the second stores the liquid molar
// volume. Failing component numbers are appended, each followed by a space, e.g. "2 5 ".
void MolvolumenBerechnen(projekt::Komponenten& komponenten, const projekt::Bedingungen& bedingungen,
                         const projekt::Projektstatus& status, std::string& dampfdruckfehler,
                         std::string& dichtefehler, const Melder& melder) {
    const int n = std::min<int>(komponenten.AnzahlStoffe, komponenten.Stoffe.size());
    dampfdruckfehler.clear();
    for (int i = 1; i <= n; ++i) {
        const int gl = komponenten.Stoffe.mitVorschau(i).DampfdruckGl;
        int abstand = 0;
        bool fehler = false;
        double p0 = 0.0;
        if (gl != kKeineGl) {
            p0 = DampfdruckP0(komponenten, i, bedingungen.TSystem, gl, true, abstand, fehler, melder);
            if (fehler) {
                p0 = 0.0;
                dampfdruckfehler += std::to_string(i) + " ";
            }
        }
        komponenten.Stoffe.mitVorschau(i).DampfdruckT = p0;
    }

    dichtefehler.clear();
    // With the database, the full density equation gives the volume. Without it, only K[1] of the
    // liquid and solid sets is taken, as a fixed density.
    if (!status.OhneDatenbank) {
        for (int i = 1; i <= n; ++i) {
            bool fehler = false;
            const float v = RhoLBerechnen(komponenten, i, bedingungen.TSystem, fehler);
            if (fehler) {
                dichtefehler += std::to_string(i) + " ";
                komponenten.Stoffe.mitVorschau(i).MolvolumenL = 0.0;
            } else {
                komponenten.Stoffe.mitVorschau(i).MolvolumenL = v;
            }
        }
        return;
    }
    for (int i = 1; i <= n; ++i) {
        const double m = komponenten.Stoffe.mitVorschau(i).Komponente.Molmasse;
        const double rhoL = double(komponenten.Stoffe.mitVorschau(i).RhoLSatz.K[1]);
        const double rhoS = double(komponenten.Stoffe.mitVorschau(i).RhoSSatz.K[1]);
        double& v = komponenten.Stoffe.mitVorschau(i).MolvolumenL;
        // For gas, the solid density wins when the pure solid phase is marked, then the liquid.
        // For liquid, the liquid density is set first and a marked solid overrides it. Other phase
        // states leave MolvolumenL as it was. M = 18 and K[1] = 1000 give 0.018.
        if (bedingungen.PhasenZustand == Phasenzustaende::Gas) {
            if (komponenten.Stoffe.oderLeer(i).ReinphaseS && rhoS > 0.0) v = m / rhoS;
            else if (komponenten.Stoffe.oderLeer(i).ReinphaseL && rhoL > 0.0) v = m / rhoL;
            else v = 0.0;
        } else if (bedingungen.PhasenZustand == Phasenzustaende::Fluessig) {
            v = rhoL > 0.0 ? m / rhoL : 0.0;
            if (komponenten.Stoffe.oderLeer(i).ReinphaseS && rhoS > 0.0) v = m / rhoS;
        }
    }
}

}  // namespace vestral::databank
