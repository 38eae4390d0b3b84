#include "conditions/LaufDateien.hpp"

#include "common/atomic_file.hpp"
#include "common/model_codes.hpp"
#include "common/number_text.hpp"

#include <cmath>
#include <optional>

namespace vestral::conditions {

namespace Prozessmodi = projektdaten::Prozessmodi;
namespace Phasenzustaende = projektdaten::Phasenzustaende;
namespace CpGleichungen = projektdaten::CpGleichungen;

namespace {

using shell::Projekt;

// Collects the lines of a run file; the first value that has no valid text stops it.
class Zeilen {
public:
    void ganz(long long wert) { zeile(formatRunInteger(wert)); }
    void text(const std::string& t) { zeile(t); }
    void kurz(double wert, const char* was) { reell(wert, 7, 'E', was); }
    void lang(double wert, const char* was) { reell(wert, 14, 'E', was); }
    void langD(double wert, const char* was) { reell(wert, 14, 'D', was); }

    bool ok() const { return fehler_.empty(); }
    const std::string& fehler() const { return fehler_; }
    const std::string& inhalt() const { return inhalt_; }

private:
    void zeile(const std::string& t) {
        if (!ok()) return;
        inhalt_ += t;
        inhalt_ += "\r\n";
    }
    void reell(double wert, int stellen, char buchstabe, const char* was) {
        if (!ok()) return;
        if (!std::isfinite(wert)) {
            fehler_ = std::string("Wert ") + was + " ist keine Zahl";
            return;
        }
        // Below the smallest two-digit exponent the value is written as zero.
        if (std::fabs(wert) < 1e-100) wert = 0.0;
        const std::string t = formatPointExponent(wert, stellen, buchstabe);
        const auto pos = t.find(buchstabe);
        if (pos == std::string::npos || t.size() - pos > 4) {
            fehler_ = std::string("Wert ") + was + " ist zu groß für das Zahlenformat";
            return;
        }
        zeile(t);
    }

    std::string inhalt_;
    std::string fehler_;
};

template <class V>
bool reicht(const V& v, int n) {
    return static_cast<int>(v.size()) > n;
}

// rl: the pure-substance values, checked only for the equilibrium file.
std::optional<std::string> groessenPruefen(const shell::Komponenten& komponenten, const shell::Reaktionen& reaktionen,
                                           const shell::Bedingungen& bedingungen,
                                           const runs::ReinstoffErgebnisSatz* rl) {
    const int n = komponenten.AnzahlStoffe;
    const int r = reaktionen.AnzahlReaktionenAktiv;
    if (n < 2 || n > shell::kMaxStoffe) return "Anzahl der Stoffe außerhalb 2 bis 12";
    if (r < 0 || r > shell::kMaxReaktionen) return "Anzahl der Reaktionen außerhalb 0 bis 12";
    if (komponenten.Stoffe.size() < n) return "Stoffdaten nicht für alle Stoffe vorhanden";
    if (!rl) return std::nullopt;
    if (!reicht(rl->G0Rein, n) || !reicht(rl->G0iG, n) || !reicht(rl->G0L, n) || !reicht(rl->H0iG, n) ||
        !reicht(rl->H0L, n) || !reicht(rl->Cp0iG, n) || !reicht(rl->Cp0L, n))
        return "Stoffdaten nicht für alle Stoffe vorhanden";
    if (!reicht(reaktionen.DeltaRG0, r)) return "delta(R)G0 nicht für alle Reaktionen vorhanden";
    if (bedingungen.XiEndeVorgabe && !reicht(reaktionen.XiAnfang, r))
        return "Reaktionsfortschritte nicht für alle Reaktionen vorhanden";
    return std::nullopt;
}

// A model the programs do not compute is not handed to them.
std::optional<std::string> modellePruefen(const shell::Modelle& modelle) {
    if (!projektdaten::Berechnet(modelle.GEModell))
        return "Aktivitätskoeffizienten-Modell " + std::to_string(shell::Kennzahl(modelle.GEModell)) +
               " wird nicht berechnet";
    if (!projektdaten::Berechnet(modelle.DampfModell))
        return "Dampfphasenmodell " + std::to_string(shell::Kennzahl(modelle.DampfModell)) + " wird nicht berechnet";
    return std::nullopt;
}

bool paarBlock(const shell::Modelle& modelle) {
    return shell::MitBinaerparametern(modelle.GEModell) || shell::Realgasmodell(modelle.DampfModell);
}

LaufDateiErgebnis fertig(const Zeilen& z, std::string& text) {
    if (!z.ok()) return {LaufDateiStatus::UngueltigeZahl, z.fehler()};
    text = z.inhalt();
    return {};
}

LaufDateiErgebnis schreiben(const std::string& text, const std::filesystem::path& ziel) {
    const auto r = writeFileAtomic(ziel, text);
    if (!r) return {LaufDateiStatus::Schreibfehler, ziel.string() + ": " + r.error};
    return {};
}

}  // namespace

int IGasCode(const shell::Modelle& modelle) {
    // the virial equation with the van der Waals rule runs as IGAS 2 (k(ij) = 0) or 3 (k(ij)(T))
    if (modelle.DampfModell != shell::Dampfphasenmodell::Virialgleichung) return shell::Kennzahl(modelle.DampfModell);
    if (modelle.MischRegel == shell::Mischungsregel::VanDerWaals) return 2;
    if (modelle.MischRegel == shell::Mischungsregel::VanDerWaalsMitKij) return 3;
    return shell::Kennzahl(modelle.DampfModell);
}

int ICpCode(const shell::Komponenten& komponenten, const shell::Projektstatus& status, int i) {
    const auto& stoff = komponenten.Stoffe.at(i);
    if (!status.OhneDatenbank) return stoff.CpGl;
    if (stoff.ReinphaseS) return CpGleichungen::Feststoff;
    if (stoff.ReinphaseL) return CpGleichungen::Fluessigkeit;
    return CpGleichungen::Keine;
}

LaufDateiErgebnis ReinstoffEingabeText(const Projekt& p, std::string& text) {
    text.clear();
    if (auto f = groessenPruefen(p, p, p, nullptr)) return {LaufDateiStatus::Groessen, *f};
    if (auto f = modellePruefen(p)) return {LaufDateiStatus::Modellcode, *f};
    const int n = p.AnzahlStoffe;
    const int r = p.AnzahlReaktionenAktiv;
    Zeilen z;
    z.ganz(0);
    z.ganz(n);
    z.ganz(shell::Kennzahl(p.Normierung));
    for (int i = 1; i <= n; ++i) z.ganz(p.Stoffe.at(i).CpGl);
    z.ganz(shell::Kennzahl(p.UlichOption));
    z.kurz(p.TUlich, "T(cp, IUL=4)");
    z.ganz(p.PhasenZustand);
    z.ganz(IGasCode(p));
    for (int i = 1; i <= n; ++i) z.kurz(p.Stoffe.at(i).DampfdruckT, "PO_LV(i)");
    for (int i = 1; i <= n; ++i) z.ganz(p.Stoffe.at(i).HenryKonst ? -p.Stoffe.at(i).DampfdruckGl : p.Stoffe.at(i).DampfdruckGl);
    z.ganz(shell::Kennzahl(p.VerdampfungsModell));
    for (int i = 1; i <= n; ++i) z.kurz(p.Stoffe.at(i).MolvolumenL, "VO_L(i)");
    z.ganz(r);
    for (int j = 1; j <= r; ++j)
        for (int i = 1; i <= n; ++i) z.kurz(p.ArbeitsMatrix[i][j], "RNY(i,j)");
    z.kurz(p.TSystem, "T / K");
    z.kurz(p.pSystem, "p / kPa");
    z.text("");
    return fertig(z, text);
}

LaufDateiErgebnis GleichgewichtEingabeText(const Projekt& p, const runs::ReinstoffErgebnisSatz& rein,
                                           std::string& text) {
    text.clear();
    if (auto f = groessenPruefen(p, p, p, &rein)) return {LaufDateiStatus::Groessen, *f};
    if (auto f = modellePruefen(p)) return {LaufDateiStatus::Modellcode, *f};
    const int n = p.AnzahlStoffe;
    const int r = p.AnzahlReaktionenAktiv;
    const bool block = paarBlock(p);
    if (block && p.WWParameter.n() < n)
        return {LaufDateiStatus::Groessen, "Wechselwirkungsparameter nicht für alle Stoffe vorhanden"};
    Zeilen z;
    z.ganz(0);
    z.ganz(n);
    z.ganz(p.PhasenZustand);
    z.ganz(p.ProzessModus == Prozessmodi::Isoster ? -1 : -p.ProzessModus);
    z.ganz(IGasCode(p));
    z.ganz(shell::Kennzahl(p.MischRegel));
    z.ganz(0);
    z.ganz(0);
    z.ganz(shell::Kennzahl(p.GEParEinheit));  // read by the solver as the unit of the activity parameters
    z.ganz(shell::Kennzahl(p.GEModell));
    z.ganz(shell::Kennzahl(p.Normierung));
    for (int i = 1; i <= n; ++i) z.ganz(ICpCode(p, p, i));
    z.ganz(shell::Kennzahl(p.UlichOption));
    z.kurz(p.TUlich, "T(cp, IUL=4)");
    z.ganz(p.AnfangsEndDefinition);
    for (int i = 1; i <= n; ++i) z.kurz(p.Stoffe.at(i).DampfdruckT, "PO_LV(i)");
    for (int i = 1; i <= n; ++i) z.ganz(p.Stoffe.at(i).HenryKonst ? -p.Stoffe.at(i).DampfdruckGl : p.Stoffe.at(i).DampfdruckGl);
    z.ganz(shell::Kennzahl(p.VerdampfungsModell));
    for (int i = 1; i <= n; ++i) z.kurz(p.Stoffe.at(i).MolvolumenL, "VO_L(i)");
    if (models::needs(models::kActivityModels, shell::Kennzahl(p.GEModell), models::kWilsonVolumes))
        for (int i = 1; i <= n; ++i) z.kurz(p.WilsonVolOption ? p.Stoffe.at(i).WilsonVolumen : 0.0, "V_WIL(i)");
    for (int i = 1; i <= n; ++i) z.langD(rein.G0Rein[i], "G0(i)");
    for (int i = 1; i <= n; ++i) z.langD(rein.G0iG[i], "G0_iG(i)");
    for (int i = 1; i <= n; ++i) z.langD(rein.G0L[i], "G0_L(i)");
    z.ganz(p.ExergieTabelle);
    z.ganz(r);
    for (int j = 1; j <= r; ++j)
        for (int i = 1; i <= n; ++i) z.kurz(p.ArbeitsMatrix[i][j], "RNY(i,j)");
    z.ganz(p.OhneDatenbank ? 2 : (p.ManuellK ? 1 : 0));
    for (int j = 1; j <= r; ++j) z.langD(p.DeltaRG0[j], "D(Rj)G0");
    z.kurz(p.TSystem, "T / K");
    z.kurz(p.TSystem, "T(anf) / K");
    z.kurz(p.pSystem, "p / kPa");
    z.kurz(p.pSystem, "p(anf) / kPa");
    z.ganz(0);
    z.ganz(0);
    for (int i = 1; i <= n; ++i) z.kurz(p.Stoffe.at(i).Anfangsmenge, "RN0(i)");
    for (int j = 1; j <= r; ++j) z.kurz(p.XiEndeVorgabe ? p.XiAnfang[j] : 99999.0, "Xi(anf)(j)");
    z.ganz(shell::Kennzahl(p.GMinMethode));
    for (int i = 1; i <= n; ++i) z.kurz(rein.H0iG[i], "H0_iG(i)");
    for (int i = 1; i <= n; ++i) z.kurz(rein.H0L[i], "H0_L(i)");
    for (int i = 1; i <= n; ++i) z.kurz(rein.Cp0iG[i], "CP0_iG(i)");
    for (int i = 1; i <= n; ++i) z.kurz(rein.Cp0L[i], "CP0_L(i)");
    z.lang(p.TUmgebung, "T(Umg)");
    z.lang(p.pUmgebung, "P(Umg)");
    z.kurz(p.XiBereichStandard ? 0.0 : p.XiAnfangWahl, "Xi(anf)");
    z.kurz(p.XiBereichStandard ? 0.0 : p.XiEndeWahl, "Xi(end)");
    if (p.AnzahlReaktionen == 1 && p.PhasenZustand != Phasenzustaende::DampfFluessig)
        z.ganz(p.PunkteProKurve);
    else
        z.text("0");
    z.text("");
    if (block) {
        for (int i = 1; i < n; ++i)
            for (int j = i + 1; j <= n; ++j) {
                z.text("");
                for (int k = 1; k <= 9; k += 2) {
                    z.kurz(p.WWParameter(k, i, j), "AL");
                    z.kurz(p.WWParameter(k + 1, i, j), "AL");
                    z.kurz(p.WWParameter(k, j, i), "AL");
                    z.kurz(p.WWParameter(k + 1, j, i), "AL");
                }
            }
    }
    return fertig(z, text);
}

LaufDateiErgebnis ReinstoffEingabeSchreiben(const Projekt& p, const std::filesystem::path& ordner) {
    std::string text;
    auto e = ReinstoffEingabeText(p, text);
    if (!e) return e;
    return schreiben(text, ordner / kReinstoffDatei);
}

LaufDateiErgebnis GleichgewichtEingabeSchreiben(const Projekt& p, const runs::ReinstoffErgebnisSatz& rein,
                                                const std::filesystem::path& ordner) {
    std::string text;
    auto e = GleichgewichtEingabeText(p, rein, text);
    if (!e) return e;
    return schreiben(text, ordner / kGleichgewichtDatei);
}

}  // namespace vestral::conditions
