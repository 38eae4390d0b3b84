#pragma once

// What the diagram and XY-editor windows keep and hand to each other while the program runs;
// not part of the project file.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vestral::stand {

// One point of a point list; in hand-over lists element 0 holds the count in x. Coordinates in
// double precision, as the curves of the diagram hold them, so that an exported curve reads back
// whole (trace amounts far below the range of a single included); aus is -1 for inactive.
struct PunktSatz {
    double x = 0, y = 0;
    float aus = 0;
    bool operator==(const PunktSatz&) const = default;
};

// Default bounds per graph kind: Paar[1..27], each {first, second}; doubles as the bounds.
struct GrafikBereichSatz {
    std::array<std::array<double, 2>, 28> Paar{};
    bool operator==(const GrafikBereichSatz&) const = default;
};

// The diagram's bounds in double precision, as its curves hold their points: a trace curve on a
// log axis is shown down to where it lies.
struct DiagrammSatz {
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    std::string TitelX, TitelY, Titel;
    bool operator==(const DiagrammSatz&) const = default;
};

struct Grafikstand {
    std::vector<double> GrafikXi;                        // extent column of the function table
    std::vector<std::array<double, 27>> GrafikFunktion;  // values per point and graph kind
    std::array<double, 4> GrafikMarkeX{};                // pure-substance start and end marks
    std::array<std::array<double, 12>, 4> GrafikMarkeWert{};
    std::vector<PunktSatz> ManuPunkte;  // points from the XY editor; element 0 holds the count
    GrafikBereichSatz GrafikBereiche;
    DiagrammSatz Diagramm;
    std::int16_t GrafikArt = 1;            // kind of the next curve
    std::uint8_t GrafikFunktionsart = 0;   // function list shown last in the diagram choice
    bool GrafikDateiGelesen = false;       // function table read since the last run
    bool GrafikAusEditor = false;          // next diagram is a property curve of the data editor
    std::int16_t XYPunktZahl = 0;          // rows of the XY editor
    std::string XYDatei;
    std::array<int, 2> BildFormatWahl{-1, -1};  // picture format chosen last: clipboard, file (-1 none)

    // A new or reset project: the next curve is of kind 1 from the reaction functions.
    void Zuruecksetzen() {
        GrafikAusEditor = false;
        GrafikFunktionsart = 0;
        GrafikArt = 1;
    }

    bool operator==(const Grafikstand&) const = default;
};

}  // namespace vestral::stand
