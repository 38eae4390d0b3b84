#pragma once

// Point files *.XY (also read as *.LRG): line 1 a comment, then one "x<separator>y" line per
// active point, numbers in the ".0000000E+00" form, lines ending in CR LF, text in Windows-1252.
// Plain C++; the list holds point 1 at index 0.

#include "stand/Grafikstand.hpp"
#include "common/number_text.hpp"
#include "common/atomic_file.hpp"
#include "shell/Declare.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vestral::diagrams {

inline constexpr int kMaxXYPunkte = 32767;  // the 16-bit count XYPunktZahl
inline constexpr float kXYAus = -1.0f;      // aus flag of an inactive point

using XYPunkte = std::vector<stand::PunktSatz>;

struct XYDateiInhalt {
    std::string comment;  // UTF-8
    XYPunkte points;      // all active
};

struct XYLeseErgebnis {
    bool ok = false;
    XYDateiInhalt content;
    std::string error;  // German, names the line ("Zeile 7: ...")
    long line = 0;      // 1-based line of the refusal (0 when none or not line-bound)
    // Lines after the first that joined the comment: the last of them (0 when none) and the
    // notice naming them ("Zeilen 2 bis 3 enthalten keine Zahlen und gehören zum Kommentar ...").
    long commentLines = 0;
    std::string notice;
};

// One field of a point file or of a pasted cell read as one number: blanks and tabs inside it are
// ignored, a comma is a decimal point. The value or why it is none.
enum class XYFeldFehler { keiner, keineZahl, mehrAlsZahl, zweiZahlen, zuGross, zuKlein };
struct XYFeld {
    double wert = 0;
    XYFeldFehler fehler = XYFeldFehler::keiner;
};
XYFeld readXYField(std::string_view field);
// A number typed into a box or a cell of the XY editor: the whole text one number (blanks at the
// ends aside, a decimal comma as a point); keineZahl for an empty text.
XYFeld xyTypedField(std::string_view text);
// The range of the point list, for every way a number enters it (file, paste, box, cell): any
// value a double holds; a number text beyond it, above or below (not 0), is refused.
XYFeld xyValue(const LeadingNumber& n);
// The refusal of a field ("\"10x\" ist keine Zahl"); `field` as written, in UTF-8.
std::string xyFieldFault(const XYFeld& f, std::string_view field);
// The refusal of field `column` of line `line`: "Zeile L, Spalte C: ..." (both from 1).
std::string xyFieldRefusal(long line, int column, const XYFeld& f, std::string_view field);

// Lines of a text ending at CR LF, LF or CR; a line end at the very end opens no further line.
std::vector<std::string_view> splitTextLines(std::string_view text);

// The fields of a line: a blank separator counts in runs and leading blanks open no field; any
// other separator splits at each occurrence. Without a separator the line is one field.
std::vector<std::string_view> splitFields(std::string_view line, std::string_view sep);
// The rule for the lines of a block of numbers, a file's or a pasted text's: every line has the
// columns of the others, so a line with more fields than the fewest among the lines of at least
// `atLeast` fields was split inside a number ("4<tab>.5" among lines of two fields).
std::size_t fewestFields(const std::vector<std::vector<std::string_view>>& rows, std::size_t atLeast);
// The refusal of a line of `fields` fields where the fewest are `fewest` ("3 Felder, andere Zeilen
// der Datei haben 2", `of` naming the block); empty when it has no more.
std::string extraFieldsFault(std::size_t fields, std::size_t fewest, std::string_view sep, std::string_view of);

// Separator of a data line: blank, ",", ";" and tab are searched in this order and the last one
// present wins; empty when none is there.
std::string detectSeparator(std::string_view line);

// Reads the bytes of a point file. Line ends CR LF, LF or CR; blank lines are skipped, blanks and
// tabs at a line's end ignored. Text lines between the comment and the first line that begins
// with a number join the comment (a comment an earlier writer broke at a pasted line break), and
// the notice names them. A line without two numbers, a field that is not one number ("1 2",
// "1.5.2", ".17x"), a value beyond the list's range (xyValue), a line with more
// fields than the file's other lines or with a run of separators ("700,0,225" among lines of two
// fields, "1;2;;") or more than 32,767 points refuse the whole file. Further columns are ignored
// where every line has them.
XYLeseErgebnis readXYText(std::string_view bytes);
// Reads a file; an unreadable file and a file without points are refused with a message.
// A refusal and the notice name the file ("Datei alt.XY, Zeile 3: ...").
XYLeseErgebnis readXYFile(const std::filesystem::path& path);

// The characters of a comment (UTF-8) that a point file, written in Windows-1252, cannot keep,
// each once, in the order they first occur, as a message names them: a visible one as it is with
// its code ("∑ (U+2211)"), one that shows nothing (a control, a line or paragraph separator, a
// blank or mark of no width) by its code alone ("U+2028"); empty when it keeps them all.
std::vector<std::string> xyCommentLosses(std::string_view comment);

// A comment as the one line it is in a file: each line end in it (CR LF, LF or CR) a blank.
std::string xyCommentLine(std::string_view comment);

// File text of a comment (UTF-8, written as one line) and number pairs, each formatted as given.
std::string xyFileText(std::string_view comment, const std::vector<std::pair<double, double>>& pairs,
                       std::string_view separator);
// File text of a point list: active points only.
std::string xyFileText(std::string_view comment, const XYPunkte& points, std::string_view separator);
// Whether the list holds a point a file would keep: one that is not inactive.
bool anyActivePoint(const XYPunkte& points);

// Writes the text of a point list in one step (the old file stays on failure).
FileWriteResult writeXYFile(const std::filesystem::path& path, std::string_view comment,
                            const XYPunkte& points, std::string_view separator);
FileWriteResult writeXYFile(const std::filesystem::path& path, std::string_view comment,
                            const std::vector<std::pair<double, double>>& pairs,
                            std::string_view separator);

// Text of a value as the grid and the clipboard show it: up to seven significant digits,
// exponent form only for very large or small magnitudes, the given decimal sign.
std::string cellText(double value, char decimal = '.');

// ---- Export of a diagram curve -------------------------------------------------------------------

// The points of a curve that exist: pairs whose x or y is not finite (no value) are left out.
std::vector<std::pair<double, double>> curveExportPoints(
    const std::vector<std::pair<double, double>>& curve);
// Clipboard text of a curve: per point x, tab, y and CR LF, each value written with up to seven
// significant digits (cellText) and the given decimal sign.
std::string curveClipboardText(const std::vector<std::pair<double, double>>& points, char decimal);
// File text of a curve: first line "Kurvenpunkte", numbers from the double values.
std::string curveFileText(const std::vector<std::pair<double, double>>& points,
                          std::string_view separator);

}  // namespace vestral::diagrams
