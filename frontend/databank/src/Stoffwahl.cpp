#include "databank/Stoffwahl.hpp"

#include "shell/Routinen.hpp"

namespace vestral::databank {

namespace {

std::string feld(const std::vector<std::string>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : std::string();
}

std::string nummer(int i) { return projekt::FesterText(std::to_string(i), 6); }

}  // namespace

std::string BankListenZeile(const projekt::Bankliste& bankliste, int i) {
    return nummer(i) + projekt::FesterText(feld(bankliste.BankFormel, i), projekt::kFormelLaenge) + " " +
           projekt::FesterText(feld(bankliste.BankName2, i), projekt::kNameLaenge);
}

std::string GewaehltZeile(const projekt::Bankliste& bankliste, int i) {
    return nummer(i) + projekt::FesterText(feld(bankliste.BankName2, i), projekt::kNameLaenge);
}

std::string EintragName(const projekt::Bankliste& bankliste, int i) {
    std::string name = feld(bankliste.BankName2, i);
    name = name.substr(0, name.find(';'));
    const auto a = name.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : shell::RTrim(name.substr(a));
}

std::vector<int> ProjektEintraege(const projekt::Komponenten& komponenten, const projekt::Bankliste& bankliste) {
    std::vector<int> e;
    for (int i = 1; i <= komponenten.AnzahlStoffe && komponenten.Stoffe.hat(i); ++i) {
        const int k = komponenten.Stoffe.mitVorschau(i).BankSatzNr;
        if (k >= 1 && k <= bankliste.BankAnzahl) e.push_back(k);
    }
    return e;
}

}  // namespace vestral::databank
