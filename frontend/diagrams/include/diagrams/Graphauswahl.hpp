#pragma once

// The two function lists of the diagram-choice window by process mode and phase state: the
// functions of the reacting system and the reaction functions at the held pair.

#include <string>
#include <vector>

namespace vestral::diagrams {

struct Listeneintrag {
    std::string text;
    int art = 0;
};

// Held pair of the process mode ("(T, p)") and the name shown for its characteristic function.
std::string HaltePaarText(int prozessModus);
std::string ZNameText(int prozessModus);
// Graph kind of the characteristic function Z.
int ZArt(int prozessModus);

std::vector<Listeneintrag> FunktionsListe(int prozessModus, int phasenZustand);
std::vector<Listeneintrag> ReaktionsListe(int prozessModus);

}  // namespace vestral::diagrams
