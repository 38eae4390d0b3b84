#pragma once

// Point files *.XY (also read as *.LRG): line 1 a comment, then one "x<separator>y" line per
// active point, numbers in the ".0000000E+00" form, lines ending in CR LF, text in Windows-1252.
// Plain C++; the list holds point 1 at index 0.

#include "stand/Grafikstand.hpp"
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
};

// Lines of a text ending at CR LF, LF or CR; a line end at the very end opens no further line.
std::vector<std::string_view> splitTextLines(std::string_view text);

// Separator of a data line: blank, ",", ";" and tab are searched in this order and the last one
// present wins; empty when none is there.
std::string detectSeparator(std::string_view line);

// Reads the bytes of a point file. Line ends CR LF, LF or CR; blank lines are skipped; a line
// without two numbers, a field holding more than one number ("1 2", "1.5.2", ".17x"), a value
// beyond single precision or more than 32,767 points refuse the whole file.
XYLeseErgebnis readXYText(std::string_view bytes);
// Reads a file; an unreadable file and a file without points are refused with a message.
XYLeseErgebnis readXYFile(const std::filesystem::path& path);

// File text of a comment (UTF-8) and number pairs, each formatted as given.
std::string xyFileText(std::string_view comment, const std::vector<std::pair<double, double>>& pairs,
                       std::string_view separator);
// File text of a point list: active points only, numbers from their single-precision values.
std::string xyFileText(std::string_view comment, const XYPunkte& points, std::string_view separator);

// Writes the text of a point list in one step (the old file stays on failure).
FileWriteResult writeXYFile(const std::filesystem::path& path, std::string_view comment,
                            const XYPunkte& points, std::string_view separator);
FileWriteResult writeXYFile(const std::filesystem::path& path, std::string_view comment,
                            const std::vector<std::pair<double, double>>& pairs,
                            std::string_view separator);

// Text of a single-precision value as the grid and the clipboard show it: up to seven significant
// digits, exponent form only for very large or small magnitudes, the given decimal sign.
std::string cellText(float value, char decimal = '.');

// ---- Export of a diagram curve -------------------------------------------------------------------

// The points of a curve that exist: pairs whose x or y is not finite (holes) are left out.
std::vector<std::pair<double, double>> curveExportPoints(
    const std::vector<std::pair<double, double>>& curve);
// Clipboard text of a curve: per point x, tab, y and CR LF, each value taken to single precision
// and written with up to seven significant digits and the given decimal sign.
std::string curveClipboardText(const std::vector<std::pair<double, double>>& points, char decimal);
// File text of a curve: first line "Kurvenpunkte", numbers from the double values.
std::string curveFileText(const std::vector<std::pair<double, double>>& points,
                          std::string_view separator);

}  // namespace vestral::diagrams
