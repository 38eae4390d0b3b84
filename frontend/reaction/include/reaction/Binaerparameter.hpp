#pragma once

// Window-free part of the two binary-parameter windows: the list of substance pairs, the slots of
// WWParameter behind their boxes, and the search in the shipped k(ij) files.

#include "shell/Declare.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vestral::reaction {

struct Paar {
    int i = 0, j = 0;  // i < j
    std::string label;  // "1 - 2", "10 - 12"
};

// (1, 2), (1, 3) .. (1, N), (2, 3) .. (N-1, N).
std::vector<Paar> PaarListe(int n);

// Slot (coefficient, p, q) of WWParameter.
struct Platz {
    int c = 0, p = 0, q = 0;
};
// k(ij) coefficient k = 1..5 (a0..a4) of pair (i, j).
Platz KijPlatz(int k, int i, int j);
// Activity-model box k = 1..12 of pair (i, j).
Platz GEPlatz(int k, int i, int j);

float& Wert(projekt::Modelle& modelle, const Platz& platz);
// The name a refusal gives a parameter box: its column's head and its label without the label's
// "=" ("k(ij)" and "a0 =" give "k(ij) a0").
std::string ParameterName(std::string_view kopf, std::string_view beschriftung);
// Why the project cannot keep the parameter `wert` typed as `text` into the box `box`: the
// project file holds it as a single, which takes 0 and magnitudes from 1.175494E-38 to
// 3.402823E+38 ("k(ij) a0 = 1E39 ist nicht möglich: 0 oder einen Betrag von 1.175494E-38 bis
// 3.402823E+38 eingeben!"); empty when it can.
std::string ParameterNichtSpeicherbar(std::string_view box, std::string_view text, double wert);

// ---- k(ij) files -----------------------------------------------------------------------------

// "KIJ_RKS.DAT" for Soave-Redlich-Kwong, "KIJ_PR.DAT" for Peng-Robinson, else "".
std::string KijDateiName(projekt::Dampfphasenmodell modell);

struct KijSuche {
    enum class Ergebnis { Gefunden, NichtGefunden, Fehler } ergebnis = Ergebnis::NichtGefunden;
    double kij = 0.0;
    std::string fehler;  // text of a read failure
};

// The first entry of the file naming both registry numbers (trimmed, in either order). Every entry
// up to it is read whole: a k(ij) that is not one number (a decimal comma "0,0711" among them) or
// that no run can mean ends the search with the file, the line and the text as written; so does a
// last line without its line end, where the file was cut short and the entries after it are lost.
KijSuche KijSuchen(const std::string& pfad, const std::string& casI, const std::string& casJ);

}  // namespace vestral::reaction
