#pragma once

// The protocol of water and ethanol after one task-1 run (x = 30 / 70 %) and one task-4 run
// (w = 50 / 50 %, rho = 998 / 789 kg/m^3, V = 100 cm^3), composed by hand. The numbers:
// w(1) = 18.01528*30 / (18.01528*30 + 46.06844*70) * 100 = 14.35386;
// x(1) = (50/18.01528) / (50/18.01528 + 50/46.06844) * 100 = 71.8879;
// f = 100 / (50/0.998 + 50/0.789), V(i) = f*50/rho(i) = 44.15221 / 55.84779, m(i) = f*50 = 44.0639.

#include <string>

inline std::string WasserEthanolProtokoll(const std::string& datum) {
    auto f13 = [](std::string s) {
        s.resize(13, ' ');
        return s;
    };
    const std::string nz = "\r\n        ";
    const std::string D(44, '-'), E(74, '-');
    const std::string molmassen = nz + "Stoff(1) = H2O    ;M/ (kg/kmol) =  18.01528" + nz +
                                  "Stoff(2) = C2H5OH ;M/ (kg/kmol) =  46.06844" + nz;
    return nz + "Dexil-Protokoll vom  " + datum + nz +
           nz + "Umrechnung von Stoffmengenanteilen in Massenanteile\r\n" + molmassen +
           nz + D + nz + "                |Stoff(1)     |Stoff(2)     " + nz + D + nz +
           "Stoffmenge (%)  |" + f13(" 30") + "|" + f13(" 70") + nz +
           "Massenanteil (%)|" + f13(" 14.35386") + "|" + f13(" 85.64615") + nz + D + nz +
           nz + "Berechnung von Einwaage-Rezepturen, Vorgabe von Massenanteilen und Probevolumen\r\n" + molmassen +
           "Probe-Volumen V /cm^3 = 100" + nz + E + nz +
           "         | Massenanteil|  Molanteil  | rho /kg/m^3 |   m /g      |  V /cm^3    " + nz + E + nz +
           "Stoff(1) |" + f13(" 50") + "|" + f13(" 71.8879") + "|" + f13(" 998") + "|" + f13(" 44.0639") + "|" +
           f13(" 44.15221") + nz +
           "Stoff(2) |" + f13(" 50") + "|" + f13(" 28.1121") + "|" + f13(" 789") + "|" + f13(" 44.0639") + "|" +
           f13(" 55.84779") + nz + E + nz;
}
