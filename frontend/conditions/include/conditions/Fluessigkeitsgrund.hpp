#pragma once

// Why the shipped bank holds no liquid of a substance, as its sources table
// (stoffbank_quellen.csv in the program folder) writes it, and whether a mixture's liquid taken
// from the substance's gas and vapour pressure is the one the bank's generator rejected.

#include "shell/Declare.hpp"

#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vestral::conditions {

inline constexpr const char* kQuellenTabelle = "stoffbank_quellen.csv";

enum class FluessigkeitFehlt {
    Unbekannt,             // the table gives no reason (another bank, or no entry)
    KeineFluessigkeit298,  // above its critical temperature or solid at 298.15 K, or no critical data
    DatenFehlen,           // no vapour pressure, heat of vaporisation, liquid cp or critical pressure there
    DatenUnstimmig,        // the record's own data (heat of vaporisation, cp, vapour pressure) disagree
    QuellenWidersprechen,  // the liquid from the record's gas and vapour pressure misses the published one
    KeinWeg,               // the saturated vapour is not the record's gas (dimer, reacting mixture)
    BildungFehlt,          // no formation data of gas and liquid: the source's H, G and S disagree
};

struct Fluessigkeitsgrund {
    FluessigkeitFehlt art = FluessigkeitFehlt::Unbekannt;
    std::string text;  // German, one sentence; empty for Unbekannt
};

// The reason of one row of the table: its quantity (Hf_real_298 left empty, formation_left_out)
// and its note.
Fluessigkeitsgrund FluessigkeitsgrundAusNotiz(std::string_view groesse, std::string_view notiz);

// The reasons the table gives for the registry numbers asked for (blanks at the ends ignored);
// a number without a row that leaves the liquid out has none.
std::map<std::string, Fluessigkeitsgrund> FluessigkeitsgruendeLesen(std::istream& tabelle,
                                                                    const std::vector<std::string>& cas);
// The same from the table in the folder; none where it cannot be read.
std::map<std::string, Fluessigkeitsgrund> FluessigkeitsgruendeImOrdner(const std::string& ordner,
                                                                       const std::vector<std::string>& cas);

// The table's reason for substance i of the project, by its registry number.
Fluessigkeitsgrund FluessigkeitsgrundVon(const projekt::Komponenten& komponenten, int i, const std::string& ordner);

// The liquid a mixture would take from the substance's gas and vapour pressure is the one the
// bank left out as wrong: no liquid or vapour-liquid run may take it.
bool AuchInMischungVerworfen(FluessigkeitFehlt art);

}  // namespace vestral::conditions
