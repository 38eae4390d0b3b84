/*
 * Tests whether original and modified UNIFAC can be used for the current components and records
 * the outcome in UnifacBefundSatz. For each model it first requires a valid, non-empty group
 * string for every component. It then runs a trial at equal mole fractions below the smallest
 * critical temperature. A product of coefficients that is zero or not finite marks the parameters
 * incomplete, and only a positive product with no failure makes the model applicable. Lines from
 * group faults, missing files and refused file lines are gathered into one warning text.
 */
#include "reaction/UnifacPruefen.hpp"

#include "common/constants.hpp"
#include "reaction/Unifac.hpp"
#include "shell/Routinen.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace vestral::reaction {

namespace {

using projekt::Komponenten;

constexpr float kVorhanden = 1e-6f;      // a stored value counts as present above this magnitude
constexpr double kOriginalAbstand = 10.0;  // K below the smallest critical temperature

// Reads substance 1 without a count check; UnifacPruefen calls the model tests only when at least
// one substance exists.
float kleinsteTkrit(const Komponenten& komponenten) {
    float t = komponenten.Stoffe.at(1).Komponente.Tkrit;
    for (int i = 2; i <= komponenten.AnzahlStoffe; ++i) t = std::min(t, komponenten.Stoffe.at(i).Komponente.Tkrit);
    return t;
}

// The member pointer selects the modified or the original group string.
int mitGruppen(const Komponenten& komponenten, std::string projekt::KomponentenSatz::*struktur) {
    int k = 0;
    for (int i = 1; i <= komponenten.AnzahlStoffe; ++i)
        if (HatGruppen(komponenten.Stoffe.at(i).Komponente.*struktur)) ++k;
    return k;
}

// The first substance whose group string holds no list of groups, as a line of the warning
// ("Modified-UNIFAC-Gruppen von Ethanol (Komponente 2), Feld 1: ..."); empty when there is none.
std::string gruppenFehler(const Komponenten& komponenten, std::string projekt::KomponentenSatz::*struktur,
                          const char* art) {
    for (int i = 1; i <= komponenten.AnzahlStoffe; ++i) {
        const auto& k = komponenten.Stoffe.at(i).Komponente;
        const std::string f = GruppenFehler(k.*struktur);
        if (f.empty()) continue;
        const std::string name = shell::RTrim(k.Name);
        const std::string nr = "Komponente " + std::to_string(i);
        return std::string(art) + "-UNIFAC-Gruppen von " + (name.empty() ? nr : name + " (" + nr + ")") + ", " + f +
               "\r\n";
    }
    return {};
}

// Product of the test coefficients 1..N; 0 when one of them is 0 or not finite.
double produkt(const std::vector<double>& gamma, int n) {
    double prod = 1.0;
    for (int i = 1; i <= n && i < static_cast<int>(gamma.size()); ++i) prod *= gamma[static_cast<std::size_t>(i)];
    // A gamma too short for n also gives 0, so the model is never reported applicable.
    if (static_cast<int>(gamma.size()) <= n || !std::isfinite(prod)) return 0.0;
    return prod;
}

// Slot 0 is left unused to match the 1-based arrays.
std::vector<double> gleichverteilt(int n) {
    std::vector<double> x(static_cast<std::size_t>(n + 1), 0.0);
    for (int i = 1; i <= n; ++i) x[static_cast<std::size_t>(i)] = 1.0 / n;
    return x;
}

void modifiziertPruefen(projekt::UnifacBefundSatz& befund, const Komponenten& komponenten,
                        const projekt::Modelle& modelle, std::vector<double>& gamma, std::string& meldung) {
    const int n = komponenten.AnzahlStoffe;
    const float tmin = kleinsteTkrit(komponenten);
    const std::string ohneGruppen = gruppenFehler(komponenten, &projekt::KomponentenSatz::ModUnifacStruktur, "Modified");
    meldung += ohneGruppen;
    // Missing groups clear only GruppenKomplett; the applicable flag keeps the false set at the
    // start.
    if (!ohneGruppen.empty() || mitGruppen(komponenten, &projekt::KomponentenSatz::ModUnifacStruktur) < n) {
        befund.ModUnifacGruppenKomplett = false;
        return;
    }
    bool fehler = false;
    // The modified trial runs at half the smallest critical temperature, for example 200 K for
    // Tkrit values of 400 and 500 K.
    ModUnifacRechnen(static_cast<double>(tmin) / 2.0, gleichverteilt(n), gamma, fehler, komponenten, modelle);
    const double prod = produkt(gamma, n);
    // A failed run with a positive product leaves ParameterKomplett untouched but still makes the
    // model not applicable.
    if (prod == 0.0) befund.ModUnifacParameterKomplett = false;
    befund.ModUnifacAnwendbar = prod > 0.0 && !fehler;
}

void originalPruefen(projekt::UnifacBefundSatz& befund, const Komponenten& komponenten, std::vector<double>& gamma,
                     std::string& meldung) {
    const int n = komponenten.AnzahlStoffe;
    const float tmin = kleinsteTkrit(komponenten);
    std::vector<std::string> gruppen(static_cast<std::size_t>(n + 1));
    for (int i = 1; i <= n; ++i) gruppen[static_cast<std::size_t>(i)] = komponenten.Stoffe.at(i).Komponente.UnifacStruktur;
    const std::string ohneGruppen = gruppenFehler(komponenten, &projekt::KomponentenSatz::UnifacStruktur, "Original");
    meldung += ohneGruppen;
    if (!ohneGruppen.empty() || mitGruppen(komponenten, &projekt::KomponentenSatz::UnifacStruktur) < n) {
        befund.OUnifacGruppenKomplett = false;
        return;
    }
    // Without a critical temperature the test runs at the reference temperature, not below 0 K.
    const float T = std::fabs(tmin) > kVorhanden ? static_cast<float>(tmin - kOriginalAbstand)
                                                 : static_cast<float>(vestral::kReferenceTemperature);
    std::vector<double> x = gleichverteilt(n);
    // OUnifacGamma refuses a gamma that has no slot n, so it is grown here.
    if (static_cast<int>(gamma.size()) <= n) gamma.resize(static_cast<std::size_t>(n + 1), 0.0);
    bool fehler = false;
    OUnifacGamma(gruppen, T, x, gamma, fehler, komponenten);
    const double prod = produkt(gamma, n);
    if (prod == 0.0 || fehler) befund.OUnifacParameterKomplett = false;
    befund.OUnifacAnwendbar = prod > 0.0 && !fehler;
}

// The line of a parameter file its reader refused, as a line of the warning; empty when none.
std::string lesefehler(const char* art) {
    std::string zeile;
    // Cleared after use so that the next model's lines are not mixed in.
    if (!UnifacLesefehler().empty()) zeile = std::string(art) + "-UNIFAC-Parameterfile fehlerhaft: " + UnifacLesefehler() + "\r\n";
    UnifacLesefehler().clear();
    return zeile;
}

}  // namespace

UnifacPruefung UnifacPruefen(projekt::UnifacBefundSatz& befund, const Komponenten& komponenten,
                             projekt::Modelle& modelle) {
    // Each check starts from the same flag values, so no result from an earlier set of components
    // remains.
    befund = projekt::UnifacBefundSatz{false, false, true, true, true, true};
    UnifacLesefehler().clear();
    UnifacPruefung pruefung;
    std::string meldung;
    // Without usable substances no trial runs, and only the missing-file lines can appear.
    const bool stoffe = komponenten.AnzahlStoffe >= 1 && komponenten.Stoffe.size() >= komponenten.AnzahlStoffe;

    // Set so that ModUnifacRechnen rebuilds its cache and rereads the file for this check.
    modelle.UnifacOK = true;
    if (modelle.ModUnifacDatei == kUnifacDateiFehlt)
        meldung += "Modified-UNIFAC-Parameterfile fehlt\r\n";
    else if (stoffe)
        modifiziertPruefen(befund, komponenten, modelle, pruefung.gamma, meldung);
    // Collected even when the file is missing, which also clears any text left over.
    meldung += lesefehler("Modified");

    modelle.UnifacOK = true;
    if (modelle.OUnifacDatei == kUnifacDateiFehlt)
        meldung += "Original-UNIFAC-Parameterfile fehlt\r\n";
    else if (stoffe)
        originalPruefen(befund, komponenten, pruefung.gamma, meldung);
    meldung += lesefehler("Original");

    // warnung is set only when there is at least one line to report.
    if (!meldung.empty()) pruefung.warnung = meldung;
    return pruefung;
}

}  // namespace vestral::reaction
