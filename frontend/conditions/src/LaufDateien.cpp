/*
 * Builds the two run-file texts, the pure-substance input and the equilibrium input, from a
 * project and writes them atomically. Each path first checks counts and models. A
 * LaufDateiSchreiber then walks a fixed record layout with runfile::walk, asking for each record
 * whether it is present and what value it holds. Zeilen formats each value as one CRLF-terminated
 * line, and the first value that cannot be formatted stops the output and becomes the error. Only
 * a complete text is written. The equilibrium file also needs the pure-substance results.
 */
#include "conditions/LaufDateien.hpp"

#include "common/atomic_file.hpp"
#include "common/model_codes.hpp"
#include "common/number_text.hpp"
#include "common/run_file_layout.hpp"

#include <cmath>
#include <optional>

namespace vestral::conditions {

namespace Prozessmodi = projekt::Prozessmodi;
namespace Phasenzustaende = projekt::Phasenzustaende;
namespace CpGleichungen = projekt::CpGleichungen;

namespace {

using projekt::Projekt;

// The value of one record: a number, or a text that stands as it is.
struct Feld {
    double zahl = 0.0;
    // When set, the text is written as it is, whatever form the record asks for.
    bool istText = false;
    std::string text;
};

Feld zahl(double z) { return {z, false, {}}; }
Feld textFeld(std::string t) { return {0.0, true, std::move(t)}; }

// Collects the lines of a run file; the first value that has no valid text stops it.
class Zeilen {
public:
    void ganz(long long wert) { zeile(formatRunInteger(wert)); }
    void text(const std::string& t) { zeile(t); }
    // kurz writes 7 digits and lang 14, both with an E exponent; langD writes 14 with a D.
    void kurz(double wert, const char* was) { reell(wert, 7, 'E', was); }
    void lang(double wert, const char* was) { reell(wert, 14, 'E', was); }
    void langD(double wert, const char* was) { reell(wert, 14, 'D', was); }
    void feld(runfile::Written form, const Feld& f, const std::string& was) {
        using runfile::Written;
        // Text fields and Text records both write f.text. For a number field under Text form that
        // text is empty, so the line is empty.
        if (f.istText || form == Written::Text) return text(f.text);
        switch (form) {
        // Rounds to the nearest integer with halves away from zero, so 2.5 is written as 3.
        case Written::Integer: return ganz(std::llround(f.zahl));
        case Written::Short: return kurz(f.zahl, was.c_str());
        case Written::Long: return lang(f.zahl, was.c_str());
        case Written::LongD: return langD(f.zahl, was.c_str());
        // Reached only by a number under Text form, which the first line already handled; the case
        // keeps the switch complete.
        case Written::Text: return;
        }
    }

    // Once set, the error stays and every later call is ignored, so the error names the first bad
    // value.
    bool ok() const { return fehler_.empty(); }
    const std::string& fehler() const { return fehler_; }
    const std::string& inhalt() const { return inhalt_; }

private:
    void zeile(const std::string& t) {
        if (!ok()) return;
        inhalt_ += t;
        // Lines always end in CRLF, whatever the platform.
        inhalt_ += "\r\n";
    }
    void reell(double wert, int stellen, char buchstabe, const char* was) {
        if (!ok()) return;
        // NaN and infinity stop the file, and the record's name goes into the message.
        if (!std::isfinite(wert)) {
            fehler_ = std::string("Wert ") + was + " ist keine Zahl";
            return;
        }
        // Below the smallest two-digit exponent the value is written as zero.
        if (std::fabs(wert) < 1e-100) wert = 0.0;
        const std::string t = formatPointExponent(wert, stellen, buchstabe);
        const auto pos = t.find(buchstabe);
        // Everything from the exponent letter on may be at most four characters, such as E+05 for
        // an exponent written as letter, sign and two digits. E+150 makes five and is refused, as
        // is a text without the letter.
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
    // Per-substance and per-reaction values are indexed from 1 up to n directly, so the size must
    // exceed n; with r = 0 a vector still needs one entry.
    return static_cast<int>(v.size()) > n;
}

// rl: the pure-substance values, checked only for the equilibrium file.
std::optional<std::string> groessenPruefen(const projekt::Komponenten& komponenten,
                                           const projekt::Reaktionen& reaktionen,
                                           const projekt::Bedingungen& bedingungen,
                                           const stand::ReinstoffErgebnisSatz* rl) {
    const int n = komponenten.AnzahlStoffe;
    const int r = reaktionen.AnzahlReaktionenAktiv;
    if (n < 2 || n > projekt::kMaxStoffe) return "Anzahl der Stoffe außerhalb 2 bis 12";
    if (r < 0 || r > projekt::kMaxReaktionen) return "Anzahl der Reaktionen außerhalb 0 bis 12";
    if (komponenten.Stoffe.size() < n) return "Stoffdaten nicht für alle Stoffe vorhanden";
    // Without pure-substance values, as for the pure-substance file, only the counts are checked.
    if (!rl) return std::nullopt;
    if (!reicht(rl->G0Rein, n) || !reicht(rl->G0iG, n) || !reicht(rl->G0L, n) || !reicht(rl->H0iG, n) ||
        !reicht(rl->H0L, n) || !reicht(rl->Cp0iG, n) || !reicht(rl->Cp0L, n))
        return "Stoffdaten nicht für alle Stoffe vorhanden";
    if (!reicht(reaktionen.DeltaRG0, r)) return "delta(R)G0 nicht für alle Reaktionen vorhanden";
    // Start extents are required only when XiEndeVorgabe is set, which is also the only case in
    // which reaktionsWert reads them.
    if (bedingungen.XiEndeVorgabe && !reicht(reaktionen.XiAnfang, r))
        return "Reaktionsfortschritte nicht für alle Reaktionen vorhanden";
    return std::nullopt;
}

// A model the programs do not compute is not handed to them.
std::optional<std::string> modellePruefen(const projekt::Modelle& modelle) {
    // The message carries the model's code number.
    if (!projekt::Berechnet(modelle.GEModell))
        return "Aktivitätskoeffizienten-Modell " + std::to_string(projekt::Kennzahl(modelle.GEModell)) +
               " wird nicht berechnet";
    if (!projekt::Berechnet(modelle.DampfModell))
        return "Dampfphasenmodell " + std::to_string(projekt::Kennzahl(modelle.DampfModell)) + " wird nicht berechnet";
    return std::nullopt;
}

bool paarBlock(const projekt::Modelle& modelle) {
    // Decides whether the pair-parameter block is written. It also decides whether
    // GleichgewichtEingabeText checks the size of WWParameter.
    return projekt::MitBinaerparametern(modelle.GEModell) || projekt::Realgasmodell(modelle.DampfModell);
}

// `text` is set only on success; on failure the caller's cleared text stays empty.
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

// Writes the records of a run file from the project; `rein` is the pure-substance run's values,
// only for the equilibrium file.
class LaufDateiSchreiber {
public:
    // Holds references only, so the project and `z` must outlive the writer.
    LaufDateiSchreiber(const Projekt& p, const stand::ReinstoffErgebnisSatz* rein, Zeilen& z)
        : p_(p), rein_(rein), z_(z) {}

    template <std::size_t N>
    void alleSaetze(const std::array<runfile::Record, N>& datei) {
        // The callbacks give the substance count, the active reaction count, a presence test per
        // condition and a writer per record. The writer returns false once an error is recorded.
        runfile::Callbacks saetze{[this] { return p_.komponenten.AnzahlStoffe; }, [this] { return p_.reaktionen.AnzahlReaktionenAktiv; },
                                  [this](runfile::When wann) { return vorhanden(wann); },
                                  [this](const runfile::Record& r, const runfile::Index& at) { return satz(r, at); }};
        runfile::walk(datei, saetze);
    }

private:
    using Item = runfile::Item;

    bool vorhanden(runfile::When wann) const {
        switch (wann) {
        case runfile::When::Always: return true;
        case runfile::When::WilsonVolumes:
            // Wilson volume records appear only when the activity model's entry in the code table
            // needs them.
            return models::needs(models::kActivityModels, projekt::Kennzahl(p_.modelle.GEModell),
                                 models::kWilsonVolumes);
        case runfile::When::SizeParameters: return false;  // no window offers a model with them
        case runfile::When::PairBlock: return paarBlock(p_.modelle);
        }
        // Reached only for a value outside the listed conditions, which is then treated as absent.
        return false;
    }
    bool satz(const runfile::Record& r, const runfile::Index& at) {
        z_.feld(r.written, wert(r.item, at), runfile::indexedName(r, at));
        // Reports the Zeilen state after this record, so the first formatting error is returned
        // here.
        return z_.ok();
    }

    Feld wert(Item item, const runfile::Index& at) const {
        if (item == Item::Project || item == Item::PairSeparator) return textFeld("");  // empty lines
        // Both indices set means a matrix value: stoichiometry from ArbeitsMatrix[i][j], any other
        // pair item from WWParameter(k, i, j).
        if (at.i > 0 && at.j > 0)
            return zahl(item == Item::Stoichiometry ? p_.reaktionen.ArbeitsMatrix[at.i][at.j] : p_.modelle.WWParameter(at.k, at.i, at.j));
        if (at.i > 0) return stoffWert(item, at.i);
        if (at.j > 0) return reaktionsWert(item, at.j);
        return einzelWert(item);
    }

    Feld stoffWert(Item item, int i) const {
        // at() throws for a substance index outside the list, instead of reading past it.
        const auto& s = p_.komponenten.Stoffe.at(i);
        switch (item) {
        // the pure-substance run is made for projects with a bank, where both codes are CpGl
        case Item::HeatCapacityCode: return zahl(rein_ ? ICpCode(p_.komponenten, p_.status, i) : s.CpGl);
        case Item::VapourPressure: return zahl(s.DampfdruckT);
        // A Henry-constant substance has its vapour-pressure code written negated, so code 3 is
        // written as -3.
        case Item::VapourPressureCode: return zahl(s.HenryKonst ? -s.DampfdruckGl : s.DampfdruckGl);
        case Item::LiquidVolume: return zahl(s.MolvolumenL);
        // With the Wilson option off the volume is written as zero.
        case Item::WilsonVolume: return zahl(p_.modelle.WilsonVolOption ? s.WilsonVolumen : 0.0);
        case Item::G0: return zahl(rein_->G0Rein[i]);
        case Item::G0Gas: return zahl(rein_->G0iG[i]);
        case Item::G0Liquid: return zahl(rein_->G0L[i]);
        case Item::StartAmount: return zahl(s.Anfangsmenge);
        case Item::H0Gas: return zahl(rein_->H0iG[i]);
        case Item::H0Liquid: return zahl(rein_->H0L[i]);
        case Item::Cp0Gas: return zahl(rein_->Cp0iG[i]);
        case Item::Cp0Liquid: return zahl(rein_->Cp0L[i]);
        // Items without a per-substance value here are written as zero.
        default: return zahl(0.0);
        }
    }

    Feld reaktionsWert(Item item, int j) const {
        // Reads DeltaRG0[j], whose size groessenPruefen checked for the equilibrium file.
        if (item == Item::ReactionG0) return zahl(p_.reaktionen.DeltaRG0[j]);
        // Xi(anf)(j): 99999 when no start extent is given
        return zahl(p_.bedingungen.XiEndeVorgabe ? p_.reaktionen.XiAnfang[j] : 99999.0);
    }

    Feld einzelWert(Item item) const {
        switch (item) {
        case Item::Components: return zahl(p_.komponenten.AnzahlStoffe);
        case Item::Phase: return zahl(p_.bedingungen.PhasenZustand);
        // The isosteric mode is written as -1 and any other mode as its negated code, so mode 2
        // becomes -2.
        case Item::HeldPair: return zahl(p_.bedingungen.ProzessModus == Prozessmodi::Isoster ? -1 : -p_.bedingungen.ProzessModus);
        case Item::VapourModel: return zahl(IGasCode(p_.modelle));
        case Item::RuleA: return zahl(projekt::Kennzahl(p_.modelle.MischRegel));
        // read by the solver as the unit of the activity parameters
        case Item::RuleD: return zahl(projekt::Kennzahl(p_.modelle.GEParEinheit));
        case Item::ActivityModel: return zahl(projekt::Kennzahl(p_.modelle.GEModell));
        case Item::Reference: return zahl(projekt::Kennzahl(p_.modelle.Normierung));
        case Item::Ulich: return zahl(projekt::Kennzahl(p_.modelle.UlichOption));
        case Item::UlichTemperature: return zahl(p_.modelle.TUlich);
        case Item::StartDefinition: return zahl(p_.bedingungen.AnfangsEndDefinition);
        case Item::Vaporisation: return zahl(projekt::Kennzahl(p_.modelle.VerdampfungsModell));
        case Item::ExergyTable: return zahl(p_.optionen.ExergieTabelle);
        case Item::Reactions: return zahl(p_.reaktionen.AnzahlReaktionenAktiv);
        // 2 when there is no bank, otherwise 1 for manually entered K and 0 for the rest.
        case Item::DataSource: return zahl(p_.status.OhneDatenbank ? 2 : (p_.optionen.ManuellK ? 1 : 0));
        case Item::Temperature:
        case Item::StartTemperature: return zahl(p_.bedingungen.TSystem);
        case Item::Pressure:
        case Item::StartPressure: return zahl(p_.bedingungen.pSystem);
        case Item::Method: return zahl(projekt::Kennzahl(p_.modelle.GMinMethode));
        case Item::AmbientTemperature: return zahl(p_.optionen.TUmgebung);
        case Item::AmbientPressure: return zahl(p_.optionen.pUmgebung);
        // A standard extent range writes 0 for both bounds instead of the chosen ones.
        case Item::ExtentFrom: return zahl(p_.optionen.XiBereichStandard ? 0.0 : p_.optionen.XiAnfangWahl);
        case Item::ExtentTo: return zahl(p_.optionen.XiBereichStandard ? 0.0 : p_.optionen.XiEndeWahl);
        // the number of points only for a course along one reaction without a vapour-liquid split
        case Item::Points:
            // Otherwise the text "0" is written as it stands, whatever form the record asks for.
            return p_.reaktionen.AnzahlReaktionen == 1 && p_.bedingungen.PhasenZustand != Phasenzustaende::DampfFluessig ? zahl(p_.optionen.PunkteProKurve) : textFeld("0");
        default: return zahl(0.0);  // the layout flag, Mi_Regel(b) and (c), V and S/H/U
        }
    }

    const Projekt& p_;
    const stand::ReinstoffErgebnisSatz* rein_;
    Zeilen& z_;
};

}  // namespace

int IGasCode(const projekt::Modelle& modelle) {
    // the virial equation with the van der Waals rule runs as IGAS 2 (k(ij) = 0) or 3 (k(ij)(T))
    if (modelle.DampfModell != projekt::Dampfphasenmodell::Virialgleichung)
        return projekt::Kennzahl(modelle.DampfModell);
    // Any other mixing rule leaves the virial equation with its own code.
    if (modelle.MischRegel == projekt::Mischungsregel::VanDerWaals) return 2;
    if (modelle.MischRegel == projekt::Mischungsregel::VanDerWaalsMitKij) return 3;
    return projekt::Kennzahl(modelle.DampfModell);
}

// With a bank this is the substance's CpGl. Without one the code comes from its pure phase, with
// solid tested before liquid, or Keine if it has neither.
int ICpCode(const projekt::Komponenten& komponenten, const projekt::Projektstatus& status, int i) {
    const auto& stoff = komponenten.Stoffe.at(i);
    if (!status.OhneDatenbank) return stoff.CpGl;
    if (stoff.ReinphaseS) return CpGleichungen::Feststoff;
    if (stoff.ReinphaseL) return CpGleichungen::Fluessigkeit;
    return CpGleichungen::Keine;
}

LaufDateiErgebnis ReinstoffEingabeText(const Projekt& p, std::string& text) {
    // Cleared first, so any failed call leaves `text` empty.
    text.clear();
    // The pure-substance file gets no pure-substance values, so only the counts are checked.
    if (auto f = groessenPruefen(p.komponenten, p.reaktionen, p.bedingungen, nullptr)) return {LaufDateiStatus::Groessen, *f};
    if (auto f = modellePruefen(p.modelle)) return {LaufDateiStatus::Modellcode, *f};
    Zeilen z;
    LaufDateiSchreiber(p, nullptr, z).alleSaetze(runfile::kPureRunFile);
    return fertig(z, text);
}

LaufDateiErgebnis GleichgewichtEingabeText(const Projekt& p, const stand::ReinstoffErgebnisSatz& rein,
                                           std::string& text) {
    text.clear();
    if (auto f = groessenPruefen(p.komponenten, p.reaktionen, p.bedingungen, &rein)) return {LaufDateiStatus::Groessen, *f};
    if (auto f = modellePruefen(p.modelle)) return {LaufDateiStatus::Modellcode, *f};
    // When the pair block is written, WWParameter must cover every substance.
    if (paarBlock(p.modelle) && p.modelle.WWParameter.n() < p.komponenten.AnzahlStoffe)
        return {LaufDateiStatus::Groessen, "Wechselwirkungsparameter nicht für alle Stoffe vorhanden"};
    Zeilen z;
    LaufDateiSchreiber(p, &rein, z).alleSaetze(runfile::kSolverRunFile);
    return fertig(z, text);
}

LaufDateiErgebnis ReinstoffEingabeSchreiben(const Projekt& p, const std::filesystem::path& ordner) {
    std::string text;
    auto e = ReinstoffEingabeText(p, text);
    // Nothing is written unless the complete text was built.
    if (!e) return e;
    return schreiben(text, ordner / kReinstoffDatei);
}

LaufDateiErgebnis GleichgewichtEingabeSchreiben(const Projekt& p, const stand::ReinstoffErgebnisSatz& rein,
                                                const std::filesystem::path& ordner) {
    std::string text;
    auto e = GleichgewichtEingabeText(p, rein, text);
    if (!e) return e;
    return schreiben(text, ordner / kGleichgewichtDatei);
}

}  // namespace vestral::conditions
