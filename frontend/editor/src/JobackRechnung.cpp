/*
 * Estimates substance data from counts of structural groups. InkrementeZaehlen turns the 41 count
 * texts into 16-bit counts. Bildung, Cp and the two critical-data steps form weighted sums of the
 * group table, and each keeps its results in w_. The critical data need two calls in order:
 * KritVorbereiten sums the increments, then KritBerechnen applies a boiling temperature to that
 * preparation. LeeKeslerOmega and the two text functions format or derive values for the window.
 */
#include "editor/JobackRechnung.hpp"

#include <cmath>
#include <limits>

#include "common/number_text.hpp"

namespace vestral::editor {

namespace {

// Increments per group (Joback & Reid 1987): nA, M, T(cr), p(cr), V(cr), T(LV), T(SL), dfH, dfG,
// a, b, c, d. A 0 stands for an increment the method does not give.
const std::array<JobackGruppe, kGruppenAnzahl> kGruppen{{
        {"-CH3", 4, 15.03494, 0.0141, -0.0012, 65, 23.58, -5.1, -76.45, -43.96, 19.5, -0.00808, 1.53E-04, -9.67E-08},
        {"-CH2-", 3, 14.02699, 0.0189, 0, 56, 22.88, 11.27, -20.64, 8.42, -0.909, 0.095, -5.44E-05, 1.19E-08},
        {">CH-", 2, 13.01905, 0.0164, 0.002, 41, 21.74, 12.64, 29.89, 58.36, -23, 0.204, -2.65E-04, 1.2E-07},
        {">C<", 1, 12.0111, 0.0067, 0.0043, 27, 18.25, 46.43, 82.23, 116.02, -66.2, 0.427, -6.41E-04, 3.01E-07},
        {"=CH2", 3, 14.02699, 0.0113, -0.0028, 56, 18.18, -4.32, -9.63, 3.77, 23.6, -0.0381, 1.72E-04, -1.03E-07},
        {"=CH-", 2, 13.01905, 0.0129, -0.0006, 46, 24.96, 8.73, 37.97, 48.53, -8, 0.105, -9.63E-05, 3.56E-08},
        {"=C<", 1, 12.0111, 0.0117, 0.0011, 38, 24.14, 11.14, 83.99, 92.36, -28.1, 0.208, -3.06E-04, 1.46E-07},
        {"=C=", 1, 12.0111, 0.0026, 0.0028, 36, 26.15, 17.78, 142.14, 136.7, 27.4, -0.0557, 1.01E-04, -5.02E-08},
        {"-=CH", 2, 13.01905, 0.0027, -0.0008, 46, 9.2, -11.18, 79.3, 77.71, 24.5, -0.0271, 1.11E-04, -6.78E-08},
        {"-=C-", 1, 12.0111, 0.002, 0.0016, 37, 27.38, 64.32, 115.51, 109.82, 7.87, 0.0201, -8.33E-06, 1.39E-09},
        {"-CH2-", 3, 14.02699, 0.01, 0.0025, 48, 27.15, 7.75, -26.8, -3.68, -6.03, 0.0854, -8E-06, -1.8E-08},
        {">CH-", 2, 13.01905, 0.0122, 0.0004, 38, 21.78, 19.88, 8.67, 40.99, -20.5, 0.162, -1.6E-04, 6.24E-08},
        {">C<", 1, 12.0111, 0.0042, 0.0061, 27, 21.32, 60.15, 79.72, 87.88, -90.9, 0.557, -9E-04, 4.69E-07},
        {"=CH-", 2, 13.01905, 0.0082, 0.0011, 41, 26.73, 8.13, 2.09, 11.3, -2.14, 0.0574, -1.64E-06, -1.59E-08},
        {"=C<", 1, 12.0111, 0.0143, 0.0008, 32, 31.01, 37.02, 46.43, 54.05, -8.25, 0.101, -1.42E-04, 6.78E-08},
        {"-F", 1, 18.9984, 0.0111, -0.0057, 27, -0.03, -15.78, -251.92, -247.19, 26.5, -0.0913, 1.91E-04, -1.03E-07},
        {"-Cl", 1, 35.45279, 0.0105, -0.0049, 58, 38.13, 13.55, -71.55, -64.31, 33.3, -0.0963, 1.87E-04, -9.96E-08},
        {"-Br", 1, 79.9041, 0.0133, 0.0057, 71, 66.86, 43.43, -29.48, -38.06, 28.6, -0.0649, 1.36E-04, -7.45E-08},
        {"-I", 1, 126.9045, 0.0068, -0.0034, 97, 93.84, 41.69, 21.06, 5.74, 32.1, -0.0641, 1.26E-04, -6.87E-08},
        {"-OH (alcohol)", 2, 17.00738, 0.0741, 0.0112, 28, 92.88, 44.45, -208.04, -189.2, 25.7, -0.0691, 1.77E-04, -9.88E-08},
        {"-OH (phenol)", 2, 17.00738, 0.024, 0.0184, -25, 76.34, 82.83, -221.65, -197.37, -2.81, 0.111, -1.16E-04, 4.94E-08},
        {"-O- (nonring)", 1, 15.99943, 0.0168, 0.0015, 18, 22.42, 22.23, -132.22, -105, 25.5, -0.0632, 1.11E-04, -5.48E-08},
        {"-O- (ring)", 1, 15.99943, 0.0098, 0.0048, 13, 31.22, 23.05, -138.16, -98.22, 12.2, -0.0126, 6.03E-05, -3.86E-08},
        {">C=O (nonring)", 2, 28.01053, 0.038, 0.0031, 62, 76.75, 61.2, -133.22, -120.5, 6.45, 0.067, -3.57E-05, 2.86E-09},
        {">C=O (ring)", 2, 28.01053, 0.0284, 0.0028, 55, 94.97, 75.97, -164.5, -126.27, 30.4, -0.0829, 2.36E-04, -1.31E-07},
        {"-CHO (aldehyde)", 3, 29.01847, 0.0379, 0.003, 82, 72.24, 36.9, -162.03, -143.48, 30.9, -0.0336, 1.6E-04, -9.88E-08},
        {"-COOH (acid)", 4, 45.0179, 0.0791, 0.0077, 89, 169.09, 155.5, -426.72, -387.87, 24.1, 0.0427, 8.04E-05, -6.87E-08},
        {"-COO- (ester)", 3, 44.00996, 0.0481, 0.0005, 82, 81.1, 53.6, -337.92, -301.95, 24.5, 0.0402, 4.02E-05, -4.52E-08},
        {"=O (others)", 1, 15.99943, 0.0143, 0.0101, 36, -10.5, 2.08, -247.61, -250.83, 6.82, 0.0196, 1.27E-05, -1.78E-08},
        {"-NH2", 3, 16.02264, 0.0243, 0.0109, 38, 73.23, 66.89, -22.02, 14.07, 26.9, -0.0412, 1.64E-04, -9.76E-08},
        {">NH (nonring)", 2, 15.01469, 0.0295, 0.0077, 35, 50.17, 52.66, 53.47, 89.39, -1.21, 0.0762, -4.86E-05, 1.05E-08},
        {">NH (ring)", 2, 15.01469, 0.013, 0.0114, 29, 52.82, 101.51, 31.65, 75.61, 11.8, -0.023, 1.07E-04, -6.28E-08},
        {">N- (nonring)", 1, 14.00675, 0.0169, 0.0074, 9, 11.74, 48.84, 123.34, 163.16, -31.1, 0.227, -3.2E-04, 1.46E-07},
        {"-N= (nonring)", 1, 14.00675, 0.0255, -0.0099, 0, 74.6, 0, 23.61, 0, 0, 0, 0, 0},
        {"-N= (ring)", 1, 14.00675, 0.0085, 0.0076, 34, 57.55, 68.4, 55.52, 79.93, 8.83, -0.00384, 4.35E-05, -2.6E-08},
        {"=NH", 2, 15.01469, 0, 0, 0, 0, 0, 93.7, 119.66, 5.69, -0.00412, 1.28E-04, -8.88E-08},
        {"-CN", 2, 26.01785, 0.0496, -0.0101, 91, 125.66, 59.89, 88.43, 89.22, 36.5, -0.0733, 1.84E-04, -1.03E-07},
        {"-NO2", 3, 46.00561, 0.0437, 0.0064, 91, 152.54, 127.24, -66.57, -16.83, 25.9, -0.00374, 1.29E-04, -8.88E-08},
        {"-SH", 2, 33.07455, 0.0031, 0.0084, 63, 63.56, 20.09, -17.33, -22.99, 35.3, -0.0758, 1.85E-04, -1.03E-07},
        {"-S- (nonring)", 1, 32.0666, 0.0119, 0.0049, 54, 68.78, 34.4, 41.87, 33.12, 19.6, -0.00561, 4.02E-05, -2.76E-08},
        {"-S- (ring)", 1, 32.0666, 0.0019, 0.0051, 38, 52.1, 79.93, 39.1, 27.76, 16.7, 0.00481, 2.77E-05, -2.11E-08},
}};

// Each frame covers a contiguous, inclusive range of group indices. Together the six ranges cover
// 0..40, so every group of kGruppen is in exactly one frame.
const std::array<JobackRahmen, 6> kRahmen{{
    {"fraKette", "Ketten-Inkrem. C, H", 0, 9},
    {"fraRing", "Ring-Inkrem. C, H", 10, 14},
    {"fraHalogen", "Halogen-Inkremente", 15, 18},
    {"fraSauerstoff", "Sauerstoff-Inkremente", 19, 28},
    {"fraStickstoff", "Stickstoff-Inkremente", 29, 37},
    {"fraSchwefel", "Schwefel-Inkremente", 38, 40},
}};

// Kept as double so that sums of products can be compared with the 16-bit limits before any
// conversion.
constexpr double kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr double kInt16Max = std::numeric_limits<std::int16_t>::max();

bool Int16(double x) { return x >= kInt16Min && x <= kInt16Max; }

// The group label in double quotes, for the error messages.
std::string Gruppe(int i) { return std::string("\"") + kGruppen[static_cast<std::size_t>(i)].Beschriftung + "\""; }

template <class F>
double Summe(const Zaehlung& z, F spalte) {
    double s = 0;
    for (int i = 0; i < kGruppenAnzahl; ++i) s += z.n[static_cast<std::size_t>(i)] * spalte(kGruppen[static_cast<std::size_t>(i)]);
    return s;
}

double Molmasse(const Zaehlung& z) {
    return Summe(z, [](const JobackGruppe& g) { return g.M; });
}

}  // namespace

const std::array<JobackGruppe, kGruppenAnzahl>& JobackGruppen() { return kGruppen; }

const std::array<JobackRahmen, 6>& JobackRahmenListe() { return kRahmen; }

// The number a text starts with, or 0 when none can be read. It is only compared against 0 for the
// NKette and NH flags.
double InkrementFuehrend(std::string_view text) { return readTypedNumber(text).value_or(0.0); }

Zaehlung InkrementeZaehlen(const InkrementTexte& texte) {
    Zaehlung z;
    for (int i = 0; i < kGruppenAnzahl; ++i) {
        const std::string& text = texte[static_cast<std::size_t>(i)];
        // The comma-converted text decides "no number" and overflow. The count itself is read from
        // the text as given.
        const NumberTextFault fehler = checkNumberText(commaToPoint(text)).fault;
        if (fehler == NumberTextFault::notANumber) {
            // Stops at the first bad group. The counts before it stay in z.n, but callers look
            // only at Fehler.
            z.Fehler = "Die Anzahl der Gruppe " + Gruppe(i) + " \"" + text + "\" ist keine Zahl.";
            return z;
        }
        // Rounds half to even, so "2.5" gives 2 and "3.5" gives 4. A value such as 40000 does not
        // fit 16 bits and gets the range message.
        const auto n = toInt16HalfEven(readTypedNumber(text).value_or(0.0));  // below any double: 0
        if (fehler == NumberTextFault::overflow || !n) {
            z.Fehler = "Die Anzahl der Gruppe " + Gruppe(i) + " muss zwischen -32768 und 32767 liegen.";
            return z;
        }
        z.n[static_cast<std::size_t>(i)] = *n;
        // Positiv records whether any count lies above 0. Zero and negative counts alone leave it
        // false, and the steps then compute nothing beyond the molar mass.
        if (*n > 0) z.Positiv = true;
    }
    z.NKette = InkrementFuehrend(texte[kGruppeNKette]) > 0;
    z.NH = InkrementFuehrend(texte[kGruppeNH]) > 0;
    return z;
}

JobackSchritt JobackRechner::Bildung(const InkrementTexte& texte) {
    const Zaehlung z = InkrementeZaehlen(texte);
    if (!z.Fehler.empty()) return {false, z.Fehler};
    // The molar mass is stored even when no count is positive.
    w_.Molmasse = Molmasse(z);
    if (!z.Positiv) return {true, {}};
    // The summed increments are scaled by 1000 before the constant is added. Example: one "-CH3"
    // alone gives 1000 · (-76.45) + 68290 = -8160.
    w_.BildungH = 1000 * Summe(z, [](const JobackGruppe& g) { return g.BildungH; }) + 68290;
    w_.BildungG = 1000 * Summe(z, [](const JobackGruppe& g) { return g.BildungG; }) + 53880;
    neu_.h = true;
    // The Gibbs value is only marked new when the NKette flag is not set. The enthalpy is always
    // marked new.
    neu_.g = !z.NKette;
    return {};
}

JobackSchritt JobackRechner::Cp(const InkrementTexte& texte) {
    const Zaehlung z = InkrementeZaehlen(texte);
    if (!z.Fehler.empty()) return {false, z.Fehler};
    w_.Molmasse = Molmasse(z);
    if (!z.Positiv) return {true, {}};
    // Example: one "-CH3" alone gives C0 = 19.5 - 37.93 = -18.43 and C1 = -0.00808 + 0.21 =
    // 0.20192.
    w_.C0 = Summe(z, [](const JobackGruppe& g) { return g.a; }) - 37.93;
    w_.C1 = Summe(z, [](const JobackGruppe& g) { return g.b; }) + 0.21;
    w_.C2 = Summe(z, [](const JobackGruppe& g) { return g.c; }) - 0.000391;
    w_.C3 = Summe(z, [](const JobackGruppe& g) { return g.d; }) + 2.06E-07;
    // As with the Gibbs value, the polynomial is marked new only without the NKette flag.
    neu_.cp = !z.NKette;
    return {};
}

KritVorlauf JobackRechner::KritVorbereiten(const InkrementTexte& texte) {
    KritVorlauf v;
    const Zaehlung z = InkrementeZaehlen(texte);
    if (!z.Fehler.empty()) {
        v.Schritt.Fehler = z.Fehler;
        return v;
    }
    v.Molmasse = Molmasse(z);
    v.NKette = z.NKette;
    // With no positive count, the step is empty. With positive counts and the NH flag set,
    // NHGezaehlt makes KritBerechnen refuse the preparation. Either way only the molar mass is
    // stored.
    if (!z.Positiv || z.NH) {
        w_.Molmasse = v.Molmasse;
        v.Schritt.Leer = !z.Positiv;
        v.NHGezaehlt = z.Positiv;
        return v;
    }
    // Atoms and critical volumes are 16-bit quantities of the method's table.
    double na = 0;
    for (int i = 0; i < kGruppenAnzahl; ++i) {
        const auto& g = kGruppen[static_cast<std::size_t>(i)];
        const double n = z.n[static_cast<std::size_t>(i)];
        na += g.nA * n;
        const double vc = g.Vkrit * n;
        // Only each group's contribution is bounded. For example, 600 "-CH3" groups give 65 · 600
        // = 39000 and stop here. The total SummeVkrit is not range-checked.
        if (!Int16(vc)) {
            v.Schritt.Fehler = "Der Beitrag der Gruppe " + Gruppe(i) +
                               " zum kritischen Volumen liegt außerhalb von -32768 bis 32767 cm^3/mol.";
            return v;
        }
        v.SummeVkrit += vc;
    }
    if (!Int16(na)) {
        v.Schritt.Fehler = "Die Atomzahl des Moleküls liegt außerhalb von -32768 bis 32767.";
        return v;
    }
    v.NA = static_cast<std::int32_t>(na);
    v.SummeTkrit = Summe(z, [](const JobackGruppe& g) { return g.Tkrit; });
    v.SummePkrit = Summe(z, [](const JobackGruppe& g) { return g.pkrit; });
    v.SummeTschmelz = Summe(z, [](const JobackGruppe& g) { return g.Tschmelz; });
    // The estimated boiling temperature is stored in w_. The window may pass it, or another value,
    // to KritBerechnen as TsiedeBenutzt.
    v.TsiedeGeschaetzt = 198 + Summe(z, [](const JobackGruppe& g) { return g.Tsiede; });
    w_.Molmasse = v.Molmasse;
    w_.TsiedeGeschaetzt = v.TsiedeGeschaetzt;
    return v;
}

KritErgebnis JobackRechner::KritBerechnen(const KritVorlauf& v, double TsiedeBenutzt) {
    KritErgebnis e;
    // Refuses a preparation that failed or that stopped on the NH flag.
    if (!v.Schritt.ok() || v.NHGezaehlt) {
        e.Fehler = "Die kritischen Daten wurden nicht vorbereitet.";
        return e;
    }
    // Written as !(x > 0) so that a NaN temperature is refused as well.
    if (!(TsiedeBenutzt > 0) || !std::isfinite(TsiedeBenutzt)) {
        e.Fehler = "Die Normalsiedetemperatur muss größer als 0 K sein.";
        return e;
    }
    // Ethane as two "-CH3": NA = 8 and SummePkrit = -0.0024, so x = 0.141 and pkrit = 100 /
    // 0.019881 ≈ 5030. SummeTkrit = 0.0282 gives nenner ≈ 0.6104, so a TsiedeBenutzt of 184.6
    // gives Tkrit ≈ 302.4.
    const double x = 0.113 + 0.0032 * v.NA - v.SummePkrit;
    const double nenner = 0.584 + 0.965 * v.SummeTkrit - v.SummeTkrit * v.SummeTkrit;
    // Both denominators are checked before anything is written to w_. A refusal therefore leaves
    // the previous results in place.
    if (x * x == 0 || !std::isfinite(100 / (x * x))) {
        e.Fehler = "Der kritische Druck ist für diese Inkremente nicht bestimmbar (Nenner 0).";
        return e;
    }
    if (nenner == 0 || !std::isfinite(TsiedeBenutzt / nenner)) {
        e.Fehler = "Die kritische Temperatur ist für diese Inkremente nicht bestimmbar (Nenner 0).";
        return e;
    }
    e.pkrit = 100 / (x * x);
    e.Tkrit = TsiedeBenutzt / nenner;
    e.Tschmelz = 122 + v.SummeTschmelz;
    // For ethane, (130 + 17.5) / 1000 = 0.1475, and 30.07 / 0.1475 ≈ 203.9 for RhoKrit.
    e.Vkrit = (v.SummeVkrit + 17.5) / 1000;
    e.RhoNeu = e.Vkrit > 0;
    // When Vkrit is 0 or below, RhoNeu is false and the previous density in w_ is kept and
    // returned.
    e.RhoKrit = e.RhoNeu ? v.Molmasse / e.Vkrit : w_.RhoKrit;
    w_.Tkrit = e.Tkrit;
    w_.pkrit = e.pkrit;
    w_.Vkrit = e.Vkrit;
    w_.Tschmelz = e.Tschmelz;
    w_.RhoKrit = e.RhoKrit;
    return e;
}

OmegaErgebnis LeeKeslerOmega(double Tkrit, double pkritKPa, double Tsiede) {
    OmegaErgebnis o;
    const double p = pkritKPa / 100 * 0.98692327;  // atm
    // A zero, NaN or negative product means the inputs are missing. The result is then marked
    // empty rather than given as an error.
    if (!(Tkrit * p > 0)) {
        o.Leer = true;
        return o;
    }
    // Example: Tsiede 184.6 and Tkrit 305.3 give theta ≈ 0.605.
    const double theta = Tsiede / Tkrit;
    // This catches inputs that pass the product test, such as two negative values, and a boiling
    // temperature that is 0 or below.
    if (!(Tsiede > 0) || !(p > 0) || !(theta > 0)) {
        o.Fehler = "T(LV),NP, T(cr) und p(cr) müssen größer als 0 sein.";
        return o;
    }
    const double lnTheta = std::log(theta);
    const double t6 = std::pow(theta, 6);
    const double A = -std::log(p) - 5.92714 + 6.09648 / theta + 1.28862 * lnTheta - 0.169347 * t6;
    const double B = 15.2518 - 15.6875 / theta - 13.4721 * lnTheta + 0.43577 * t6;
    if (B == 0 || !std::isfinite(A / B)) {
        o.Fehler = "Der azentrische Faktor ist für diese Werte nicht bestimmbar.";
        return o;
    }
    o.omega = A / B;
    return o;
}

std::string JobackDruckText(double pkrit) {
    // Shown as an integer when the half-even rounding fits 32 bits: 5030.4 gives "5030". Otherwise
    // the double itself is printed.
    const auto n = toInt32HalfEven(pkrit);
    return n ? printNumber(*n) : printNumber(pkrit);
}

// Narrowed to float and shown with three decimals, such as "0.099".
std::string JobackOmegaText(double omega) { return patternText(static_cast<float>(omega), "0.000"); }

}  // namespace vestral::editor
