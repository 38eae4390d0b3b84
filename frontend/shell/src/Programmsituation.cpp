/*
 * Builds the status text of the "gegenwärtige Programmsituation" window: working directory, bank
 * or no-bank mode, completeness, project file, reaction counts, the substance lines and the
 * findings for both UNIFAC parameter files. ProgrammsituationErmitteln gathers the stoichiometry
 * check from an open matrix window and, when a bank and substances exist, refreshes the UNIFAC
 * findings through the reaction service. It then hands over to ProgrammsituationBilden, which only
 * reads the project. A bank-backed project whose bank type names no file gets a flagged short
 * message instead of the text.
 */
#include "shell/Programmsituation.hpp"

#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"

#include <algorithm>

namespace vestral::shell {

namespace Banktypen = projekt::Banktypen;

namespace {

// Cuts or pads s to exactly n bytes, so columns line up, e.g. "H2O" with n 12 becomes "H2O" plus
// nine spaces; since substr keeps at most n bytes, n - t.size() cannot underflow.
std::string gepolstert(const std::string& s, std::size_t n) {
    std::string t = s.substr(0, n);
    return t + std::string(n - t.size(), ' ');
}

// Drops leading spaces here and trailing ones through RTrim; a text of spaces only gives an empty
// string.
std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : RTrim(s.substr(a));
}

// The UNIFAC lines of one parameter file.
std::string unifacZeilen(const std::string& datei, bool gruppen, bool parameter, const char* inkremente) {
    // The "(not found)" marker stands alone; otherwise the file gets "(anwendbar)" when both
    // groups and parameters are complete, else a note naming the gap, where missing groups are
    // reported ahead of missing parameters.
    std::string t = datei;
    if (datei == "(not found)") return t;
    const std::string crlf = "\r\n";
    if (gruppen && parameter) return t + "  (anwendbar)" + crlf;
    t += crlf + "       für dieses Stoffgemisch nicht brauchbar:" + crlf;
    if (!gruppen) return t + "       nicht für alle Stoffe existieren" + crlf + "       " + inkremente + crlf;
    return t + "       nicht für alle Gruppen-Kombinationen existieren" + crlf + "       Wechselwirkungsparameter" + crlf;
}

}  // namespace

Situation ProgrammsituationBilden(const projekt::Projekt& p, bool stoechioFehler) {
    // The bank file follows BankTyp; any type other than Z06 or Z07 leaves it empty.
    const std::string bank = p.bankliste.BankTyp == Banktypen::Z06   ? p.bankliste.BankDateiZ06
                             : p.bankliste.BankTyp == Banktypen::Z07 ? p.bankliste.BankDateiZ07
                                                           : std::string();
    // a project without bank has no bank to load: its own line below says so
    if (bank.empty() && !p.status.OhneDatenbank) return {true, "Ausführung nicht möglich", "erst Datenbank laden"};

    // An empty Zeilenumbruch falls back to CR LF plus one space, so the lines joined with z start
    // indented by a space, while the UNIFAC block uses plain CR LF.
    const std::string z = p.umgebung.Zeilenumbruch.empty() ? std::string("\r\n ") : p.umgebung.Zeilenumbruch;
    const std::string crlf = "\r\n";
    Situation s{false, " gegenwärtige  Programmsituation ", ""};
    std::string& t = s.text;
    t = "akt. Arbeitsverzeichnis von VESTRAL" + crlf + " " + ProgrammVerzeichnis() + crlf + crlf;
    if (p.status.OhneDatenbank)
        t += "Projekt ohne Datenbank-Unterstützung;" + z + "Verwendung eigener Gleichgewichtskonstanten";
    else
        t += "Datenbank " + bank + z + "mit " + std::to_string(p.bankliste.BankAnzahl) + " Stoffen geladen";
    t += z + z + (p.status.ProjektKomplett ? "Projekt ist komplett definiert" : "Projekt ist noch nicht komplett definiert") + z;
    if (!p.umgebung.ProjektPfad.empty()) t += "(geladenes Projektfile: " + p.umgebung.ProjektPfad + ")" + z;
    if (p.reaktionen.AnzahlReaktionen >= 1)
        t += z + std::to_string(p.reaktionen.AnzahlReaktionen) + (p.reaktionen.AnzahlReaktionen == 1 ? " Reaktion" : " Reaktionen");
    // The active count is added only when some but not all reactions are active, e.g. 3 reactions
    // with 2 active give "3 Reaktionen (davon 2 Reaktionen aktiv)".
    if (p.reaktionen.AnzahlReaktionenAktiv >= 1 && p.reaktionen.AnzahlReaktionenAktiv < p.reaktionen.AnzahlReaktionen)
        t += " (davon " + std::to_string(p.reaktionen.AnzahlReaktionenAktiv) + " Reaktionen aktiv)";
    if (stoechioFehler) t += z + "stöchiometrische Matrix leer oder fehlerhaft";
    // Without substances the text ends here, leaving out the substance lines, the UNIFAC block and
    // the options hint.
    if (p.komponenten.AnzahlStoffe < 1) {
        t += z + z + "noch keine Stoffe gewählt";
        return s;
    }
    t += z + z + "Stoffe: ";
    // The loop runs from 1 up to the smaller of the stored count and the list size, reading each
    // entry with at(i).
    const int n = std::min<int>(p.komponenten.AnzahlStoffe, p.komponenten.Stoffe.size());
    for (int i = 1; i <= n; ++i) {
        const auto& k = p.komponenten.Stoffe.at(i).Komponente;
        t += z + "    ";
        // No-bank projects show only the fixed-width name; bank projects show the formula in 12
        // columns, the CAS number in 20, the trimmed name and the bank record number.
        if (p.status.OhneDatenbank) {
            t += projekt::FesterText(k.Name, projekt::kNameLaenge);
        } else {
            const auto nr = p.komponenten.Stoffe.oderLeer(i).BankSatzNr;
            t += gepolstert(k.Formel, 12) + gepolstert(k.CAS, 20) + trim(k.Name) + " (lfd. Nr. " + std::to_string(nr) + ")";
        }
    }
    if (!p.status.OhneDatenbank) t += z + z + "Eingestellte Berechnungsmodelle: s. \"Modelle\"";
    const auto& b = p.modelle.UnifacBefund;
    t += crlf + crlf + "UNIFAC-Parameterfiles: " + crlf + "    Original UNIFAC-File:    " +
         unifacZeilen(p.modelle.OUnifacDatei, b.OUnifacGruppenKomplett, b.OUnifacParameterKomplett, "O-UNIFAC-Inkremente");
    t += crlf + "    Modified UNIFAC-File:    " +
         unifacZeilen(p.modelle.ModUnifacDatei, b.ModUnifacGruppenKomplett, b.ModUnifacParameterKomplett, "M-UNIFAC-Inkremente");
    t += z + z + "weitere Projekteinstellungen s. \"Optionen\"" + z;
    return s;
}

Situation ProgrammsituationErmitteln(const projekt::Projekt& p, const Dienste& d) {
    // The matrix test runs only while the stoichiometry matrix window is loaded and a reaction
    // service exists; any nonzero result counts as a faulty matrix.
    const bool stoechioFehler =
        FormGeladen(d.fenster.frmStoechioMatrix) && d.reaktion && d.reaktion->Stoechio_Test() != 0;
    // the UNIFAC findings are refreshed only where the substance lines are reported
    const bool bank = (p.bankliste.BankTyp == Banktypen::Z06 && !p.bankliste.BankDateiZ06.empty()) ||
                      (p.bankliste.BankTyp == Banktypen::Z07 && !p.bankliste.BankDateiZ07.empty());
    // The refresh runs before ProgrammsituationBilden, which reads the findings from
    // p.modelle.UnifacBefund.
    if (bank && p.komponenten.AnzahlStoffe >= 1 && d.reaktion) d.reaktion->UnifacPruefen();
    return ProgrammsituationBilden(p, stoechioFehler);
}

}  // namespace vestral::shell
