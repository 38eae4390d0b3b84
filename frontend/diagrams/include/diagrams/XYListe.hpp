#pragma once

// Operations on the XY editor's point list (plain C++): sorting, swapping x and y, deleting
// rows, cells to 0, the active switch, the number manipulations, paste and copy of grid text and
// the lines of the printed list. Points are counted from 1 in the texts, from 0 in the vector;
// grid row r shows point r + 1, grid column 0 the number, 1 the "aus" box, 2 x and 3 y.

#include "diagrams/XYPunktdatei.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vestral::diagrams {

inline constexpr int kSpalteNummer = 0;
inline constexpr int kSpalteAus = 1;
inline constexpr int kSpalteX = 2;
inline constexpr int kSpalteY = 3;

// Stable sorts by x or by y (whole records move).
void sortByX(XYPunkte& points);
void sortByY(XYPunkte& points);
// Swaps x and y of every point, active or not.
void swapXY(XYPunkte& points);

// Question before deleting points first..last (1-based).
std::string deleteQuestion(int first, int last);
// Deletes points first..last (1-based, held to the list); false when nothing was deleted.
bool deletePoints(XYPunkte& points, int first, int last);

// Marked grid range, rows from 0, columns 0..3.
struct Zellbereich {
    int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;
};
// Sets the x and y cells of the range to 0; false when no point changed hands (empty list).
bool cellsToZero(XYPunkte& points, const Zellbereich& range);
// Switches point `point` (1-based) between active and inactive; false when there is none.
bool toggleActive(XYPunkte& points, int point);

// ---- Number manipulations ----------------------------------------------------------------------

enum class Manipulation { expY = 0, lnY = 1, yMalW = 2, yPlusW = 3, einsDurchY = 4, einsMinusX = 5 };
bool usesW(Manipulation art);
struct ManipErgebnis {
    bool ok = false;
    std::string message;  // the refusal text shown under "Ausführung nicht möglich"
};
// W from the text of its box: its whole text one number (comma as decimal point); nullopt for
// any other text, an empty one included.
std::optional<double> readW(std::string_view text);
// Runs the manipulation on every active point, or refuses it and changes nothing when W is
// missing (for the two kinds that use it) or any result is no number or beyond the range of a
// double (above, or a result other than 0 below it).
ManipErgebnis manipulate(XYPunkte& points, Manipulation art, std::optional<double> w);

// ---- Clipboard -----------------------------------------------------------------------------

struct EinfuegeErgebnis {
    bool ok = false;
    std::string error;  // "Zeile L, Spalte C: \"10x\" ist keine Zahl" (line and column of the pasted text)
};
// Pastes tab-separated text at grid cell (row, col): lines end at CR LF, LF or CR and only a
// blank last line is dropped; cells beyond column 3 are dropped; the list grows to row + lines.
// A line with more cells than the others (a tab inside a number) refuses the paste, by the rule
// of the file reader (extraFieldsFault).
// A cell landing in x or y that is not one number in the list's range (readXYField) refuses the paste
// and leaves the list unchanged.
EinfuegeErgebnis pasteText(XYPunkte& points, std::string_view text, int row, int col);
// Text of a grid range as the grid holds it: cells by tab, rows by CR LF; the number column
// gives the point number, the "aus" column an empty cell (its box carries no text).
std::string copyText(const XYPunkte& points, const Zellbereich& range, char decimal = '.');

// ---- Printed list ------------------------------------------------------------------------------

// The printed lines: header with file path (capitals) or "Liste XY-Daten vom", time stamp
// ("dd.mm.yyyy, hh:mm Uhr" as given), rules of 35 "-" from column 12, "X" at 21, "Y" at 34, then
// per active point its number at column 12, x at 20 and y at 33 in the print form.
std::vector<std::string> printLines(const XYPunkte& points, std::string_view filePath,
                                    std::string_view timeStamp, char decimal = '.');

}  // namespace vestral::diagrams
