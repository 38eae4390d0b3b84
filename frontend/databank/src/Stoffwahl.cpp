/*
 * Prepares the substance lists of the selection dialog and carries chosen entries into the
 * project. It builds fixed-width list rows from a bank list, the bank entries the project
 * components already refer to, and a bank list made from the project's own components. It also
 * checks and copies own substances picked from that list. Entries are numbered from 1, and
 * out-of-range indices read as empty text.
 */
#include "databank/Stoffwahl.hpp"

#include "shell/Routinen.hpp"

#include <algorithm>

namespace vestral::databank {

namespace {

// An index outside the list yields an empty field, so rows for missing entries stay blank instead
// of failing.
std::string feld(const std::vector<std::string>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : std::string();
}

// The index padded by FesterText to six characters, as the first column of a row.
std::string nummer(int i) { return projekt::FesterText(std::to_string(i), 6); }

}  // namespace

std::string BankListenZeile(const projekt::Bankliste& bankliste, int i) {
    return nummer(i) + projekt::FesterText(feld(bankliste.BankFormel, i), projekt::kFormelLaenge) + " " +
           projekt::FesterText(feld(bankliste.BankName2, i), projekt::kNameLaenge);
}

std::string GewaehltZeile(const projekt::Bankliste& bankliste, int i) {
    return nummer(i) + projekt::FesterText(feld(bankliste.BankName2, i), projekt::kNameLaenge);
}

// Keeps the part before the first ';' without surrounding spaces: " ETHANOL ; X" gives "ETHANOL",
// and an all-blank name gives an empty string.
std::string EintragName(const projekt::Bankliste& bankliste, int i) {
    std::string name = feld(bankliste.BankName2, i);
    name = name.substr(0, name.find(';'));
    const auto a = name.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : shell::RTrim(name.substr(a));
}

std::vector<int> ProjektEintraege(const projekt::Komponenten& komponenten, const projekt::Bankliste& bankliste) {
    std::vector<int> e;
    // Stops at the first index Stoffe does not hold and drops bank numbers outside 1..BankAnzahl,
    // so the result may be shorter than AnzahlStoffe.
    for (int i = 1; i <= komponenten.AnzahlStoffe && komponenten.Stoffe.hat(i); ++i) {
        const int k = komponenten.Stoffe.mitVorschau(i).BankSatzNr;
        if (k >= 1 && k <= bankliste.BankAnzahl) e.push_back(k);
    }
    return e;
}

projekt::Bankliste EigeneStoffliste(const projekt::Komponenten& komponenten) {
    projekt::Bankliste liste;
    // Never more rows than Stoffe holds; the max below keeps a negative count at 0.
    const int n = std::min(static_cast<int>(komponenten.AnzahlStoffe), komponenten.Stoffe.size());
    liste.BankTyp = projekt::Banktypen::Keiner;
    liste.BankAnzahl = static_cast<std::int16_t>(std::max(n, 0));
    projekt::BankFelderDimensionieren(liste, n);
    for (int i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const projekt::KomponentenSatz& s = komponenten.Stoffe.at(i).Komponente;
        liste.BankNr[k] = static_cast<std::int16_t>(i);
        liste.BankName[k] = liste.BankName2[k] = projekt::FesterText(s.Name, projekt::kNameLaenge);
        liste.BankFormel[k] = projekt::FesterText(s.Formel, projekt::kFormelLaenge);
        liste.BankCAS[k] = projekt::FesterText(s.CAS, projekt::kCasLaenge);
    }
    return liste;
}

EigenerMangel EigeneStoffePruefen(const projekt::Komponenten& komponenten, const std::vector<int>& eintraege) {
    // Returns the first entry with a defect, and an index Stoffe does not hold counts as missing
    // molar mass. A default result means every entry passed.
    for (int e : eintraege) {
        const auto m = komponenten.Stoffe.hat(e) ? projekt::EigenenStoffPruefen(komponenten.Stoffe.at(e).Komponente)
                                                 : projekt::EigenerStoffMangel::Molmasse;
        if (m != projekt::EigenerStoffMangel::Keiner) return {e, m};
    }
    return {};
}

void EigeneStoffeUebernehmen(projekt::Komponenten& komponenten, projekt::Modelle& modelle,
                             const std::vector<int>& eintraege) {
    // Copied out first because slots 1..n are overwritten below: with eintraege {3, 1}, slot 1
    // would get entry 3 before entry 1 is read from it. Entries not held are skipped, and
    // duplicates are kept.
    std::vector<projekt::Stoff> gewaehlt;
    for (int e : eintraege)
        if (komponenten.Stoffe.hat(e)) gewaehlt.push_back(komponenten.Stoffe.at(e));
    const int n = static_cast<int>(gewaehlt.size());
    komponenten.AnzahlStoffe = static_cast<std::int16_t>(n);
    projekt::KomponentenFelderDimensionieren(komponenten, modelle, n);
    for (int i = 1; i <= n; ++i) {
        komponenten.Stoffe.at(i) = std::move(gewaehlt[static_cast<std::size_t>(i - 1)]);
        // Renumbered so each component refers to its own row of the list EigeneStoffliste builds.
        komponenten.Stoffe.at(i).BankSatzNr = static_cast<std::int16_t>(i);
    }
}

}  // namespace vestral::databank
