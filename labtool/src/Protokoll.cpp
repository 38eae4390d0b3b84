#include "labtool/Protokoll.hpp"

#include "common/cp1252.hpp"

#include <algorithm>

namespace vestral::labtool {

namespace {

bool istTrennzeile(std::string_view zeile) {
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    const bool nurTrenner = std::all_of(zeile.begin(), zeile.end(), [](char c) {
        return c == '-' || c == ' ' || c == '|' || c == '\t';
    });
    return nurTrenner && zeile.find('-') != std::string_view::npos;
}

}  // namespace

std::string TabellenKopie(std::string_view text, bool dezimalKomma) {
    std::string out;
    out.reserve(text.size());
    std::size_t p = 0;
    while (p < text.size()) {
        const auto ende = std::min(text.find('\n', p), text.size());
        const std::string_view zeile = text.substr(p, ende - p);
        const bool trenner = istTrennzeile(zeile);
        for (char c : zeile) {
            if (dezimalKomma && c == '.') c = ',';
            if (c == '|' || c == ';') c = '\t';
            if (trenner && c == '-') c = ' ';
            out.push_back(c);
        }
        if (ende < text.size()) out.push_back('\n');
        p = ende + 1;
    }
    return out;
}

FileWriteResult ProtokollSpeichern(const std::filesystem::path& datei, std::string_view protokoll) {
    return writeFileAtomic(datei, utf8ToCp1252(protokoll) + "\r\n");
}

}  // namespace vestral::labtool
