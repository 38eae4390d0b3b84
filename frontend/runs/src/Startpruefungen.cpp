/*
 * Checks a project before and after a run and builds the messages for any check it fails. Each
 * check returns an empty Pruefergebnis when it passes, or one Meldung carrying an error, warning
 * or hint style, a title and a text. The checks cover substances entered without the databank,
 * stoichiometry, the open Xi window, missing initial amounts, T and p, a liquid at constant
 * volume, cp validity ranges and negative cp at the start and final temperatures, supercritical
 * substances, liquids the databank leaves out, solid-only data and density failures. They share
 * helpers that pick a substance's cp set, name a substance and decide whether a reaction can form
 * it; each check only reads the project, so the checks do not depend on one another.
 */
#include "runs/Startpruefungen.hpp"

#include "common/number_text.hpp"
#include "Projektzugriff.hpp"
#include "conditions/Bedingungen.hpp"
#include "databank/DatenVerfuegbarkeit.hpp"
#include "databank/Temperaturfunktionen.hpp"
#include "reaction/Stoechiometrie.hpp"
#include "runs/Zahlformen.hpp"
#include "shell/Platz.hpp"
#include "shell/Routinen.hpp"
#include "thermo/cp_range.hpp"

#include <algorithm>
#include <cmath>

namespace vestral::runs {

namespace Prozessmodi = projekt::Prozessmodi;
namespace Phasenzustaende = projekt::Phasenzustaende;
namespace CpGleichungen = projekt::CpGleichungen;

namespace {

// The title of every error message; warnings carry the title "Warnung".
constexpr const char* kNichtMoeglich = "Ausführung nicht möglich";
constexpr const char* kCrLf = "\r\n";

// Errors and warnings differ only in style and title, and both take the text as it is.
Meldung fehler(std::string text) { return {kStilFehler, kNichtMoeglich, std::move(text)}; }
Meldung warnung(std::string text) { return {kStilWarnung, "Warnung", std::move(text)}; }

using zugriff::n;
using zugriff::reinphase;
using zugriff::wert;

// The heat-capacity set the substance uses and its function type (1 ideal-gas polynomial,
// 2 sinh/cosh, 4 solid, 5 liquid); no set for another code.
struct CpWahl {
    // Points into the Stoff it was taken from and is only valid while that Stoff lives; null when
    // its cp code names no set.
    const projekt::CpSatz* satz = nullptr;
    // 0 when no set is chosen, otherwise the type code passed on to databank::CpFunktion.
    int typ = 0;
};
CpWahl cpWahl(const projekt::Stoff& s) {
    switch (s.CpGl) {
    case CpGleichungen::IdealgasPolynom: return {&s.CpSatzIGPoly, 1};
    case CpGleichungen::IdealgasSinh: return {&s.CpSatzIGSinh, 2};
    case CpGleichungen::Feststoff: return {&s.CpSatzS, 4};
    case CpGleichungen::Fluessigkeit: return {&s.CpSatzL, 5};
    // Any other cp code gives an empty choice, which every caller skips.
    default: return {};
    }
}

// Upper validity limit of the heat-capacity set the substance uses; nullopt for another code.
std::optional<int> cpObergrenze(const projekt::Komponenten& komponenten, int i) {
    const CpWahl w = cpWahl(komponenten.Stoffe.oderLeer(i));
    if (!w.satz) return std::nullopt;
    return w.satz->THi;
}

// "Stoff 2", with its name "Stoff 2 (Wasserstoff)".
std::string stoffText(const projekt::Komponenten& komponenten, int i, bool mitNamen) {
    std::string t = "Stoff " + std::to_string(i);
    // Trailing blanks are cut off; a name that is blank after trimming is left out, so the text
    // then reads just "Stoff 2".
    const std::string name = shell::RTrim(komponenten.Stoffe.oderLeer(i).Komponente.Name);
    if (mitNamen && !name.empty()) t += " (" + name + ")";
    return t;
}

// A message of the stoichiometry window in the launch's form.
Meldung alsStartmeldung(const databank::Meldung& m) {
    // A stop symbol becomes an error, an exclamation symbol a warning, and any other symbol a
    // hint.
    const int stil = m.symbol == databank::Symbol::Stopp    ? kStilFehler
                     : m.symbol == databank::Symbol::Ausruf ? kStilWarnung
                                                            : kStilHinweis;
    return {stil, m.titel, m.text};
}

}  // namespace

Pruefergebnis EigeneStoffePruefen(const projekt::Projekt& p) {
    // Runs only when the project works without the databank; the first substance found lacking
    // stops the check, and only it is named.
    if (!p.status.OhneDatenbank) return std::nullopt;
    for (int i = 1; i <= n(p.komponenten); ++i)
        if (const auto m = projekt::EigenenStoffPruefen(p.komponenten.Stoffe.oderLeer(i).Komponente);
            m != projekt::EigenerStoffMangel::Keiner)
            return fehler(projekt::EigenerStoffErgaenzenText(p.komponenten, i, m, kCrLf));
    return std::nullopt;
}

Pruefergebnis StoechiometriePruefen(const projekt::Projekt& p) {
    // 0 passes and -1 means an empty matrix. Any other result blocks the start unless the
    // stoichiometry test is switched off in the options, in which case only a warning is given.
    const int t = projekt::Stoechio_Test(p.komponenten, p.reaktionen);
    if (t == 0) return std::nullopt;
    if (t == -1) return alsStartmeldung(reaction::MatrixLeerMeldung());
    if (!p.optionen.StoechTestAus)
        return alsStartmeldung(
            reaction::StoechioSperreMeldung(p.reaktionen, p.status, t, reaction::SperreOrt::Rechenstart));
    return alsStartmeldung(reaction::StoechioWarnung());
}

Pruefergebnis XiFensterPruefen(bool xiEingabeOffen) {
    if (xiEingabeOffen) return fehler("Schließen Sie bitte das Xi-Engabe-Fenster");
    return std::nullopt;
}

int FehlendeMengen::erster() const {
    // The smaller of the two first entries, or 0 when both lists are empty; this relies on each
    // list being ascending, as FehlendeAnfangsmengen fills them in substance order.
    if (gemisch.empty()) return rein.empty() ? 0 : rein.front();
    return rein.empty() ? gemisch.front() : std::min(gemisch.front(), rein.front());
}

namespace {
// An amount box that is empty or holds a number of 0 or less; a text that is no number is left to
// the amount check, which names it.
bool fehltMenge(const std::string& text) {
    const NumberTextCheck c = checkNumberText(commaToPoint(text));
    // A valid number of 0 or less, or NaN, counts as missing, and so does an empty box; a text
    // such as "abc" is not counted as missing here.
    return c.fault == NumberTextFault::empty || (c.fault == NumberTextFault::none && !(c.value > 0.0));
}
}  // namespace

FehlendeMengen FehlendeAnfangsmengen(const projekt::Komponenten& komponenten, const std::vector<std::string>& mengenTexte,
                                     bool sonderfall, bool reinphasen) {
    FehlendeMengen f;
    for (int i = 1; i <= n(komponenten); ++i) {
        // Mixture substances are checked only in the special case, and then by their stored
        // amount; substances with their own pure phase are checked by the text in their amount
        // box, and only when reinphasen is set.
        if (!reinphase(komponenten, i)) {
            if (sonderfall && !(komponenten.Stoffe.oderLeer(i).Anfangsmenge > 0.0)) f.gemisch.push_back(i);
        } else if (reinphasen && fehltMenge(wert(mengenTexte, i))) {
            f.rein.push_back(i);
        }
    }
    return f;
}

Pruefergebnis AnfangsmengenMeldung(const projekt::Komponenten& komponenten, const FehlendeMengen& fehlend) {
    if (fehlend.leer()) return std::nullopt;
    std::string text;
    // One explaining paragraph for each non-empty list, before the common list of names.
    if (!fehlend.gemisch.empty())
        text += std::string("In diesem Fall sind nur Stoffmengen- bzw. Massenangaben > 0 zugelassen.") + kCrLf + kCrLf;
    if (!fehlend.rein.empty())
        text += std::string("Für jeden Reinstoff wird eine Anfangsstoffmenge > 0 verlangt,") + kCrLf +
                "andernfalls sind die Bilanzrechnungen nicht korrekt." + kCrLf +
                "Achten Sie darauf, dass die Menge des Reinstoffs für vollständigen" + kCrLf + "Umsatz ausreicht." +
                kCrLf + kCrLf;
    text += "Es fehlt eine Angabe > 0 für:";
    // Both lists are joined and sorted so that the names follow substance numbers. A substance is
    // in at most one list, because the two branches that fill them exclude each other.
    std::vector<int> alle = fehlend.gemisch;
    alle.insert(alle.end(), fehlend.rein.begin(), fehlend.rein.end());
    std::sort(alle.begin(), alle.end());
    for (const int i : alle) text += kCrLf + stoffText(komponenten, i, true);
    return fehler(text);
}

Pruefergebnis TundPPruefen(const projekt::Bedingungen& bedingungen, bool sonderfall, double kx) {
    const double t = bedingungen.TSystem, d = bedingungen.pSystem;
    // Normally T and p must both lie above 1e-6.
    bool gut = t > 1e-6 && d > 1e-6;
    if (sonderfall) {
        // Written negated so that a NaN Kx fails as well as one below 1e-20.
        if (!(kx >= 1e-20))
            return fehler("Der aus den Vorgaben berechnete Kx-Wert ist zu klein (Kx =" + conditions::ZahltextEinfach(kx) + ")." +
                          kCrLf + "Ändern Sie die Vorgabemengen entsprechend.");
        // In the special case exactly one of the two must be positive and the other negative: T =
        // 500 with p = -1 passes, while T = 500 with p = 100 fails, as does a p of 0.
        gut = (t > 1e-6 && d < 0) || (t < 0 && d > 1e-6);
    }
    if (!gut) return fehler("Überprüfen Sie die T- und p-Eingabe!");
    return std::nullopt;
}

Pruefergebnis LPhaseVolumenPruefen(const projekt::Bedingungen& bedingungen) {
    const auto& b = bedingungen;
    // These three process modes keep the volume constant.
    const bool isochor = b.ProzessModus == Prozessmodi::IsothermIsochor || b.ProzessModus == Prozessmodi::IsentropIsochor ||
                         b.ProzessModus == Prozessmodi::IsoenergetischIsochor;
    if (b.PhasenZustand == Phasenzustaende::Fluessig && isochor)
        return fehler("Die Kombination L-Phase und V = const. ist nicht sinnvoll.");
    return std::nullopt;
}

namespace {

// The substances whose heat-capacity set the temperature T of the launch exceeds, by the launch
// check's own margins: the lines to list (excess over 20 K) and whether one excess triggers the
// warning (25 K, the sinh form 1000 K).
struct Ueberschreitungen {
    // Set by a single excess over the trigger margin, even when other substances only reach the
    // list.
    bool ausloesen = false;
    std::string liste;
};
Ueberschreitungen cpUeberschreitungen(const projekt::Projekt& p, double T) {
    Ueberschreitungen u;
    for (int i = 1; i <= n(p.komponenten); ++i) {
        const auto grenze = cpObergrenze(p.komponenten, i);
        // The excess is rounded half to even; a substance with no cp set has an excess of 0 and is
        // never listed. With THi = 1000 and T = 1030.4 the excess of 30 is listed and triggers the
        // warning; T = 1022 gives 22, which is listed but does not trigger it.
        const double ov = grenze ? roundHalfEven(T - *grenze) : 0.0;
        const int gl = p.komponenten.Stoffe.oderLeer(i).CpGl;
        const bool sinh = gl == CpGleichungen::IdealgasSinh;
        if ((ov > 25 && !sinh) || (ov > 1000 && sinh)) u.ausloesen = true;
        std::string um = conditions::Zahltext(ov);
        um.erase(0, um.find_first_not_of(' '));  // Str's sign blank: one blank after "um"
        if (ov > 20)
            u.liste += stoffText(p.komponenten, i, false) + ": um " + um + " K" +
                       (gl != CpGleichungen::Keine && !sinh ? "   (Polynom !)" : "") + kCrLf;
    }
    return u;
}

// cp of the set the substance uses at T, as a run takes it (a polynomial held at its upper
// limit in the special variant); nullopt where the run takes no cp function of T.
std::optional<double> cpBeiT(const projekt::Projekt& p, int i, double T) {
    const auto ulich = p.modelle.UlichOption;
    // A run evaluates cp functions of T only in these two Ulich modes.
    if (ulich != projekt::UlichNaeherung::CpFunktionen && ulich != projekt::UlichNaeherung::CpFunktionenSpezial)
        return std::nullopt;
    const CpWahl w = cpWahl(p.komponenten.Stoffe.oderLeer(i));
    if (!w.satz) return std::nullopt;
    // The special mode holds T at THi for every set except the sinh form (type 2) that has a
    // positive THi: with THi = 1500, T = 2000 is evaluated at 1500.
    const bool gehalten = ulich == projekt::UlichNaeherung::CpFunktionenSpezial && w.typ != 2 && w.satz->THi > 0;
    const double cp = databank::CpFunktion(*w.satz, w.typ, gehalten ? std::min<double>(T, w.satz->THi) : T,
                                           p.modelle.CpDipprGrenze);
    // CpFunktion's result of -9999.0 is taken as no value rather than as a negative cp.
    if (cp == -9999.0) return std::nullopt;
    return cp;
}

}  // namespace

Pruefergebnis CpBereichPruefen(const projekt::Projekt& p) {
    // Switched off by its option and when the project works without the databank.
    if (p.optionen.CpWarnungAus || p.status.OhneDatenbank) return std::nullopt;
    // Checks the start temperature; CpEndzustandPruefen checks the final one.
    const Ueberschreitungen u = cpUeberschreitungen(p, p.bedingungen.TSystem);
    if (!u.ausloesen) return std::nullopt;
    // one paragraph per sentence: the message box wraps them
    return warnung(std::string("Eine Überschreitung des Gültigkeitsbereichs der cp-Funktion (besonders im Fall "
                               "des Polynomansatzes) kann zu einem erheblichen Fehler bei der Berechnung "
                               "der Gleichgewichtskonstante(n) führen.") + kCrLf + kCrLf +
                   "Folgende Überschreitung(en) wurde(n) festgestellt:" + kCrLf + u.liste + kCrLf +
                   "(zum Gültigkeitsbereich s. Daten/Stoffdaten-Editor).");
}

namespace {

// "298 bis 1500 K", "bis 1500 K" or "ab 298 K": the limits a set has.
std::string bereichText(const projekt::CpSatz& s) {
    // Both limits are named only when both are positive; with only THi positive just the upper one
    // is named, and in every other case the lower one.
    if (s.TLo > 0 && s.THi > 0) return std::to_string(s.TLo) + " bis " + std::to_string(s.THi) + " K";
    if (s.THi > 0) return "bis " + std::to_string(s.THi) + " K";
    return "ab " + std::to_string(s.TLo) + " K";
}

}  // namespace

std::string CpBereichVerlassen(const projekt::Komponenten& komponenten, double T) {
    std::string liste;
    for (int i = 1; i <= n(komponenten); ++i) {
        const projekt::Stoff& s = komponenten.Stoffe.oderLeer(i);
        const CpWahl w = cpWahl(s);
        if (!w.satz) continue;
        // The excess comes from thermo::cpRangeExcess over the set's TLo..THi range; only a
        // positive excess is listed, as above THi or otherwise below the range.
        const double um = thermo::cpRangeExcess({double(w.satz->TLo), double(w.satz->THi)}, T);
        if (!(um > 0.0)) continue;
        std::string betrag = conditions::Zahltext(roundHalfEven(um));
        betrag.erase(0, betrag.find_first_not_of(' '));
        liste += stoffText(komponenten, i, true) + ": um " + betrag + " K " + (T > w.satz->THi ? "über" : "unter") +
                 " dem Gültigkeitsbereich (" + bereichText(*w.satz) + ")" +
                 (s.CpGl != CpGleichungen::IdealgasSinh ? "   (Polynom !)" : "") + kCrLf;
    }
    return liste;
}

Pruefergebnis CpEndzustandPruefen(const projekt::Projekt& p, double tEnde, bool bereichGenannt) {
    // Without the databank, or before there is a positive final temperature, nothing is checked.
    if (p.status.OhneDatenbank || !(tEnde > 0.0)) return std::nullopt;
    std::string ausserhalb;
    // The range list is skipped when cp warnings are off or the caller has already named the
    // ranges; negative cp is checked in either case.
    if (!p.optionen.CpWarnungAus && !bereichGenannt) ausserhalb = CpBereichVerlassen(p.komponenten, tEnde);
    std::string negativ;
    for (int i = 1; i <= n(p.komponenten); ++i) {
        const auto cp = cpBeiT(p, i, tEnde);
        // A negative cp at the final temperature is listed even when cp warnings are switched off.
        if (cp && *cp < 0.0) negativ += stoffText(p.komponenten, i, true) + ": cp = " + FormatFest2(*cp) + " kJ/(kmol K)" + kCrLf;
    }
    // Warns only when either list has entries; the text then carries a paragraph for each
    // non-empty list.
    if (ausserhalb.empty() && negativ.empty()) return std::nullopt;
    std::string text = "Die Wärmekapazitäten im Endzustand (T = " + FormatFest2(tEnde) +
                       " K) sind unsicher: eine Überschreitung des Gültigkeitsbereichs der cp-Funktion (besonders im "
                       "Fall des Polynomansatzes) kann zu einem erheblichen Fehler im Ergebnis führen." + kCrLf;
    if (!ausserhalb.empty()) text += std::string(kCrLf) + "Außerhalb des Gültigkeitsbereichs liegen:" + kCrLf + ausserhalb;
    if (!negativ.empty()) text += std::string(kCrLf) + "Folgende negative Wärmekapazität(en) wurde(n) festgestellt:" + kCrLf + negativ;
    return warnung(text + kCrLf + "(zum Gültigkeitsbereich s. Daten/Stoffdaten-Editor).");
}

namespace {

// A substance that one of the chosen reactions takes part in, so that a run can form it.
bool gebildet(const projekt::Reaktionen& reaktionen, int i) {
    // Reaction j forms or uses substance i when its working-matrix coefficient is not zero; the
    // loop stops at the active count and at kMaxReaktionen.
    for (int j = 1; j <= reaktionen.AnzahlReaktionenAktiv && j <= projekt::kMaxReaktionen; ++j)
        if (reaktionen.ArbeitsMatrix[shell::platz(i)][shell::platz(j)] != 0.0) return true;
    return false;
}

// Above its critical temperature; a substance the bank gives none (a solid, a radical) is not
// judged.
bool ueberkritisch(const projekt::Stoff& s, float t) {
    // Compared in float; a critical temperature of 1e-6 or less counts as none, so such a
    // substance is never supercritical.
    const float tkrit = s.Komponente.Tkrit;
    return tkrit > 1e-6f && t > tkrit;
}

// A liquid mixture with substances above their critical temperatures: what Henry constants allow.
// A substance in its own solid phase is no part of the mixture.
Pruefergebnis mischungUeberkritisch(const projekt::Projekt& p) {
    const projekt::Komponenten& komponenten = p.komponenten;
    const int phasen = p.bedingungen.PhasenZustand;
    // Applies only to the liquid and vapour-liquid phase states.
    if (!(phasen == Phasenzustaende::Fluessig || phasen == Phasenzustaende::DampfFluessig)) return std::nullopt;
    const float t = static_cast<float>(p.bedingungen.TSystem);
    int vorhanden = 0, kritisch = 0, offen = 0;
    std::string namen, vorgelegte;
    for (int i = 1; i <= n(komponenten); ++i) {
        const projekt::Stoff& s = komponenten.Stoffe.oderLeer(i);
        const bool anfangs = s.Anfangsmenge > 0.0;
        // A substance in its own solid phase is skipped, and so is one neither present at the
        // start nor formed by a chosen reaction.
        if (s.ReinphaseS || (!anfangs && !gebildet(p.reaktionen, i))) continue;
        // vorhanden and kritisch count only substances present at the start; offen also counts
        // formed substances that are supercritical without a Henry constant.
        vorhanden += anfangs ? 1 : 0;
        if (!ueberkritisch(s, t)) continue;
        kritisch += anfangs ? 1 : 0;
        if (anfangs) vorgelegte += kCrLf + stoffText(komponenten, i, true) + ": T(crit) = " + FormatFest2(s.Komponente.Tkrit) + " K";
        if (!s.HenryKonst) {
            ++offen;
            namen += kCrLf + stoffText(komponenten, i, true);
        }
    }
    if (kritisch + offen == 0) return std::nullopt;
    std::string text;
    // Every substance present at the start being supercritical blocks the run outright, ahead of
    // the Henry advice: two present and both supercritical take this branch.
    if (kritisch == vorhanden) {
        text = "Alle Stoffe mit n0(i) > 0 sind bei T = " + FormatFest2(p.bedingungen.TSystem) + " K überkritisch:" +
               vorgelegte + kCrLf + kCrLf +
               "L-V-Berechnung ist bei dieser Temperatur daher nicht möglich.";
    } else if (offen > 0) {
        text = "Folgende Stoff(e), vorgelegt oder gebildet, sind überkritisch (T > T(i)(crit)):" + namen +
               kCrLf + "Es erfolgte keine Einstellung auf \"Henry-Konstante\"." + kCrLf + kCrLf +
               "L-V-Berechnung ist bei dieser Temperatur nur möglich," + kCrLf +
               (offen == 1 ? "wenn für diesen Stoff die Henry-Konstante statt Dampfdruck verwendet wird."
                           : "wenn für diese Stoffe Henry-Konstanten statt Dampfdrücken verwendet werden.") +
               kCrLf + kCrLf + "Ersetzen Sie dazu nach der Markierung \"Henry\" im Modell-Fenster " + kCrLf +
               "im Stoffdaten-Editor die Dampfdruck-Konstanten durch Henry-Konstanten.";
    } else {
        // Supercritical substances that all use Henry constants pass: two present, one of them
        // supercritical with its Henry constant set, gives kritisch 1, offen 0 and no message.
        return std::nullopt;
    }
    return fehler(text);
}

// Substances marked as their own pure liquid above their critical temperatures, where no liquid
// exists, whatever the phase state of the mixture; a substance without a critical temperature is
// not judged.
Pruefergebnis reineFluessigkeitUeberkritisch(const projekt::Projekt& p) {
    const projekt::Komponenten& komponenten = p.komponenten;
    const float t = static_cast<float>(p.bedingungen.TSystem);
    std::string namen;
    for (int i = 1; i <= n(komponenten); ++i) {
        const projekt::Stoff& s = komponenten.Stoffe.oderLeer(i);
        // Only substances marked as their own pure liquid are judged, whatever the phase state.
        if (!s.ReinphaseL || !ueberkritisch(s, t)) continue;
        namen += kCrLf + stoffText(komponenten, i, true) + ": T(crit) = " + FormatFest2(s.Komponente.Tkrit) + " K";
    }
    if (namen.empty()) return std::nullopt;
    return fehler("Folgende Stoff(e) mit eigener L-Phase (\"reine L-Phase\") sind bei T = " +
                  FormatFest2(p.bedingungen.TSystem) + " K überkritisch (T > T(i)(crit)):" + namen + kCrLf + kCrLf +
                  "Oberhalb der kritischen Temperatur gibt es keine reine Flüssigkeit." + kCrLf +
                  "Entfernen Sie die Markierung \"reine L-Phase\" oder wählen Sie eine tiefere Temperatur.");
}

}  // namespace

Pruefergebnis UeberkritischPruefen(const projekt::Projekt& p) {
    // One option turns off both checks; the mixture is checked only once the pure liquids pass, so
    // at most one message comes back, with the note on the option appended to it.
    if (p.optionen.TkritSperreAus) return std::nullopt;
    Pruefergebnis m = reineFluessigkeitUeberkritisch(p);
    if (!m) m = mischungUeberkritisch(p);
    if (m) m->text += std::string(kCrLf) + kCrLf + kCrLf + "Diese Sperre ist zu Testzwecken abschaltbar unter \"Optionen\".";
    return m;
}

Pruefergebnis VerworfeneFluessigkeitPruefen(const projekt::Projekt& p, const std::string& ordner) {
    const int phasen = p.bedingungen.PhasenZustand;
    if (p.status.OhneDatenbank || !(phasen == Phasenzustaende::Fluessig || phasen == Phasenzustaende::DampfFluessig))
        return std::nullopt;
    const projekt::Komponenten& komponenten = p.komponenten;
    // Mixture substances the bank gives no liquid, whose liquid would come from gas and vapour pressure.
    std::vector<int> ohne;
    std::vector<std::string> cas;
    for (int i = 1; i <= n(komponenten); ++i) {
        const projekt::Stoff& s = komponenten.Stoffe.oderLeer(i);
        // Pure phases, Henry substances and substances neither present at the start nor formed are
        // passed over.
        if (s.ReinphaseS || s.ReinphaseL || s.HenryKonst || (!(s.Anfangsmenge > 0.0) && !gebildet(p.reaktionen, i)))
            continue;
        // An empty result means the bank gives this substance a liquid.
        if (conditions::ReineFluessigkeitFehlt(komponenten, i).empty()) continue;
        ohne.push_back(i);
        cas.push_back(s.Komponente.CAS);
    }
    if (ohne.empty()) return std::nullopt;
    // The reasons are read from the folder for the collected CAS numbers and looked up by the
    // trimmed CAS number.
    const auto gruende = conditions::FluessigkeitsgruendeImOrdner(ordner, cas);
    std::string namen;
    for (std::size_t k = 0; k < ohne.size(); ++k) {
        const auto g = gruende.find(shell::RTrim(cas[k]));
        // A substance whose reason is missing, or of a kind that does not apply in mixtures too,
        // does not block the run.
        if (g == gruende.end() || !conditions::AuchInMischungVerworfen(g->second.art)) continue;
        namen += kCrLf + stoffText(komponenten, ohne[k], true) + ": " + g->second.text;
    }
    if (namen.empty()) return std::nullopt;
    return fehler("Die Datenbank lässt die Flüssigkeit folgender Stoffe aus:" + namen + kCrLf + kCrLf +
                  "Aus Gas und Dampfdruck gebildet wäre sie eben die verworfene Flüssigkeit; eine " +
                  (phasen == Phasenzustaende::Fluessig ? "Flüssigphasen" : "Dampf-Flüssig") +
                  "-Rechnung mit diesen Stoffen ist daher nicht möglich, so wenig wie \"reine L-Phase\".");
}

Pruefergebnis FeststoffMarkePruefen(const projekt::Komponenten& komponenten) {
    for (int i = 1; i <= n(komponenten); ++i) {
        const projekt::Stoff& s = komponenten.Stoffe.oderLeer(i);
        // The first substance with only pure-solid data that is not marked as its own solid phase
        // is reported, and only that one.
        if (s.ReinphaseS || !databank::NurFeststoffDaten(s)) continue;
        return fehler(stoffText(komponenten, i, true) + ": Die Datenbank enthält für diesen Stoff nur Daten des reinen "
                      "Feststoffs" + kCrLf + "(keine Idealgas-Wärmekapazität, keine Idealgas-Bildungsgrößen)." + kCrLf +
                      kCrLf + "Markieren Sie für ihn \"reine S-Phase\".");
    }
    return std::nullopt;
}

Pruefergebnis DichtePruefen(const std::string& dichtefehler) {
    // The text names the substances whose liquid density failed; an empty text passes.
    if (dichtefehler.empty()) return std::nullopt;
    return warnung(std::string("Fehler bei der rho(L)-Berechnung, evtl. keine rho(L)-Parameter vorhanden") + kCrLf +
                   "(Stoff(e) " + dichtefehler + ")");
}

}  // namespace vestral::runs
