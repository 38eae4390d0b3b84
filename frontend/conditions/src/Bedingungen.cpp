/*
 * Helpers of the conditions window, all free functions without state: they read the project's
 * substances and reactions to check start amounts, given extents, temperature and pressure, to
 * total the mixed phase and its mean molar mass, and to compute the Kx product and the minimum
 * start amounts. They also build the German message texts. Substances and reactions are counted
 * from 1 and reach their arrays through platz. Numbers are written with printNumber and read back
 * with leadingNumber or parseNumberText, so a check sees the value as its text gives it.
 */
#include "conditions/Bedingungen.hpp"
#include "shell/Platz.hpp"

#include "common/number_text.hpp"
#include "common/value_limits.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

namespace vestral::conditions {

namespace Prozessmodi = projekt::Prozessmodi;

using projekt::Komponenten;
using projekt::Reaktionen;

namespace {
using vestral::shell::platz;

// An index beyond the vector counts as unmarked, so a short ReaktionGewaehlt leaves the later
// reactions out.
bool markiert(const std::vector<bool>& v, int i) { return platz(i) < v.size() && v[platz(i)]; }

double menge(const Komponenten& komponenten, int i) {
    return komponenten.Stoffe.oderLeer(i).Anfangsmenge;
}

double molmasse(const Komponenten& komponenten, int i) { return komponenten.Stoffe.molmasse(i); }

// Decimal inputs are not exact in binary: a sum of extent terms that is zero in the typed digits
// may come out a few units of the last place off zero. Bound of that residue, relative to the sum
// of the magnitudes of the terms.
double rundungsRest(double betrag) { return 8.0 * std::numeric_limits<double>::epsilon() * betrag; }

// A limit as the messages quote it: "1E+05".
std::string grenzeText(double v) {
    char text[16];
    // "%.0E" keeps one digit and the exponent, e.g. 100000 gives "1E+05"; 16 bytes hold any double
    // written this way.
    std::snprintf(text, sizeof text, "%.0E", v);
    return text;
}
}  // namespace

std::string TextTpGrenzen() {
    return "T höchstens " + grenzeText(kHighestTemperature) + " K und p höchstens " + grenzeText(kHighestPressure) +
           " kPa eingeben!";
}

std::string Zahltext(double wert) { return printNumber(wert, 15); }

std::string ZahltextEinfach(double wert) {
    // The value goes through float first, so the text shows what single precision keeps of it.
    return printNumber(static_cast<double>(static_cast<float>(wert)), 7);
}

double Zahllesen(std::string_view text) { return leadingNumber(text); }

std::string ZahltextAufgerundet(double wert) {
    // Zero and non-finite values are written as they are, which also keeps log10 away from zero.
    if (!std::isfinite(wert) || wert == 0.0) return printNumber(wert, 7);
    std::string t = printNumber(wert, 7);
    const double gelesen = leadingNumber(t);
    // When the seven-digit text read back is at least as far from zero as the value, it is used as
    // it is.
    if (std::fabs(gelesen) >= std::fabs(wert)) return t;
    // One unit of the seventh digit further from zero.
    const double stelle = std::pow(10.0, std::floor(std::log10(std::fabs(gelesen))) - 6.0);
    // Example: value 1.2345674 and text 1.234567 give stelle = 10^(0-6) = 1e-6, so the text comes
    // from 1.234568.
    return printNumber(gelesen + std::copysign(stelle, wert), 7);
}

// A substance marked neither pure solid nor pure liquid belongs to the mixed phase.
bool InMischphase(const Komponenten& komponenten, int i) {
    return !komponenten.Stoffe.oderLeer(i).ReinphaseS && !komponenten.Stoffe.oderLeer(i).ReinphaseL;
}

double MischphasenStoffmenge(const Komponenten& komponenten) {
    double s = 0.0;
    for (int i = 1; i <= komponenten.AnzahlStoffe; ++i)
        if (InMischphase(komponenten, i)) s += menge(komponenten, i);
    return s;
}

double MittlereMolmasse(const Komponenten& komponenten) {
    const double s = MischphasenStoffmenge(komponenten);
    // The negated test also catches NaN; an empty mixed phase gives 0 instead of a division.
    if (!(s > 0.0)) return 0.0;
    double m = 0.0;
    for (int i = 1; i <= komponenten.AnzahlStoffe; ++i)
        if (InMischphase(komponenten, i)) m += molmasse(komponenten, i) * menge(komponenten, i);
    return m / s;
}

// Product of x_i to the power ArbeitsMatrix[platz(i)][1] over the mixed phase. Example: amounts 1
// and 3 with exponents -1 and 1 give 0.25^-1 * 0.75 = 3.
double KxVorgabeBerechnen(const Komponenten& komponenten, const Reaktionen& reaktionen) {
    const double s = MischphasenStoffmenge(komponenten);
    double kx = 1.0;
    for (int i = 1; i <= komponenten.AnzahlStoffe && i <= projekt::kMaxStoffe; ++i) {
        if (!InMischphase(komponenten, i)) continue;
        const double x = s > 0.0 ? menge(komponenten, i) / s : 0.0;
        // A zero fraction is skipped, so it neither zeroes the product nor makes it infinite.
        if (x > 0.0) kx *= std::pow(x, reaktionen.ArbeitsMatrix[platz(i)][1]);
    }
    return kx;
}

// The first substance, counted from 1, whose molar mass molarMassGiven rejects; 0 when every one
// has it.
int StoffOhneMolmasse(const Komponenten& komponenten) {
    for (int i = 1; i <= komponenten.AnzahlStoffe; ++i) {
        if (!vestral::molarMassGiven(molmasse(komponenten, i))) return i;
    }
    return 0;
}

bool MengeSpeicherbar(double kmol) {
    // The check runs on the value read back from its printed text; text that cannot be parsed is
    // not storable.
    const auto gespeichert = parseNumberText(printNumber(kmol));
    return gespeichert && projekt::AnfangsmengeZulaessig(*gespeichert);
}

std::string MengeNichtSpeicherbar(std::string_view box, std::string_view text, std::string_view einheit, double kmol) {
    // A negative amount gives no text here; StoffmengenPruefen refuses it with its own message.
    if (kmol < 0.0 || MengeSpeicherbar(kmol)) return {};
    return std::string(box) + " " + std::string(projekt::GetippterText(text)) + " " + std::string(einheit) +
           " ist nicht möglich: weniger als " + grenzeText(kLargestMeaningful) + " kmol eingeben!";
}

Pruefung StoffmengenPruefen(const Komponenten& komponenten) {
    double s = 0.0;
    for (int i = 1; i <= komponenten.AnzahlStoffe; ++i) {
        const double n = menge(komponenten, i);
        // The first non-finite or negative amount is refused, naming its substance.
        if (!std::isfinite(n) || n < 0.0)
            return {false, kTitelNichtMoeglich,
                    "Die Anfangsstoffmenge der Komponente (" + std::to_string(i) +
                        ") ist negativ; nur Werte ab 0 sind möglich.",
                    i};
        s += n;
    }
    // A total below 1e-6, an empty substance list included, is refused with index 0.
    if (s < 0.000001) return {false, kTitelFehler, kTextStoffmengen, 0};
    return {};
}

std::string XiMeldung(int i, const std::string& zeilenumbruch) {
    // An empty line break falls back to CR LF and a blank.
    const std::string z = zeilenumbruch.empty() ? std::string("\r\n ") : zeilenumbruch;
    return " Der Reaktionsfortschritt |Xi| wurde für die vorliegende Anfangsstoffmenge" + z +
           "der Komponente (" + std::to_string(i) +
           ") zu groß gewählt (vgl. Hilfeindex \"Reaktionsfortschritt\")." + z + z +
           "Es erfolgt Rückstellung auf Gleichgewichtsberechnung.";
}

// The end amount n_i + sum of XiAnfang_j * ArbeitsMatrix_ij over the active reactions must not
// drop below zero. A missing XiAnfang entry counts as 0. Example: n = 1 and xi = 0.1 with
// coefficient -10 give 0 and pass; with -11 they give -0.1 and name that substance.
Pruefung XiVorgabePruefen(const Komponenten& komponenten, const Reaktionen& reaktionen,
                          const projekt::Arbeitsumgebung& umgebung) {
    const int r = reaktionen.AnzahlReaktionenAktiv;
    for (int i = 1; i <= komponenten.AnzahlStoffe && i <= projekt::kMaxStoffe; ++i) {
        // The change sum first, in the order of the minimum amounts, so that a minimum taken
        // over is never short by a rounding of the sum.
        double aenderung = 0.0;
        double betrag = std::fabs(menge(komponenten, i));
        for (int j = 1; j <= r && j <= projekt::kMaxReaktionen; ++j) {
            const double xi = platz(j) < reaktionen.XiAnfang.size() ? reaktionen.XiAnfang[platz(j)] : 0.0;
            const double t = xi * reaktionen.ArbeitsMatrix[platz(i)][platz(j)];
            aenderung += t;
            betrag += std::fabs(t);
        }
        const double e = menge(komponenten, i) + aenderung;
        // The tolerance grows with the sum of the magnitudes, the start amount included; a
        // non-finite end amount is refused.
        if (!std::isfinite(e) || e < -rundungsRest(betrag))
            return {false, kTitelNichtMoeglich, XiMeldung(i, umgebung.Zeilenumbruch), i};
    }
    return {};
}

namespace {

// A temperature as the messages show it: two decimals, decimal comma.
std::string Kelvintext(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f K", t);
    std::string s = buf;
    // Decimal points become commas: 298.15 gives "298,15 K".
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

}  // namespace

// Empty when the substance has both real formation flags, its real values are not the gas ones and
// it is not solid. Otherwise the text names the first reason that applies: critical temperature,
// solid state, the table's reason, gas values, or missing values.
std::string ReineFluessigkeitFehlt(const projekt::Komponenten& komponenten, int i, const Fluessigkeitsgrund& grund) {
    constexpr double kT0 = 298.15;
    const projekt::KomponentenSatz& k = komponenten.Stoffe.oderLeer(i).Komponente;
    const projekt::Stoff& stoff = komponenten.Stoffe.oderLeer(i);
    // The real-state values of a gas (Zustand 1) that equal the ideal-gas ones are only the gas
    // data again.
    const bool gasWerte = k.Zustand == 1 && k.BildungHReal == k.BildungHIG && k.BildungGReal == k.BildungGIG;
    const bool fest = k.Zustand == 5 || k.Tschmelz > kT0;
    if (stoff.HatRealBildung1 && stoff.HatRealBildung2 && !gasWerte && !fest) return {};
    std::string name = k.Name;
    // Trailing blanks are cut; an all-blank name becomes empty (npos + 1 is 0), and then no
    // parentheses are written.
    name.erase(name.find_last_not_of(' ') + 1);
    std::string text = "Stoff " + std::to_string(i) + (name.empty() ? "" : " (" + name + ")") +
                       ": in der Datenbank keine Bildungsgrößen der reinen Flüssigkeit.\r\n";
    // A critical temperature of 1e-6 or below counts as not given.
    if (k.Tkrit > 1e-6f && k.Tkrit <= kT0)
        text += "Bei 298,15 K gibt es keine Flüssigkeit: die kritische Temperatur (" + Kelvintext(k.Tkrit) +
                ") liegt darunter.";
    else if (fest)
        text += "Bei 298,15 K ist der Stoff fest" +
                (k.Tschmelz > kT0 ? " (Schmelzpunkt " + Kelvintext(k.Tschmelz) + ")." : std::string("."));
    else if (!grund.text.empty())
        text += grund.text;
    else if (gasWerte)
        text += "Die Bildungsgrößen des Realzustands sind die des Gases.";
    else
        text += "Bildungsenthalpie und Gibbs-Bildungsenergie des Realzustands fehlen.";
    return text;
}

// A substance with both marks counts twice. Example: three substances with two marks in all are a
// special case; so is the Isoster mode with any marks.
bool Sonderfall(const Komponenten& komponenten, const projekt::Bedingungen& bedingungen) {
    int anzahl = 0;
    for (int i = 1; i <= komponenten.AnzahlStoffe; ++i) {
        const auto& stoff = komponenten.Stoffe.oderLeer(i);
        anzahl += (stoff.ReinphaseS ? 1 : 0) + (stoff.ReinphaseL ? 1 : 0);
    }
    return anzahl + 1 == komponenten.AnzahlStoffe || bedingungen.ProzessModus == Prozessmodi::Isoster;
}

std::string SonderfallText(const projekt::Bedingungen& bedingungen) {
    return bedingungen.ProzessModus == Prozessmodi::Isoster ? kTextSonderfallIsoster : kTextSonderfallRein;
}

bool TpWertZulaessig(double wert, bool berechneteGroesse) {
    if (!std::isfinite(wert)) return false;
    // A computed quantity is entered as a negative value; a given one must exceed 1e-6. NaN and
    // infinity fail both.
    return berechneteGroesse ? wert < 0.0 : wert > 0.000001;
}

bool TpImBereich(double t, double p) {
    // a negative value is the constant to compute the state for: any finite one
    const auto wert = [](double v) { return v < 0.0 ? std::isfinite(v) : vestral::meaningful(v); };
    return wert(t) && wert(p) && !vestral::temperatureBeyondReach(t) && !vestral::pressureBeyondReach(p);
}

// Box 0 is temperature and any other box pressure. A computed quantity, or a finite value within
// reach, gives no text.
std::string TpNichtSpeicherbar(int box, std::string_view text, double wert, bool berechneteGroesse) {
    if (berechneteGroesse) return {};
    const bool temperatur = box == 0;
    if (std::isfinite(wert) && !(temperatur ? vestral::temperatureBeyondReach(wert) : vestral::pressureBeyondReach(wert)))
        return {};
    return std::string(temperatur ? "Temperatur " : "Druck ") + std::string(projekt::GetippterText(text)) +
           (temperatur ? " K" : " kPa") + " ist nicht möglich: " + (temperatur ? "T" : "p") + " höchstens " +
           grenzeText(temperatur ? kHighestTemperature : kHighestPressure) + (temperatur ? " K" : " kPa") + " eingeben!";
}

// The result is indexed by platz(i). The extents in xi are counted over the chosen reactions only,
// so xi[0] belongs to the first chosen one. The minimum is minus the change: xi = 0.5 with
// coefficient -2 gives 1, and it turns negative for a product.
std::vector<double> MinimaleAnfangsmengen(const Komponenten& komponenten, const Reaktionen& reaktionen,
                                          const std::vector<double>& xi) {
    std::vector<double> n0(platz(komponenten.AnzahlStoffe) + 1, 0.0);
    for (int i = 1; i <= komponenten.AnzahlStoffe && i <= projekt::kMaxStoffe; ++i) {
        double s = 0.0;
        double betrag = 0.0;
        std::size_t k = 0;
        for (int j = 1; j <= reaktionen.AnzahlReaktionen && j <= projekt::kMaxReaktionen; ++j) {
            if (!markiert(reaktionen.ReaktionGewaehlt, j)) continue;
            const double x = k < xi.size() ? xi[k] : 0.0;
            const double t = x * reaktionen.StoechMatrix[platz(i)][platz(j)];
            s += t;
            betrag += std::fabs(t);
            ++k;
        }
        // A residue of the binary sum is zero, so that a pure phase gets its small start amount.
        n0[platz(i)] = std::fabs(s) <= rundungsRest(betrag) ? 0.0 : -s;
    }
    return n0;
}

// Snapshot of models and substances to compare against later ones. Model flags and start amounts
// are cleared so that changing them does not count as a change of the basis.
Startwertgrundlage StartwertgrundlageVon(const projekt::Modelle& modelle, const Komponenten& komponenten) {
    Startwertgrundlage g{modelle, {}};
    // what windows note about the models without changing them
    g.modelle.ModelleGesetzt = false;
    g.modelle.UnifacOK = false;
    g.modelle.UnifacBefund = {};
    // The copy stops at the first substance the list does not hold.
    for (int i = 1; i <= komponenten.AnzahlStoffe && komponenten.Stoffe.hat(i); ++i) {
        projekt::Stoff s = komponenten.Stoffe.at(i);
        s.Anfangsmenge = 0;  // the window's own input
        g.stoffe.push_back(std::move(s));
    }
    return g;
}

}  // namespace vestral::conditions
