#include "runs/Startpruefungen.hpp"

#include "common/number_text.hpp"
#include "Projektzugriff.hpp"
#include "conditions/Bedingungen.hpp"

#include <algorithm>
#include <cmath>

namespace vestral::runs {

namespace Prozessmodi = projekt::Prozessmodi;
namespace Phasenzustaende = projekt::Phasenzustaende;
namespace CpGleichungen = projekt::CpGleichungen;

namespace {

constexpr const char* kNichtMoeglich = "Ausführung nicht möglich";
constexpr const char* kCrLf = "\r\n";

Meldung fehler(std::string text) { return {kStilFehler, kNichtMoeglich, std::move(text)}; }
Meldung warnung(std::string text) { return {kStilWarnung, "Warnung", std::move(text)}; }

using zugriff::n;
using zugriff::reinphase;
using zugriff::wert;

// Upper validity limit of the heat-capacity set the substance uses; nullopt for another code.
std::optional<int> cpObergrenze(const projekt::Komponenten& komponenten, int i) {
    const projekt::Stoff& s = komponenten.Stoffe.oderLeer(i);
    switch (s.CpGl) {
    case CpGleichungen::IdealgasPolynom: return s.CpSatzIGPoly.THi;
    case CpGleichungen::IdealgasSinh: return s.CpSatzIGSinh.THi;
    case CpGleichungen::Feststoff: return s.CpSatzS.THi;
    case CpGleichungen::Fluessigkeit: return s.CpSatzL.THi;
    default: return std::nullopt;
    }
}

}  // namespace

Pruefergebnis XiFensterPruefen(bool xiEingabeOffen) {
    if (xiEingabeOffen) return fehler("Schließen Sie bitte das Xi-Engabe-Fenster");
    return std::nullopt;
}

Pruefergebnis TundPPruefen(const projekt::Komponenten& komponenten, const projekt::Bedingungen& bedingungen,
                           bool sonderfall, double kx) {
    const double t = bedingungen.TSystem, d = bedingungen.pSystem;
    bool gut = t > 1e-6 && d > 1e-6;
    if (sonderfall) {
        for (int i = 1; i <= n(komponenten); ++i)
            if (!reinphase(komponenten, i) && !(komponenten.Stoffe.oderLeer(i).Anfangsmenge > 0.0))
                return fehler("In diesem Fall sind nur Stoffmengen- bzw. Massenangaben > 0 zugelassen.");
        if (!(kx >= 1e-20))
            return fehler("Der aus den Vorgaben berechnete Kx-Wert ist zu klein (Kx =" + conditions::ZahltextEinfach(kx) + ")." +
                          kCrLf + "Ändern Sie die Vorgabemengen entsprechend.");
        gut = (t > 1e-6 && d < 0) || (t < 0 && d > 1e-6);
    }
    if (!gut) return fehler("Überprüfen Sie die T- und p-Eingabe!");
    return std::nullopt;
}

Pruefergebnis LPhaseVolumenPruefen(const projekt::Bedingungen& bedingungen) {
    const auto& b = bedingungen;
    const bool isochor = b.ProzessModus == Prozessmodi::IsothermIsochor || b.ProzessModus == Prozessmodi::IsentropIsochor ||
                         b.ProzessModus == Prozessmodi::IsoenergetischIsochor;
    if (b.PhasenZustand == Phasenzustaende::Fluessig && isochor)
        return fehler("Die Kombination L-Phase und V = const. ist nicht sinnvoll.");
    return std::nullopt;
}

Pruefergebnis CpBereichPruefen(const projekt::Projekt& p) {
    if (p.optionen.CpWarnungAus || p.status.OhneDatenbank) return std::nullopt;
    bool ausloesen = false;
    std::string liste;
    for (int i = 1; i <= n(p.komponenten); ++i) {
        const auto grenze = cpObergrenze(p.komponenten, i);
        const double ov = grenze ? roundHalfEven(p.bedingungen.TSystem - *grenze) : 0.0;
        const int gl = p.komponenten.Stoffe.oderLeer(i).CpGl;
        const bool sinh = gl == CpGleichungen::IdealgasSinh;
        if ((ov > 25 && !sinh) || (ov > 1000 && sinh)) ausloesen = true;
        std::string um = conditions::Zahltext(ov);
        um.erase(0, um.find_first_not_of(' '));  // Str's sign blank: one blank after "um"
        if (ov > 20)
            liste += "Stoff " + std::to_string(i) + ": um " + um + " K" +
                     (gl != CpGleichungen::Keine && !sinh ? "   (Polynom !)" : "") + kCrLf;
    }
    if (!ausloesen) return std::nullopt;
    // one paragraph per sentence: the message box wraps them
    return warnung(std::string("Eine Überschreitung des Gültigkeitsbereichs der cp-Funktion (besonders im Fall "
                               "des Polynomansatzes) kann zu einem erheblichen Fehler bei der Berechnung "
                               "der Gleichgewichtskonstante(n) führen.") + kCrLf + kCrLf +
                   "Folgende Überschreitung(en) wurde(n) festgestellt:" + kCrLf + liste + kCrLf +
                   "(zum Gültigkeitsbereich s. Daten/Stoffdaten-Editor).");
}

Pruefergebnis UeberkritischPruefen(const projekt::Komponenten& komponenten, const projekt::Bedingungen& bedingungen,
                                   const projekt::Optionen& optionen) {
    const int phasen = bedingungen.PhasenZustand;
    if (!(phasen == Phasenzustaende::Fluessig || phasen == Phasenzustaende::DampfFluessig) || optionen.TkritSperreAus)
        return std::nullopt;
    const float t = static_cast<float>(bedingungen.TSystem);
    int vorhanden = 0, kritisch = 0, offen = 0;
    std::string nummern;
    for (int i = 1; i <= n(komponenten); ++i) {
        const projekt::Stoff& s = komponenten.Stoffe.oderLeer(i);
        if (!(s.Anfangsmenge > 0.0)) continue;
        ++vorhanden;
        if (!(t > s.Komponente.Tkrit)) continue;
        ++kritisch;
        if (!s.HenryKonst) {
            ++offen;
            nummern += " " + std::to_string(i);
        }
    }
    if (kritisch == 0) return std::nullopt;
    std::string text;
    if (kritisch == vorhanden) {
        text = std::string("Alle Stoffe mit n0(i) > 0 sind überkritisch;") + kCrLf + kCrLf +
               "L-V-Berechnung ist bei dieser Temperatur daher nicht möglich.";
    } else if (offen > 0) {
        text = "Folgende Stoff(e) mit n0(i) > 0. sind überkritisch (T > T(i)(crit)):  " + nummern + kCrLf +
               "Es erfolgte keine Einstellung auf \"Henry-Konstante\"." + kCrLf + kCrLf +
               "L-V-Berechnung ist bei dieser Temperatur nur möglich," + kCrLf +
               (offen == 1 ? "wenn für diesen Stoff die Henry-Konstante statt Dampfdruck verwendet wird."
                           : "wenn für diese Stoffe Henry-Konstanten statt Dampfdrücken verwendet werden.") +
               kCrLf + kCrLf + "Ersetzen Sie dazu nach der Markierung \"Henry\" im Modell-Fenster " + kCrLf +
               "im Stoffdaten-Editor die Dampfdruck-Konstanten durch Henry-Konstanten.";
    } else {
        return std::nullopt;
    }
    return fehler(text + kCrLf + kCrLf + kCrLf + "Diese Sperre ist zu Testzwecken abschaltbar unter \"Optionen\".");
}

Pruefergebnis DichtePruefen(const std::string& dichtefehler) {
    if (dichtefehler.empty()) return std::nullopt;
    return warnung(std::string("Fehler bei der rho(L)-Berechnung, evtl. keine rho(L)-Parameter vorhanden") + kCrLf +
                   "(Stoff(e) " + dichtefehler + ")");
}

Pruefergebnis ReinphasenMengenPruefen(const projekt::Komponenten& komponenten,
                                      const std::vector<std::string>& mengenTexte) {
    for (int i = 1; i <= n(komponenten); ++i) {
        if (!reinphase(komponenten, i)) continue;
        if (!(leadingNumber(wert(mengenTexte, i)) > 0.0))
            return fehler(std::string("Für jeden Reinstoff wird eine Anfangsstoffmenge > 0 verlangt,") + kCrLf +
                          "andernfalls sind die Bilanzrechnungen nicht korrekt." + kCrLf +
                          "Achten Sie darauf, dass die Menge des Reinstoffs für vollständigen" + kCrLf +
                          "Umsatz ausreicht.");
    }
    return std::nullopt;
}

}  // namespace vestral::runs
