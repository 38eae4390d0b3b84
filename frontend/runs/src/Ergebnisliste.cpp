/*
 * Builds the readable result list of an equilibrium run from the project, the run state and the
 * raw text of the result file (dl2). A local class Bericht appends its sections to one string in a
 * fixed order: solver messages, project and models, process and states, conditions, environment
 * and start amounts. Unless the run failed, it then adds the end mixture, the extents and one of
 * two closing paths chosen by whether the project uses the database. The appendix from the file's
 * "info" block always ends the list. Constant Produktblock tables choose which stored factor
 * arrays (ErgProd1..8) form each mass-action line. Free functions also cut the appendix and the
 * analysis text out of the file text and read that file from the program directory.
 */
#include "runs/Ergebnisliste.hpp"
#include "runs/Ergebnisanzeige.hpp"
#include "shell/Platz.hpp"

#include "common/constants.hpp"
#include "common/cp1252.hpp"
#include "common/file_lookup.hpp"
#include "common/fixed_format.hpp"
#include "common/number_text.hpp"
#include "common/text_lines.hpp"
#include "conditions/Bedingungen.hpp"
#include "reaction/Unifac.hpp"
#include "runs/Ergebnisdateien.hpp"
#include "runs/Zahlformen.hpp"
#include "shell/Routinen.hpp"

#include "Projektzugriff.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace vestral::runs {

namespace Prozessmodi = projekt::Prozessmodi;
namespace Phasenzustaende = projekt::Phasenzustaende;
namespace Eingabeeinheiten = projekt::Eingabeeinheiten;
namespace AnfangsEndDefinitionen = projekt::AnfangsEndDefinitionen;

namespace {

// Shown where a divisor is zero.
constexpr const char* kOhneWert = " ---";

// Whether the result file opens with the solver's note that a pure phase is used up.
bool phaseAufgebraucht(const std::string& dl2) {
    // Only the first number of the file text is looked at; text that does not start with a
    // readable number gives false, as does any status other than 215.
    const auto status = ListReader(std::string_view(dl2)).nextReal();
    return status.ok() && status.value == 215;
}

using vestral::shell::platz;
using zugriff::wert;

// Pads with blanks or cuts to exactly n characters, so a formula longer than 16 characters loses
// its tail in formel and the value columns stay aligned.
std::string feld(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}
std::string striche(int n, char c = '-') { return std::string(platz(n), c); }

std::string E(const WideReal& w) { return FormatE6(w); }
// A value of the result file: its bound's word where the solver wrote it at its field's bound.
std::string EF(const WideReal& w) { return FormatE6OderGrenze(w); }
std::string D(double w) { return conditions::Zahltext(w); }
std::string S(double w) { return FormatSieben(w); }
// D and S of a value of the result file that may lie beyond the range of a double; the bound's
// word where the solver wrote it at its field's bound.
std::string DB(const WideReal& w) { return atExponentFieldBound(w) ? std::string(kFieldBoundWord) : printNumber(w, 15); }
std::string SB(const WideReal& w) { return atExponentFieldBound(w) ? std::string(kFieldBoundWord) : printNumber(w, 7); }
// A value of the first column of the conditions, 14 characters wide: in full where it leaves a
// blank before the second column, else rounded to seven digits from its decimal text (never
// through single precision, which rounds a second time).
std::string ersteSpalte(double w) {
    // Example: a start value whose text is 12 characters is kept and padded to 14. A value whose
    // full text needs 14 or more characters is replaced by its seven-digit form and then fitted to
    // 14.
    const std::string voll = D(w);
    return feld(voll.size() < 14 ? voll : printNumber(w, 7), 14);
}
// A quotient in the given form, or the placeholder for a zero divisor.
template <typename Form>
std::string quotient(double zaehler, double nenner, Form form) {
    // The quotient is checked for finiteness as well as the divisor, so a divisor so small that
    // the quotient overflows also gives the placeholder.
    return nenner != 0 && std::isfinite(zaehler / nenner) ? form(zaehler / nenner) : std::string(kOhneWert);
}
// A share of a value of the result file in "0.000000E+00", or the placeholder for a zero divisor;
// the share of a value at its field's bound is the bound's word.
std::string anteil(const WideReal& zaehler, double nenner) {
    const WideReal q = AbgeleitetVon(zaehler, Geteilt(zaehler, nenner));
    // A zero sum, such as SummeNV of 0 in a run without vapour, gives " ---" instead of a share.
    return nenner != 0 && q.isFinite() ? EF(q) : std::string(kOhneWert);
}

// Linear search: the first pair with the code wins. An unknown code gives an empty name, so the
// line ends after its label.
const char* name(int code, std::initializer_list<std::pair<int, const char*>> tabelle) {
    for (const auto& [c, n] : tabelle)
        if (c == code) return n;
    return "";
}

// f1 and f2 index factors 1..8 through faktor. trenner follows "R(j" and op1/op2 stand between the
// factors and before the product in the one-line-per-reaction layout. start/einsOp1/einsOp2 do the
// same for a single reaction. With ohneZweitenFaktorBeiEins set, the single-reaction line leaves
// out the second factor.
struct Produktblock {
    int f1, f2;  // the factors P1..P8
    int konstante;  // the term that holds the constant where the file gives no factors
    const char *kopf1, *kopf2;
    const char *trenner, *op1, *op2;          // one line per reaction
    const char *start, *einsOp1, *einsOp2;    // single reaction
    bool ohneZweitenFaktorBeiEins = false;
};

// Keeps references to the project, the result set, the pure-substance set and dl2, so it must not
// outlive the Laufstand and the text it was built from; t_ collects the list.
class Bericht {
public:
    // Whether a pure phase was used up is worked out once here, from dl2; the product blocks then
    // consult it per reaction.
    Bericht(projekt::Projekt& p, const stand::Laufstand& l, const std::string& dl2)
        : p_(p), e_(l.Ergebnis), rein_(l.Reinstofflauf), einheit_(l.AusgabeEinheit), dl2_(dl2),
          u_(p.umgebung.Zeilenumbruch.empty() ? std::string("\r\n ") : p.umgebung.Zeilenumbruch), phaseAufgebraucht_(phaseAufgebraucht(dl2)) {}

    // t_ is reset to a single break, so each call builds the list anew. The appendix is added even
    // for a failed run, where ErgebnisAnhang marks its values as no result.
    std::string bauen() {
        t_ = u_;
        laufZeilen();
        projektUndModelle();
        t_ += u_ + u_ + "- Reaktionsführung: " + prozessName();
        zustaende();
        bedingungen();
        umgebung();
        anfangsmengen();
        // a run that failed computed no equilibrium: none is shown
        if (!e_.LaufFehler) {
            endgemisch();
            fortschritte();
            if (p_.status.OhneDatenbank) pfadOhneBank();
            else pfadMitBank();
        }
        t_ += u_ + u_ + u_;
        t_ += ErgebnisAnhang(dl2_, u_, e_.LaufFehler);
        return t_;
    }

private:
    // Clamped between 0 and the number of stored substances, so a negative or oversized count
    // cannot drive the per-substance loops past the stored list.
    int n() const { return std::clamp<int>(p_.komponenten.AnzahlStoffe, 0, p_.komponenten.Stoffe.size()); }
    // Only clamped at 0: a negative count gives no reaction lines. The upper end relies on the
    // stored count.
    int r() const { return std::max<int>(p_.reaktionen.AnzahlReaktionenAktiv, 0); }
    bool reinphasen() const { return p_.bedingungen.ReinphaseSAktiv || p_.bedingungen.ReinphaseLAktiv; }
    bool rein(int i) const { return zugriff::reinphase(p_.komponenten, i); }
    std::string formel(int i) const { return feld(p_.komponenten.Stoffe.at(i).Komponente.Formel, 16); }
    // R times the end temperature, the divisor of delta(R)z. At ErgT 0 it is 0 and quotient prints
    // the placeholder.
    double rt() const { return e_.ErgT * kGasConstant; }

    // A process mode not in the table gives an empty name after "Reaktionsführung: ".
    std::string prozessName() const {
        return name(p_.bedingungen.ProzessModus, {{Prozessmodi::IsothermIsobar, "isotherm-isobar"},
                                      {Prozessmodi::IsothermIsochor, "isotherm-isochor"},
                                      {Prozessmodi::IsentropIsobar, "isentrop-isobar"},
                                      {Prozessmodi::IsentropIsochor, "isentrop-isochor"},
                                      {Prozessmodi::IsenthalpIsobar, "isenthalp-isobar"},
                                      {Prozessmodi::IsoenergetischIsochor, "isoenergetisch-isochor"},
                                      {Prozessmodi::Isoster, "isoster (x(i)(V) = const); Vorgabe Kx"}});
    }
    // mitAllen: also the models no window sets
    static const char* geName(projekt::Aktivitaetsmodell m, bool mitAllen) {
        using projekt::Aktivitaetsmodell;
        // The models heading passes true. The coefficient section passes false, so there
        // Redlich-Kister and UNIQUAC print an empty model name.
        switch (m) {
        case Aktivitaetsmodell::IdealeMischung: return "ideale Mischung";
        case Aktivitaetsmodell::Wilson: return "WILSON";
        case Aktivitaetsmodell::NRTL: return "NRTL";
        case Aktivitaetsmodell::RedlichKister: return mitAllen ? "REDLICH-KISTER" : "";
        case Aktivitaetsmodell::OriginalUnifac: return "Original UNIFAC";
        case Aktivitaetsmodell::ModifiedUnifac: return "Modified UNIFAC";
        case Aktivitaetsmodell::Uniquac: return mitAllen ? "UNIQUAC" : "";
        default: return "";
        }
    }
    static const char* verdampfungName(projekt::Verdampfungsenthalpie v) {
        using projekt::Verdampfungsenthalpie;
        switch (v) {
        case Verdampfungsenthalpie::Datenbankfunktion: return "  Datenbankfunktion delta(LV)h =Fu(T)";
        case Verdampfungsenthalpie::AusDampfdruckfunktionen: return "  aus aktueller Dampfdruckgleichung";
        case Verdampfungsenthalpie::Chen: return "  Chen-Korrelation";
        case Verdampfungsenthalpie::Kobayashi: return "  Kobayashi-Korrelation";
        default: return "";
        }
    }
    static const char* dampfName(projekt::Dampfphasenmodell d) {
        using projekt::Dampfphasenmodell;
        // Any model the Virialgleichung predicate accepts takes this name before the switch is
        // reached.
        if (projekt::Virialgleichung(d)) return "Virialgleichung (Pitzer/Curl)";
        switch (d) {
        case Dampfphasenmodell::Idealgas: return "Idealgasgleichung";
        case Dampfphasenmodell::SoaveRedlichKwong: return "Soave/Redlich/Kwong";
        case Dampfphasenmodell::PengRobinson: return "Peng/Robinson";
        default: return "";
        }
    }
    static const char* regelName(projekt::Mischungsregel r) {
        using projekt::Mischungsregel;
        switch (r) {
        case Mischungsregel::Lewis: return "Lewis-Fugazitätsregel";
        case Mischungsregel::VanDerWaals: return "v.d.Waals, kij = 0";
        case Mischungsregel::VanDerWaalsMitKij: return "v.d.Waals, kij <> 0";
        case Mischungsregel::Chueh: return "Chueh, kij = 0";
        case Mischungsregel::ChuehMitKij: return "Chueh, kij <> 0";
        default: return "";
        }
    }

    // The solver's own lines of the run, whatever its status.
    void laufZeilen() {
        // An empty list adds neither the heading nor the blank lines.
        if (e_.LaufZeilen.empty()) return;
        t_ += "- Meldungen von EQSOLV:";
        for (const std::string& z : e_.LaufZeilen) t_ += u_ + "  " + z;
        t_ += u_ + u_;
    }

    void projektUndModelle() {
        // Without the database only the warning is written; no model lines follow.
        if (p_.status.OhneDatenbank) {
            t_ += "- Projekt ohne Datenbank-Unterstützung" + u_ +
                  "  Vorsicht: Thermodynamische Funktionen des Systems nicht verwendbar!";
            return;
        }
        t_ += "- Projekt mit Datenbank-Unterstützung";
        if (p_.optionen.ManuellK)
            t_ += u_ + "  (Falls Sie K bzw. delta(R)G0 manuell geändert haben,sind die" + u_ +
                  "  thermodynamische Funktionen des Systems nicht verwendbar!)";
        // ErgIVLE 2 or 3 means the end state has a liquid (the reader takes 1 vapour, 2 liquid, 3
        // both), so only then do the liquid models matter.
        if (e_.ErgIVLE >= 2) t_ += u_ + u_ + "- Aktivitätskoeffizienten-Modell: " + geName(p_.modelle.GEModell, true);
        if (e_.ErgIVLE >= 2)
            t_ += u_ + u_ + "- Modell für Verdampfungs-Enthalpie:" + u_ +
                  verdampfungName(p_.modelle.VerdampfungsModell);
        sonderfall(p_.bedingungen.ReinphaseSAktiv, &projekt::Stoff::ReinphaseS, "reine feste Phase");
        sonderfall(p_.bedingungen.ReinphaseLAktiv, &projekt::Stoff::ReinphaseL, "reine flüssige Phase");
        // The hint line is added only when StandardwerteHinweis returns text.
        if (const std::string s = StandardwerteHinweis(p_, rein_); !s.empty()) t_ += u_ + "  " + s;
        // The gas-phase EOS is named unless the end state is liquid only. The mixing rule is named
        // only for a non-ideal gas.
        if (e_.ErgIVLE != 2) {
            t_ += u_ + u_ + "- EOS für Gasphase: " + dampfName(p_.modelle.DampfModell);
            if (p_.modelle.DampfModell != projekt::Dampfphasenmodell::Idealgas)
                t_ += u_ + "  Mischungsregel: " + regelName(p_.modelle.MischRegel);
        }
    }

    // The member pointer chooses which flag of a substance is tested. Example: substances 1 and 3
    // flagged for a solid phase give "Komponente(n) 1 3 reine feste Phase".
    void sonderfall(bool aktiv, bool projekt::Stoff::* marke, const char* ende) {
        if (!aktiv) return;
        t_ += u_ + u_ + "- Sonderfall: Komponente(n) ";
        for (int i = 1; i <= n(); ++i)
            if (p_.komponenten.Stoffe.oderLeer(i).*marke) t_ += std::to_string(i) + " ";
        t_ += ende;
    }

    void zustaende() {
        if (!p_.status.OhneDatenbank) {
            t_ += u_ + u_ + "- Definition von Anfangs- und Endzustand: " + u_;
            // A definition outside the four cases adds only the heading line.
            switch (p_.bedingungen.AnfangsEndDefinition) {
            case AnfangsEndDefinitionen::ReinstoffeZuReinstoffen:
                t_ += "   Reinstoffe => Reinstoffe als Endprodukte" + u_ + "   (d. h. Reaktion inkl. Mischung und Stofftrennung)";
                break;
            case AnfangsEndDefinitionen::MischungZuMischung: t_ += "   Mischung => Mischung"; break;
            case AnfangsEndDefinitionen::ReinstoffeZuMischung:
                t_ += "   Reinstoffe => Mischung" + u_ + "   (d. h. Reaktion inkl. Mischung)";
                break;
            case AnfangsEndDefinitionen::MischungZuReinstoffen:
                t_ += "   Mischung => Reinstoffe als Endprodukte" + u_ + "   (d. h. Reaktion inkl. Stofftrennung)";
                break;
            default: break;
            }
        }
        // This line is written with or without the database, after the definition block.
        t_ += u_ + (p_.bedingungen.XiEndeVorgabe ? "   Endgemisch entspricht vorgegebenem Reaktionsfortschritt"
                                     : "   Endzustand = Reaktionsgleichgewicht");
    }

    void bedingungen() {
        // For a failed run there is no end column: only the typed temperature and pressure are
        // shown.
        if (e_.LaufFehler) {
            // only what was typed: the run read neither the start functions nor an end state
            t_ += u_ + u_ + u_ + "- Bedingungen         Anfang" + u_ + striche(50);
            t_ += u_ + "   Temperatur/K       " + D(p_.bedingungen.TSystem);
            t_ += u_ + "   Druck/kPa          " + D(p_.bedingungen.pSystem);
            t_ += u_ + striche(50) + u_;
            return;
        }
        t_ += u_ + u_ + u_ +
              (p_.bedingungen.XiEndeVorgabe ? "- Bedingungen         Anfangs-      Endgemisch" : "- Bedingungen         Anfang        Gleichgewicht");
        t_ += u_ + striche(50);
        // First column the start value, fitted to 14 characters; second column the end value.
        t_ += u_ + "   Temperatur/K       " + ersteSpalte(p_.bedingungen.TSystem) + S(e_.ErgT);
        t_ += u_ + "   Druck/kPa          " + ersteSpalte(p_.bedingungen.pSystem) + S(e_.ErgP);
        t_ += u_ + "   Volumen/m^3        " + ersteSpalte(e_.ErgV_GlobBeg) + D(e_.ErgV_Glob);
        t_ += u_ + "   Entropie/kJ/K      " + ersteSpalte(e_.ErgS_GlobBeg) + D(e_.ErgS_Glob);
        t_ += u_ + striche(50) + u_;
    }

    void umgebung() {
        if (p_.status.OhneDatenbank) return;
        t_ += u_ + "- Umgebungsbedingungen:" + u_ + "  T(u)/K   = " + D(p_.optionen.TUmgebung) + u_ + "  p(u)/kPa = " + D(p_.optionen.pUmgebung) + u_;
    }

    void anfangsmengen() {
        const bool mol = p_.bedingungen.EingabeEinheit == Eingabeeinheiten::Stoffmenge;
        // Anfangsmenge is held as an amount. In mass units the list shows molar mass times it,
        // e.g. 2 with molar mass 18 shows 36.
        t_ += u_ + (mol ? "- Anfangs-Stoffmengen n0(i)/kmol:" : "Anfangs-Massen m0(i)/kg:");
        for (int i = 1; i <= n(); ++i) {
            const double n0 = p_.komponenten.Stoffe.oderLeer(i).Anfangsmenge;
            t_ += u_ + "    " + formel(i) + D(mol ? n0 : p_.komponenten.Stoffe.molmasse(i) * n0);
        }
    }

    void endgemisch() {
        t_ += u_ + u_ + (p_.bedingungen.XiEndeVorgabe ? "- Endgemisch " : "- Gleichgewichtsgemisch (Endgemisch)");
        std::string marke;
        const bool rp = reinphasen();
        // With ErgIVLE 2 and a phase state other than liquid, marke stays empty and each substance
        // line gets only its formula.
        if (e_.ErgIVLE == 3) {
            t_ += rp ? "(V-, L- und Reinstoff-Sonderphase) " : "(V- und L-Phase) ";
            marke = rp ? "VL_SL0" : "VL";
        } else if (e_.ErgIVLE == 1) {
            t_ += rp ? "(V- und Reinstoff-Sonderphase) " : "(V-Phase) ";
            marke = rp ? "V_SL0" : "V";
        } else if (p_.bedingungen.PhasenZustand == Phasenzustaende::Fluessig) {
            t_ += rp ? "(L- und Reinstoff-Sonderphase) " : "(L-Phase) ";
            marke = rp ? "L_SL0" : "L";
        }
        // 0 amounts, 1 amount fractions, 2 masses, 3 mass fractions. Any other value writes no
        // unit line and shows plain amounts through the final else branch.
        const int einheit = einheit_;
        switch (einheit) {
        case 0: t_ += u_ + "  als Stoffmengen/kmol"; break;
        case 1: t_ += u_ + "  als Stoffmengenanteile"; break;
        case 2: t_ += u_ + "  als Massen/kg"; break;
        case 3: t_ += u_ + "  als Massenanteile"; break;
        default: break;
        }
        // ErgIVLE 3 sets both flags. In fraction units a phase that is not present keeps its
        // column at zero.
        const bool v = e_.ErgIVLE == 1 || e_.ErgIVLE == 3, l = e_.ErgIVLE == 2 || e_.ErgIVLE == 3;
        for (int i = 1; i <= n(); ++i) {
            // Columns start at zero, so a column the chosen layout shows but no branch fills
            // prints 0.
            std::string c1 = E(0), c2 = E(0), c3 = E(0);
            const double m = p_.komponenten.Stoffe.molmasse(i);
            const WideReal nv = wert(e_.ErgNV, i), nl = wert(e_.ErgNL, i), ng = wert(e_.ErgN, i);
            // Scales an amount by the molar mass while keeping the amount's field-bound marking,
            // so a mass of a value at its bound prints the bound's word.
            auto masse = [m](const WideReal& n) { return AbgeleitetVon(n, Skaliert(n, m)); };
            // A substance in its own pure phase fills only the third column: 1 in both fraction
            // units, else its mass or amount from ErgN.
            if (rein(i)) {
                c3 = einheit == 1 || einheit == 3 ? E(1) : einheit == 2 ? EF(masse(ng)) : EF(ng);
            } else if (einheit == 1) {
                if (v) c1 = anteil(nv, e_.SummeNV);
                if (l) c2 = anteil(nl, e_.SummeNL);
            } else if (einheit == 3) {
                if (v) c1 = anteil(masse(nv), e_.SummeMasseV);
                if (l) c2 = anteil(masse(nl), e_.SummeMasseL);
            } else if (einheit == 2) {
                c1 = EF(masse(nv));
                c2 = EF(masse(nl));
            } else {
                c1 = EF(nv);
                c2 = EF(nl);
            }
            t_ += u_ + "    " + formel(i);
            // Each marke has its own label and column order. The strings must match those chosen
            // above, or the substance line ends after its formula.
            if (marke == "V") t_ += "V   " + c1;
            else if (marke == "V_SL0") t_ += "V | S0,L0   " + c1 + " | " + c3;
            else if (marke == "L") t_ += "L   " + c2;
            else if (marke == "L_SL0") t_ += "L | S0,L0  " + c2 + " | " + c3;
            else if (marke == "VL") t_ += "V | L   " + c1 + " | " + c2;
            else if (marke == "VL_SL0") t_ += "V|L|S0,L0 " + c1 + " | " + c2 + " | " + c3;
        }
    }

    void fortschritte() {
        t_ += u_ + u_;
        if (p_.bedingungen.XiEndeVorgabe) t_ += "- Reaktionsfortschritt(e) (Vorgabe):";
        else t_ += r() == 1 ? "- Reaktionsfortschritt bis Gleichgewicht:" : "- Reaktionsfortschritte bis Gleichgewicht:";
        t_ += u_;
        // the seven digits the result file gives, as the amounts above them, below the range of a
        // double too; at its field's bound the bound's word
        if (r() != 1) {
            // Each reaction line ends with a break. The single-reaction line gets its break from
            // the line after the branch.
            for (int j = 1; j <= r(); ++j) t_ += "  Reaktion " + std::to_string(j) + ": Xi/kmol = " + EF(wert(e_.ErgXi, j)) + u_;
        } else {
            t_ += "  Xi/kmol = " + EF(wert(e_.ErgXi, 1));
        }
        t_ += u_;
    }

    // ---- second half ----

    void differenzenKopf(const char* anfang, const char* ende) {
        t_ += "- Funktionsdifferenzen zwischen Anfangs- und Endzustand" + u_ + "  der Reaktion (delta Z = Z(end) - Z(anfang)" +
              u_ + "      Anfangszustand = " + anfang + u_ + "      Endzustand     = " + ende + u_;
    }

    void pfadOhneBank() {
        t_ += u_;
        differenzenKopf("Mischung", "Mischung");
        for (const char* z : {"  Freie Enthalpie  delta G / kJ   = 0", "  Enthalpie        delta H / kJ   = 0",
                              "  Entropie         delta S / kJ/K = 0"})
            t_ += std::string(z) + u_;
        // Without the database only delta V comes from the file; the other differences are printed
        // as a fixed 0.
        t_ += "  Volumen          delta V / m^3  = " + DB(e_.ErgDeltaV) + u_;
        for (const char* z : {"  Freie Energie    delta A / kJ   = 0", "  Innere Energie   delta U / kJ   = 0",
                              "  Exergie(H)       delta E(H)/ kJ = 0", "  Exergie(U)       delta E(U)/ kJ = 0"})
            t_ += std::string(z) + u_;
        t_ += "\r\n\r\n";
        if (p_.reaktionen.AnzahlReaktionen == 1)
            t_ += "-  zum Vergleich mit der vorgegebenen Gleichgewichtskonstante" + u_ +
                  "  wird das Massenwirkungsprodukt aus den Gleichgewichtskonzentrationen" + u_;
        else
            t_ += "-  zum Vergleich mit den vorgegebenen Gleichgewichtskonstanten" + u_ +
                  "  werden die Massenwirkungsprodukte aus den Gleichgewichtskonzentrationen" + u_;
        t_ += "  gebildet";
        if (e_.ErgIVLE == 1) t_ += " (es wird Idealgasverhalten angenommen!):" + u_;
        else if (e_.ErgIVLE == 2) t_ += " (es wird ideale Mischung angenommen!):" + u_;
        if (reinphasen())
            t_ += "  (Beachten Sie, dass bei Anwesenheit zusätzlicher Reinstoff-Phasen" + u_ +
                  "   nur die Stoffe der homogenen Phase berücksichtigt werden)" + u_ + u_ + u_;
        t_ += u_;
        // Vapour gets the mole-fraction and partial-pressure blocks plus the conventional
        // constants, and liquid gets the one liquid block. ErgIVLE 3 gets no block on this path.
        if (e_.ErgIVLE == 1) {
            block(kPA1, false);
            block(kPA2, false);
            konventionell(false, false);
        } else if (e_.ErgIVLE == 2) {
            block(kPA3, false);
        }
    }

    void pfadMitBank() {
        t_ += u_ + "- Im Gleichgewichtszustand hat die jeweilige charakteristische" + u_ +
              "  Reaktions-Funktion für jede Reaktion den Wert delta(R)Z/RT = 0." + u_ +
              "  Vergleichen  Sie mit dem berechneten Ergebnis:" + u_;
        if (r() == 1) {
            // A single reaction is shown with seven digits through S, several reactions in full
            // through D.
            t_ += "  delta(R)z/RT = " + quotient(wert(e_.ErgDeltaRg, 1), rt(), S) + u_;
        } else {
            for (int j = 1; j <= r(); ++j)
                t_ += "  delta(R)z(" + std::to_string(j) + ")/RT = " + quotient(wert(e_.ErgDeltaRg, j), rt(), D) + u_;
        }
        t_ += u_ + u_;
        if (e_.ErgIVLE == 3)
            t_ += "- Das Kriterium Fu(LV) soll im Phasengleichgewicht L - V" + u_ + "  den Wert Null annehmen. Kontrollieren Sie:" +
                  u_ + "  Fu(LV) = " + D(e_.ErgXFuLV) + u_ + u_ + "- Berechneter Dampfdruck:         p(LV)/kPa = " +
                  D(e_.ErgPLV) + u_ + "- Berechneter Kondensationsdruck: p(VL)/kPa = " + D(e_.ErgPVL) + u_ +
                  "  (Wählen Sie einen Systemdruck zwischen p(LV) und p(VL)," + u_ +
                  "   um ein 2-Phasen-Gemisch zu erhalten.)" + u_ + u_ + "- Berechneter Verdampfungsgrad: eta(V) =" +
                  D(e_.ErgEtaV) + u_ + u_;
        // Rows give the start and end words of each definition. They are used only when the
        // definition lies between the first and last named definitions; otherwise both words are
        // empty.
        static const char* const worte[4][2] = {
            {"Reinstoffe", "Reinstoffe"}, {"Mischung", "Mischung"}, {"Reinstoffe", "Mischung"}, {"Mischung", "Reinstoffe"}};
        const int a = p_.bedingungen.AnfangsEndDefinition;
        const bool bekannt =
            a >= AnfangsEndDefinitionen::ReinstoffeZuReinstoffen && a <= AnfangsEndDefinitionen::MischungZuReinstoffen;
        differenzenKopf(bekannt ? worte[a][0] : "", bekannt ? worte[a][1] : "");
        const WideReal TU = p_.optionen.TUmgebung, pU = p_.optionen.pUmgebung;
        t_ += "  Freie Enthalpie  delta G / kJ   = " + SB(e_.ErgDeltaG) + u_;
        t_ += "  Enthalpie        delta H / kJ   = " + SB(e_.ErgDeltaH) + u_;
        t_ += "  Entropie         delta S / kJ/K = " + SB(e_.ErgDeltaS) + u_;
        t_ += "  Volumen          delta V / m^3  = " + SB(e_.ErgDeltaV) + u_;
        t_ += "  Freie Energie    delta A / kJ   = " + SB(e_.ErgDeltaA) + u_;
        t_ += "  Innere Energie   delta U / kJ   = " + DB(e_.ErgDeltaU) + u_;
        // a difference at its field's bound passes the bound's word on to the exergies
        const WideReal& dH = e_.ErgDeltaH, &dS = e_.ErgDeltaS, &dU = e_.ErgDeltaU, &dV = e_.ErgDeltaV;
        // exH = dH - T_u dS and exU = dU - T_u dS + p_u dV. Example: dH -100 kJ, dS -0.1 kJ/K and
        // T_u 298.15 K give -100 + 29.815 = -70.185 kJ. Each AbgeleitetVon layer passes one
        // input's bound marking on.
        const WideReal exH = AbgeleitetVon(dS, AbgeleitetVon(dH, dH + WideReal(-1.0) * TU * dS));
        const WideReal exU = AbgeleitetVon(dV, AbgeleitetVon(dS, AbgeleitetVon(dU, dU + WideReal(-1.0) * TU * dS + pU * dV)));
        t_ += "  Exergie(H)       delta E(H)/ kJ = " + SB(exH) + u_;
        t_ += "  Exergie(U)       delta E(U)/ kJ = " + SB(exU) + u_;
        if (p_.bedingungen.XiEndeVorgabe)
            t_ += "  (Keine Gleichgewichtsberechnung! Prüfen Sie, ob diese" + u_ +
                  "   Ergebnisse mit der Gleichgewichtslage verträglich sind.)" + u_;
        t_ += u_;
        if (p_.modelle.GMinMethode == projekt::GMinVerfahren::Naphtali)
            t_ += "- Hilfsvariable der NAPHTALI-Methode: zeta =" + D(e_.ErgZeta) + u_ + u_;
        // The mean temperature appears only when the end temperature differs from the typed one by
        // more than 1e-6 K, since ln(T(end)/T(anf)) is 0 otherwise.
        if (std::abs(p_.bedingungen.TSystem - e_.ErgT) > 1e-6 && e_.ErgT > 0)
            t_ += "- Thermodynamische Mitteltemperatur" + u_ + "  T(m)/K = (T(end) - T(anf))/ln(T(end)/T(anf)) = " +
                  D(e_.ErgTMittel) + u_ + u_;
        // The coefficients are shown for a given extent too. Only the comparison with the
        // equilibrium constants is skipped below.
        koeffizienten();
        if (p_.bedingungen.XiEndeVorgabe) return;
        t_ += "- zum Vergleich mit der/den thermodynamisch berechneten" + u_ +
              "  Gleichgewichtskonstante(n) (s. Fenster \"Berechnungsergebnis\")" + u_;
        t_ += p_.reaktionen.AnzahlReaktionen == 1 ? "  wird das Produkt aus den Gleichgewichtskonzentrationen und den "
                                       : "  werden die Produkte aus den Gleichgewichtskonzentrationen und den ";
        t_ += u_ + "  thermodynamischen Korrekturfaktoren gebildet: " + u_;
        if (reinphasen())
            t_ += "  (Beachten Sie, dass bei Anwesenheit zusätzlicher Reinstoff-Phasen" + u_ +
                  "   das Produkt nur für die Stoffe der homogenen Phase" + u_ + "   gebildet wird.)" + u_ + u_;
        const std::string rand(15, ' ');
        t_ += rand + striche(39, '*') + u_;
        t_ += rand + "* für gegebene Endbedingungen T und p *" + u_;
        t_ += rand + "*  im Reaktionsgleichgewichtsgemisch  *" + u_;
        t_ += rand + striche(39, '*') + u_;
        // Vapour states get the x-phi and p-phi blocks and the conventional constants. With a
        // liquid besides, the x-f block follows with its Ka line.
        if (e_.ErgIVLE == 1 || e_.ErgIVLE == 3) {
            block(kPB1, false);
            block(kPB2, false);
            konventionell(true, e_.ErgIVLE == 3);
            if (e_.ErgIVLE == 3) block(kPB4, true);
        } else if (e_.ErgIVLE == 2) {
            block(kPB3, false);
        }
    }

    void koeffizienten() {
        if (e_.ErgIVLE != 2) {
            t_ += "- berechnete Fugazitätskoeffizienten phi*(i)_V (V-Phase/Endgemisch):" + u_ +
                  "  (vgl. auch unter \"Zusatzinformationen\" in dieser Liste: ln phi*_V(i))" + u_;
            // the ideal gas's coefficients are 1, not the quotient of the file's rounded values; a
            // substance of its own pure phase has none in the vapour
            const bool idealgas = p_.modelle.DampfModell == projekt::Dampfphasenmodell::Idealgas;
            // A substance in its own pure phase shows the placeholder instead of a vapour
            // coefficient.
            for (int i = 1; i <= n(); ++i)
                t_ += "    phi*(" + std::to_string(i) + ")_V = " + (rein(i) ? std::string(kOhneWert) : phi(i, idealgas)) + u_;
            t_ += u_;
        }
        const bool isotherm =
            p_.bedingungen.ProzessModus == Prozessmodi::IsothermIsobar || p_.bedingungen.ProzessModus == Prozessmodi::IsothermIsochor;
        // Activity coefficients are listed only for isothermal runs whose end state has a liquid.
        if (!(isotherm && e_.ErgIVLE >= 2)) return;
        t_ += "- berechnete Aktivitätskoeffizienten f(i)_L (L-Phase/Endgemisch):" + u_ + "  (Modell: " +
              geName(p_.modelle.GEModell, false) + ")" + u_;
        std::vector<double> x(platz(n() + 1), 0.0);
        // Liquid mole fractions from ErgNL over SummeNL. Pure-phase substances and a zero liquid
        // sum give 0.
        for (int i = 1; i <= n(); ++i)
            x[platz(i)] = !rein(i) && e_.SummeNL != 0 ? wert(e_.ErgNL, i).toDouble() / e_.SummeNL : 0.0;
        std::vector<double> gamma(platz(n() + 1), 0.0);
        bool fehler = false;
        if (p_.modelle.GEModell == projekt::Aktivitaetsmodell::OriginalUnifac) {
            std::vector<std::string> gruppen(platz(n() + 1));
            for (int i = 1; i <= n(); ++i) gruppen[platz(i)] = p_.komponenten.Stoffe.at(i).Komponente.UnifacStruktur;
            // The end temperature is passed in single precision here, while the modified method
            // takes it as a double.
            reaction::OUnifacGamma(gruppen, static_cast<float>(e_.ErgT), x, gamma, fehler, p_.komponenten);
        } else if (p_.modelle.GEModell == projekt::Aktivitaetsmodell::ModifiedUnifac) {
            // After a project load nothing has prepared the group decomposition yet.
            p_.modelle.UnifacOK = true;
            reaction::ModUnifacRechnen(e_.ErgT, x, gamma, fehler, p_.komponenten, p_.modelle);
        }
        const bool unifac = projekt::Unifac(p_.modelle.GEModell);
        for (int i = 1; i <= n(); ++i) {
            // An ideal mixture shows 1 for every substance. Models other than ideal mixture and
            // the two UNIFAC variants print no coefficient lines.
            if (p_.modelle.GEModell == projekt::Aktivitaetsmodell::IdealeMischung) {
                t_ += "    f(" + std::to_string(i) + ") = " + FormatAllgemeinOrt(1, p_.umgebung.KommaAlsDezimalzeichen) + u_;
            } else if (unifac && fehler) {
                t_ += "    f(" + std::to_string(i) + ") = nicht berechenbar (UNIFAC-Daten unvollständig)" + u_;
            } else if (unifac) {
                t_ += "    f(" + std::to_string(i) + ") = " + S(wert(gamma, i)) + u_;
            }
        }
        t_ += u_;
    }

    // phi*(i) = f(i) n_V / (p n_V(i)), also of a trace below the range of a double; the placeholder
    // where n_V(i) is 0, the bound's word where f(i) or n_V(i) lies at its field's bound.
    std::string phi(int i, bool idealgas) const {
        // Example: f(i) 50 kPa, n_V 2 kmol, p 100 kPa and n_V(i) 1 kmol give 50*2/(100*1) = 1.
        const WideReal f = wert(e_.ErgFugV, i), nv = wert(e_.ErgNV, i);
        const WideReal nenner = Skaliert(nv, e_.ErgP);
        const WideReal q = Skaliert(f, e_.SummeNV) / nenner;
        // The zero and overflow checks come before the ideal-gas case, so an ideal gas with n_V(i)
        // of 0 still shows the placeholder.
        if (nenner.significand() == 0 || !q.isFinite()) return kOhneWert;
        if (idealgas) return S(1.0);
        if (atExponentFieldBound(f) || atExponentFieldBound(nv)) return kFieldBoundWord;
        // A quotient that fits a double is shown with seven digits; one beyond that range is shown
        // in E form.
        return q.isDouble() ? S(q.significand()) : E(q);
    }

    // k must be 1..8; slot 0 holds no array and only lines up the index with the names
    // ErgProd1..8.
    WideReal faktor(int k, int j) const {
        const std::vector<WideReal>* v[] = {nullptr,       &e_.ErgProd1, &e_.ErgProd2, &e_.ErgProd3, &e_.ErgProd4,
                                          &e_.ErgProd5, &e_.ErgProd6, &e_.ErgProd7, &e_.ErgProd8};
        return wert(*v[k], j);
    }

    // A reaction held off its equilibrium by a used-up pure phase: the file gives its constant in
    // the combined terms and 0 for the coefficient product, which is never 0 otherwise.
    bool zurueckgehalten(int j) const { return phaseAufgebraucht_ && faktor(2, j) == 0; }
    WideReal produkt(const Produktblock& b, int j) const {
        // A held reaction shows the constant term alone; otherwise the two factors are multiplied
        // in wide form, so the product may leave the range of a double.
        return zurueckgehalten(j) ? faktor(b.konstante, j) : faktor(b.f1, j) * faktor(b.f2, j);
    }
    // A product with a factor at its field's bound has no value: its bound's word.
    bool produktAnGrenze(const Produktblock& b, int j) const {
        return zurueckgehalten(j) ? atExponentFieldBound(faktor(b.konstante, j))
                                  : atExponentFieldBound(faktor(b.f1, j)) || atExponentFieldBound(faktor(b.f2, j));
    }
    std::string produktText(const Produktblock& b, int j) const {
        return produktAnGrenze(b, j) ? std::string(kFieldBoundWord) : E(produkt(b, j));
    }
    // A held reaction has no product to show: its constant alone, named as the block's head
    // names it ("K(x)", "K(p phi) = Kp*").
    std::string nurKonstante(const Produktblock& b, int j) const {
        // Every block's kopf2 holds "= " before its constant's name, so the name is the text after
        // the first such pair, e.g. "K(x)".
        std::string name = b.kopf2;
        name = name.substr(name.find("= ") + 2);
        return name + " = " + EF(faktor(b.konstante, j)) + "  (nur die Konstante: Phase aufgebraucht)";
    }

    std::string strichzeile() const { return "  " + striche(67); }

    // Only the PA blocks are told apart by address; they print their two head lines under one
    // rule, the others with a rule between them.
    void block(const Produktblock& b, bool mitKa) {
        const bool pa = &b == &kPA1 || &b == &kPA2 || &b == &kPA3;
        if (pa) t_ += std::string(b.kopf1) + u_ + b.kopf2 + u_ + strichzeile() + u_;
        else t_ += std::string(b.kopf1) + u_ + strichzeile() + u_ + b.kopf2 + u_ + strichzeile() + u_;
        auto ka = [&](int j) {
            // Factor 8 is the Ka(L) constant; only the caller that passes mitKa (the kPB4 block)
            // prints it under each reaction.
            if (mitKa) t_ += "     vgl. thermodyn. berechnete Konstante Ka(L) = " + EF(faktor(8, j)) + u_;
        };
        if (r() != 1) {
            for (int j = 1; j <= r(); ++j) {
                const WideReal a = faktor(b.f1, j), c = faktor(b.f2, j);
                t_ += "  R(" + std::to_string(j) + b.trenner;
                if (zurueckgehalten(j)) t_ += nurKonstante(b, j) + u_;
                else t_ += EF(a) + b.op1 + EF(c) + b.op2 + produktText(b, j) + u_;
                ka(j);
            }
        } else if (zurueckgehalten(1)) {
            t_ += b.start + nurKonstante(b, 1) + u_;
            ka(1);
        } else {
            const WideReal a = faktor(b.f1, 1), c = faktor(b.f2, 1);
            t_ += b.start + EF(a);
            if (!b.ohneZweitenFaktorBeiEins) t_ += b.einsOp1 + EF(c);
            t_ += b.einsOp2 + produktText(b, 1) + u_;
            ka(1);
        }
        // The partial-pressure blocks end without a closing rule because konventionell follows at
        // once and opens with one.
        if (&b != &kPA2 && &b != &kPB2) t_ += strichzeile() + u_ + u_;
    }

    // Conventional constants after the partial-pressure block.
    void konventionell(bool mitBank, bool pb4Folgt) {
        // Kp(kv) = product * p0^delta(nu). Example: delta(nu) -1, p0 100 kPa and product 0.5 give
        // 0.5/100 = 0.005 kPa^-1. The index is clamped to 0..kMaxR before DeltaNuGemisch is read.
        auto kp = [&](int j) {  // kPA2 takes the same terms as kPB2
            if (produktAnGrenze(kPB2, j)) return std::string(kFieldBoundWord);
            return E(produkt(kPB2, j) / std::pow(kStandardPressure, -e_.DeltaNuGemisch[platz(std::clamp(j, 0, kMaxR))]));
        };
        auto nu = [&](int j) {
            return FormatAllgemeinOrt(e_.DeltaNuGemisch[platz(std::clamp(j, 0, kMaxR))], p_.umgebung.KommaAlsDezimalzeichen);
        };
        t_ += strichzeile() + u_;
        // The label drops the star when the first reaction's coefficient product is exactly 1, and
        // this one test applies to all reactions.
        const bool ohneStern = faktor(2, 1) == 1;
        if (r() != 1) {
            t_ += "  konventionelle Gleichgewichtskonstanten:" + u_;
            for (int j = 1; j <= r(); ++j)
                t_ += "  R(" + std::to_string(j) + "): " + (!mitBank ? "Kp(kv) = " : ohneStern ? "Kp(kv)  = " : "Kp*(kv) = ") + kp(j) +
                      " kPa^" + nu(j) + u_;
        } else {
            if (!mitBank) t_ += "   konventionelle Gleichgewichtskonstante Kp(kv) = ";
            else if (ohneStern) t_ += "  konventionelle Gleichgewichtskonstante  Kp(kv) = ";
            else t_ += "  konventionelle Gleichgewichtskonst.    Kp*(kv) = ";
            t_ += kp(1) + " kPa^" + nu(1);
            // The break is added only when another block follows; otherwise the section's closing
            // breaks come from the caller.
            if (pb4Folgt) t_ += u_;
        }
    }

    // Used only to clamp the reaction index into DeltaNuGemisch.
    static constexpr int kMaxR = projekt::kMaxReaktionen;
    static const Produktblock kPA1, kPA2, kPA3, kPB1, kPB2, kPB3, kPB4;

    projekt::Projekt& p_;
    const stand::ErgebnisSatz& e_;
    const stand::ReinstoffErgebnisSatz& rein_;
    // Held as a copy of the run's output unit; 0..3 choose the value columns in endgemisch.
    int einheit_;
    const std::string& dl2_;
    // The line break used throughout: the project's own, or CR LF plus a blank when none is set.
    const std::string u_;
    const bool phaseAufgebraucht_;
    std::string t_;
};

// The x-based blocks multiply factors 1 and 2 with 3 as the constant, the p-based blocks factors 4
// and 2 with 5, and kPB4 factors 6 and 7 with 8.
const Produktblock Bericht::kPA1{1, 2, 3, "  - aus den Stoffmengenanteilen (V):",
                                 "       Prod(x_V(i)^ny(i)) * Prod(phi(i)^ny(i))  = K(x)", "): ", "      * ", "        = ",
                                 "        ", "      * ", "        = "};
const Produktblock Bericht::kPA2{4, 2, 5, "  - aus den Partialdrücken:",
                                 "         Prod(p(i)^ny(i)) * Prod(phi(i)^ny(i))  = K(p)", "): ", "      * ", "        = ",
                                 "        ", "      * ", "        = "};
const Produktblock Bericht::kPA3{1, 2, 3, "  - aus den Stoffmengenanteilen (L):",
                                 "        Prod(x_L(i)^ny(i)) * Prod(f(i)^ny(i)) = K(x)", "): ", "      * ", "        = ",
                                 "        ", "", "       = ", true};
const Produktblock Bericht::kPB1{1, 2, 3, "  aus Stoffmengenanteilen und  Fugazitätskoeffizienten (V):",
                                 "        Prod(x_V(i)^ny(i)) * Prod(phi(i)^ny(i))  = K(x phi)", "): ", "       *   ",
                                 "      = ", "        ", "       * ", "        = "};
const Produktblock Bericht::kPB2{4, 2, 5, "  aus Partialdrücken und  Fugazitätskoeffizienten:",
                                 "     Prod((p(i)/p0)^ny(i)) * Prod(phi(i)^ny(i))  = K(p phi) = Kp*", "):     ", "   *   ",
                                 "      = ", "        ", "       * ", "        = "};
const Produktblock Bericht::kPB3{1, 2, 3, "  Stoffmengenanteile und  Aktivitätskoeffizienten (L):",
                                 "       Prod(x_L(i)^ny(i)) *  Prod(f(i)^ny(i)) = K(x f) = K(a)", "): ", "      * ",
                                 "        = ", "          ", "    *     ", "  = "};
const Produktblock Bericht::kPB4{6, 7, 8, "  Stoffmengenanteile und  Aktivitätskoeffizienten (L):",
                                 "       Prod(x_L(i)^ny(i)) *  Prod(f(i)^ny(i))   = K(x f) = K(a)", "): ", "      * ",
                                 "        = ", "        ", "      * ", "        = "};

}  // namespace

// The report object lives only for this call, so its references to p, l and dl2 stay valid while
// it runs.
std::string ErgebnisBericht(projekt::Projekt& p, const stand::Laufstand& l, const std::string& dl2) {
    return Bericht(p, l, dl2).bauen();
}

// Copies from the first line containing "info" onward, each later line converted from cp1252 and
// indented by two blanks. It stops before a line holding the marker byte \xA7, or after the first
// empty line. Without an "info" line the result is empty.
std::string ErgebnisAnhang(const std::string& dl2, const std::string& umbruch, bool ohneErgebnis) {
    constexpr std::string_view kNachDerReaktion = "nach der Reaktion";
    std::string t;
    TextLines zeilen(dl2);
    std::string_view z;
    bool gefunden = false;
    while (zeilen.next(z)) {
        if (z.find("info") != std::string_view::npos) {
            gefunden = true;
            break;
        }
    }
    if (!gefunden) return t;
    t += cp1252ToUtf8(z) + umbruch;
    // For a failed run a warning follows the heading, and every line naming the values after the
    // reaction is marked as no result.
    if (ohneErgebnis)
        t += "  *** Die Rechnung ist gescheitert: die Werte \"" + std::string(kNachDerReaktion) +
             "\" sind kein Ergebnis. ***" + umbruch;
    while (zeilen.next(z)) {
        if (z.find('\xA7') != std::string_view::npos) break;
        t += "  " + cp1252ToUtf8(z);
        if (ohneErgebnis && z.find(kNachDerReaktion) != std::string_view::npos) t += "   (kein Ergebnis)";
        t += umbruch;
        if (z.empty()) break;
    }
    return t;
}

// Starts after the first line holding the language marker (\xA7 followed by D or E) and copies
// lines until an empty line, which is kept. The German text also stops before the English marker.
// Each line is followed by a break and eight blanks, and the text opens with eight blanks; without
// the marker the result is empty.
std::string AnalyseText(const std::string& dl2, bool englisch) {
    const std::string marke = englisch ? "\xA7" "E" : "\xA7" "D";
    const std::string zeile8 = "\r\n        ";
    TextLines zeilen(dl2);
    std::string_view z;
    bool gefunden = false;
    while (zeilen.next(z)) {
        if (z.find(marke) != std::string_view::npos) {
            gefunden = true;
            break;
        }
    }
    if (!gefunden) return {};
    std::string t(8, ' ');
    while (zeilen.next(z)) {
        if (!englisch && z.find("\xA7" "E") != std::string_view::npos) break;
        t += cp1252ToUtf8(z) + zeile8;
        if (z.empty()) break;
    }
    return t;
}

// Looks up the result file by its name in the program directory. A missing or unreadable file
// gives an empty string.
std::string ErgebnisdateiLesen() {
    const auto datei = findFileNoCase(std::filesystem::path(shell::ProgrammVerzeichnis()), kGleichgewichtErgebnis);
    if (!datei) return {};
    return readFileBytes(*datei).value_or(std::string());
}

}  // namespace vestral::runs
