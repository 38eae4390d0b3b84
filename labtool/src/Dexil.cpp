#include "labtool/Dexil.hpp"

#include <cstdio>

namespace vestral::labtool {

DexilZustand DexilStartzustand(const std::string& programmOrdner) {
    DexilZustand z;
    z.ProjektOrdner = programmOrdner;
    z.LetzteSitzungDatei = programmOrdner + "/DEXILLASTSESSION.DX2";
    return z;
}

void SchreibProtKopf(DexilZustand& z, int tag, int monat, int jahr) {
    char datum[16];
    std::snprintf(datum, sizeof datum, "%02d.%02d.%02d", tag % 100, monat % 100, jahr % 100);
    z.ProtNeueZeile = "\r\n        ";
    z.ProtokollText = z.ProtNeueZeile + "Dexil-Protokoll vom  " + datum + z.ProtNeueZeile;
}

}  // namespace vestral::labtool
