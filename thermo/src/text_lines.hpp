#pragma once

// Line reading of the text data files.

#include <istream>
#include <string>

namespace thermo {

// Next line of in without its line end (LF or CR LF); false at the end of the file.
inline bool nextLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

} // namespace thermo
