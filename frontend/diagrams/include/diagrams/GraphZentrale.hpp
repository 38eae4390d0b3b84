#pragma once

// Data every two-dimensional diagram shares and the steps that prepare a diagram, all in the
// graph state: the graph kind GrafikArt, the default bounds per kind (GrafikBereiche) and the
// current diagram record (Diagramm: bounds and three titles). Callers set GrafikArt, then run
// DiagrammVorbereiten (GrafikDatenBerechnen, GrafikPaarHolen, GrafikTitelBilden), then press
// "Zeichne Kurve".

#include "stand/Grafikstand.hpp"
#include "stand/Editorstand.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"

#include <string>

namespace vestral::diagrams {

// Graph kinds: 3..26 functions of the reacting system over Xi (also the table column),
// 101..109 temperature functions of the editor's substance.
inline constexpr int kErsteXiArt = 3;
inline constexpr int kLetzteXiArt = 26;
inline constexpr int kErsteBankArt = 101;
inline constexpr int kLetzteBankArt = 109;

// Places of GrafikBereichSatz::Paar.
inline constexpr int kPaarXi = 1;        // x bounds of every kind below 101
inline constexpr int kPaarCp = 21;       // kind 23 and 101..105
inline constexpr int kPaarBank = 25;     // 106..109, upper bound first
inline constexpr int kPaarT = 27;        // x bounds of kinds from 101 up

// The y pair of a graph kind, 0 when the kind has none (below 3, 27 to 100).
int YPaar(int art);
// The pair that holds the x bounds of a graph kind.
int XPaar(int art);
// True when the y pair of the kind holds its upper bound first.
bool ObenZuerst(int art);

// Stores the diagram's x bounds and, where the kind has a y pair, its y bounds.
void GrafikPaarSetzen(int art, stand::GrafikBereichSatz& bereiche, const stand::DiagrammSatz& diagramm);
// Fetches the bounds of the kind into the diagram; a kind without a y pair leaves the y bounds.
void GrafikPaarHolen(int art, const stand::GrafikBereichSatz& bereiche, stand::DiagrammSatz& diagramm);

// Where the values of a diagram come from: the project's substances, models and conditions, the
// course table, and the editor's substance with its parameter sets (kinds from 101 up).
struct Grafikquellen {
    const projekt::Komponenten& komponenten;
    const projekt::Modelle& modelle;
    const projekt::Bedingungen& bedingungen;
    const stand::Grafikstand& grafik;
    const stand::Editorstand& editor;
};

// Rows of the course table present in both of its arrays.
int TabellenZeilen(const stand::Grafikstand& g);

// Default bounds of every kind of the family of `art` (from 100 up the data-bank family of
// EditStoffIndex, else the reaction family from the course table).
void GrafikDatenBerechnen(const Grafikquellen& q, int art, stand::GrafikBereichSatz& bereiche);

// The three titles of the kind into the diagram record; a kind without titles leaves the y
// caption as it was.
void GrafikTitelBilden(const Grafikquellen& q, int art, stand::DiagrammSatz& diagramm);
// The three steps for g.GrafikArt: default bounds, the kind's bounds and the titles into g's
// records; then the diagram-choice window closed and the diagram window shown (not modal), both
// of the window list given.
void DiagrammVorbereiten(const projekt::Komponenten& komponenten, const projekt::Modelle& modelle,
                         const projekt::Bedingungen& bedingungen, const stand::Editorstand& e, stand::Grafikstand& g,
                         const shell::Fensterliste& fenster);

}  // namespace vestral::diagrams
