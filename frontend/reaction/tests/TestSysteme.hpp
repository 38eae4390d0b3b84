#pragma once

// Reaction systems for the tests of this module.

#include "shell/Declare.hpp"

#include <initializer_list>
#include <string>
#include <vector>

namespace vestral::reaction::test {

struct Stoff {
    const char* name;
    const char* formel;
    float molmasse;  // kg/kmol, IUPAC 2021 conventional atomic weights
};

// Substances and reactions (columns of factors, one per reaction); all reactions chosen.
inline void systemSetzen(projekt::Projekt& p, const std::vector<Stoff>& stoffe,
                         const std::vector<std::vector<double>>& reaktionen) {
    p = projekt::Projekt{};
    shell::StandardOptionenSetzen(p.optionen, p.modelle, p.status, nullptr);
    projekt::NamenTabellenFuellen(p.namen);
    p.umgebung.Zeilenumbruch = "\r\n ";
    const int n = static_cast<int>(stoffe.size());
    const int e = static_cast<int>(reaktionen.size());
    projekt::ProjektDimensionieren(p, n, e, e);
    for (int i = 1; i <= n; ++i) {
        auto& k = p.komponenten.Stoffe.at(i).Komponente;
        k.Name = projekt::FesterText(stoffe[static_cast<std::size_t>(i - 1)].name, projekt::kNameLaenge);
        k.Formel = projekt::FesterText(stoffe[static_cast<std::size_t>(i - 1)].formel, projekt::kFormelLaenge);
        k.Molmasse = stoffe[static_cast<std::size_t>(i - 1)].molmasse;
    }
    for (int j = 1; j <= e; ++j) {
        for (int i = 1; i <= n; ++i)
            p.reaktionen.StoechMatrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                reaktionen[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)];
        p.reaktionen.ReaktionsIndex[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(j);
        p.reaktionen.ReaktionGewaehlt[static_cast<std::size_t>(j)] = true;
    }
}

// CO, H2, CH3OH, CO2, H2O with CO + 2 H2 = CH3OH, CO2 + 3 H2 = CH3OH + H2O and
// CO2 + H2 = CO + H2O (the second is the sum of the other two).
inline void methanolSystem(projekt::Projekt& p) {
    systemSetzen(p,
                 {{"Kohlenmonoxid", "CO", 28.010f},
                  {"Wasserstoff", "H2", 2.016f},
                  {"Methanol", "CH3OH", 32.042f},
                  {"Kohlendioxid", "CO2", 44.009f},
                  {"Wasser", "H2O", 18.015f}},
                 {{-1, -2, 1, 0, 0}, {0, -3, 1, -1, 1}, {1, -1, 0, -1, 1}});
}

// Three isomerisations on separate substances: A -> B, C -> D, E -> F.
inline void isomere(projekt::Projekt& p) {
    systemSetzen(p,
                 {{"n-Butan", "C4H10", 58.123f},
                  {"Isobutan", "C4H10", 58.123f},
                  {"n-Pentan", "C5H12", 72.150f},
                  {"Isopentan", "C5H12", 72.150f},
                  {"1-Propanol", "C3H8O", 60.096f},
                  {"2-Propanol", "C3H8O", 60.096f}},
                 {{-1, 1, 0, 0, 0, 0}, {0, 0, -1, 1, 0, 0}, {0, 0, 0, 0, -1, 1}});
}

}  // namespace vestral::reaction::test
