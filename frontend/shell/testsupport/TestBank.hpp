#pragma once

// Stand-in for the bank module in tests: a "bank" is a text file of lines "CAS;name".

#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vestral::shell::test {

inline BankLesen testBankLesen(Projekt& p, const std::string& pfad, int typ) {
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
        p.BankCAS[i + 1] = FesterText(eintraege[i].first, kCasLaenge);
        p.BankName2[i + 1] = FesterText(eintraege[i].second, kNameLaenge);
    }
    p.BankTyp = static_cast<std::int16_t>(typ);
    return r;
}

inline void bankDateiSchreiben(const std::filesystem::path& pfad,
                               const std::vector<std::pair<std::string, std::string>>& eintraege) {
    std::ofstream f(pfad);
    for (const auto& [cas, name] : eintraege) f << cas << ';' << name << '\n';
}

// Registers the stand-in for the lifetime of the guard.
struct TestBankDienst {
    TestBankDienst() { dienste().DatenbankLesen = testBankLesen; }
    ~TestBankDienst() { dienste().DatenbankLesen = nullptr; }
};

}  // namespace vestral::shell::test
