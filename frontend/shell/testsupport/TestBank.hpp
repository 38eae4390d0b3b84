#pragma once

// Stand-in for the bank module in tests: a "bank" is a text file of lines "CAS;name".

#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace vestral::shell::test {

inline BankLesen testBankLesen(projekt::Bankliste& p, const projekt::Arbeitsumgebung&, const std::string& pfad,
                               int typ) {
    BankLesen r;
    std::ifstream f(pfad);
    if (!f) {
        r.Fehlt = true;
        return r;
    }
    std::vector<std::pair<std::string, std::string>> eintraege;
    std::string z;
    while (std::getline(f, z)) {
        const auto pos = z.find(';');
        if (pos == std::string::npos) continue;
        eintraege.emplace_back(z.substr(0, pos), z.substr(pos + 1));
    }
    if (eintraege.empty()) {
        r.Fehlt = true;
        return r;
    }
    p.BankAnzahl = static_cast<std::int16_t>(eintraege.size());
    BankFelderDimensionieren(p, p.BankAnzahl);
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        p.BankCAS[i + 1] = projekt::FesterText(eintraege[i].first, projekt::kCasLaenge);
        p.BankName2[i + 1] = projekt::FesterText(eintraege[i].second, projekt::kNameLaenge);
    }
    p.BankTyp = static_cast<std::int16_t>(typ);
    return r;
}

inline void bankDateiSchreiben(const std::filesystem::path& pfad,
                               const std::vector<std::pair<std::string, std::string>>& eintraege) {
    std::ofstream f(pfad);
    for (const auto& [cas, name] : eintraege) f << cas << ';' << name << '\n';
}

// The bank module of the tests: reads with lesen (testBankLesen unless a test gives its own),
// loads with laden (none: no bank loaded); the other routines do nothing.
struct Testbank : BankModul {
    std::function<BankLesen(projekt::Bankliste&, const projekt::Arbeitsumgebung&, const std::string&, int)> lesen =
        testBankLesen;
    std::function<void(int, bool&)> laden;
    BankLesen DatenbankLesen(projekt::Bankliste& bankliste, const projekt::Arbeitsumgebung& umgebung,
                             const std::string& pfad, int typ) override {
        return lesen(bankliste, umgebung, pfad, typ);
    }
    void DatenbankLaden(int typ, bool& fehler) override {
        if (laden) laden(typ, fehler);
    }
    void KomponentenUebernehmen() override {}
    void DatenVerfuegbarkeitPruefen() override {}
    void DatensituationMelden() override {}
};

// A registry of its own with the stand-in as its bank module.
struct TestBankDienst {
    Testbank bank;
    Dienste dienste;
    TestBankDienst() { dienste.bank = &bank; }
};

}  // namespace vestral::shell::test
