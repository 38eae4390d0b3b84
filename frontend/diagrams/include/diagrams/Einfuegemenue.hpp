#pragma once

// The insert menu of the diagram window without the window: the graph kind each further-curve
// entry draws in a process mode, and the captions the menu takes when it opens.

#include <QString>

#include <array>

namespace vestral::diagrams {

inline constexpr int kFunktionsEintraege = 13;   // "weitere Funktionskurven Fu(Xi)"
inline constexpr int kAbleitungsEintraege = 8;   // "Reaktionsfunktionen = Ableitungen nach Xi"

// Graph kind of entry 1..13 of the further functions in process mode 1..7.
int FunktionskurveArt(int index, int prozessModus);
// Graph kind of entry 1..8 of the reaction functions.
int AbleitungskurveArt(int index);

struct Einfuegetexte {
    QString funktionZ;                                // entry 1
    QString waermekapazitaet;                         // entry 13
    std::array<QString, kAbleitungsEintraege> ableitungen;
    bool zweiteAbleitung = true;                      // "(d2Z/dXi^2)" offered
};
// Captions of the insert menu in a process mode; mode 7 keeps the design caption of entry 13.
Einfuegetexte EinfuegemenueTexte(int prozessModus);

// Design captions of the entries 1..13 and 1..8.
QString FunktionseintragText(int index);
QString AbleitungseintragText(int index);

}  // namespace vestral::diagrams
