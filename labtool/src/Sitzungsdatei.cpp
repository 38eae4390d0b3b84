#include "labtool/Sitzungsdatei.hpp"

#include "labtool/Einheiten.hpp"

#include "common/cp1252.hpp"
#include "common/file_lookup.hpp"
#include "common/number_text.hpp"
#include "common/text_lines.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace vestral::labtool {

namespace {

constexpr const char* zeilenende = "\r\n";
constexpr int reserviertZeilen = 4;

bool istFensterCode(long long c) {
    for (int k : {0, 1, 3, 21, 22, 23, 25, 26}) {
        if (c == k) return true;
    }
    return false;
}

// A text that would not read back as it is goes in double quotes, inner quotes doubled.
std::string textFeld(const std::string& utf8) {
    const std::string s = utf8ToCp1252(utf8);
    if (s.find_first_of(",\"") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        out.push_back(c);
        if (c == '"') out.push_back('"');
    }
    return out + "\"";
}

// ---- Writing ----------------------------------------------------------------------------------

struct Schreiber {
    std::string text;
    void zeile(const std::string& s) { text += s + zeilenende; }
};

void komponenteSchreiben(Schreiber& w, const DexilZustand& z, int i) {
    w.zeile(textFeld(z.GemischFormel[i]));
    w.zeile(writeSingle(z.GemischMolmasse[i]));
    w.zeile(writeSingle(z.GemischDichte[i]));
    for (int k = 0; k < reserviertZeilen; ++k) w.zeile("0");
}

// ---- Reading ----------------------------------------------------------------------------------

bool istLeer(char c) { return c == ' ' || c == '\t'; }

// The field of a line: from the first character that is no blank to a comma or the line end,
// blanks around it dropped; a quoted field loses its quotes, a doubled quote inside is one quote.
std::string feld(std::string_view zeile) {
    std::size_t p = 0;
    while (p < zeile.size() && istLeer(zeile[p])) ++p;
    std::string out;
    if (p < zeile.size() && zeile[p] == '"') {
        for (++p; p < zeile.size(); ++p) {
            if (zeile[p] != '"') {
                out.push_back(zeile[p]);
            } else if (p + 1 < zeile.size() && zeile[p + 1] == '"') {
                out.push_back('"');
                ++p;
            } else {
                break;
            }
        }
        return out;
    }
    const auto ende = std::min(zeile.find(',', p), zeile.size());
    out = std::string(zeile.substr(p, ende - p));
    while (!out.empty() && istLeer(out.back())) out.pop_back();
    return out;
}

class Leser {
public:
    explicit Leser(std::string_view text) : zeilen_(text) {}
    // The field of the next line; nothing at the end of the text.
    std::optional<std::string> text() {
        std::string_view z;
        if (!zeilen_.next(z)) return std::nullopt;
        return cp1252ToUtf8(feld(z));
    }
    std::optional<long long> ganzzahl() {
        auto t = text();
        return t ? parseIntegerText(*t) : std::nullopt;
    }
    std::optional<double> zahl() {
        auto t = text();
        return t ? parseNumberText(*t) : std::nullopt;
    }
    std::optional<float> einfach() {
        auto v = zahl();
        if (!v || !std::isfinite(static_cast<float>(*v))) return std::nullopt;
        return static_cast<float>(*v);
    }
    bool ueberspringen() {
        std::string_view z;
        return zeilen_.next(z);
    }

private:
    TextLines zeilen_;
};

template <class T, class W>
void setzen(T& ziel, const std::optional<W>& wert) {
    if (wert) ziel = static_cast<T>(*wert);
}

template <class W, class Pruefung>
void setzenWenn(int& ziel, const std::optional<W>& wert, Pruefung gueltig) {
    if (wert && gueltig(*wert)) ziel = static_cast<int>(*wert);
}

void kopfLesen(DexilZustand& z, Leser& r) {
    setzenWenn(z.AktivesFenster, r.ganzzahl(), istFensterCode);
    if (auto n = r.ganzzahl()) z.AnzahlKomponenten = static_cast<int>(std::clamp<long long>(*n, 2, 6));
    if (auto v = r.zahl(); v && std::isfinite(*v)) z.ProbeVolumen = *v;
    if (auto b = r.ganzzahl()) z.ProzentModus = *b == -1;
    setzenWenn(z.GemischModus, r.ganzzahl(), [](long long m) { return m >= 0 && m <= 5; });
}

void komponenteLesen(DexilZustand& z, Leser& r, int i) {
    setzen(z.GemischFormel[i], r.text());
    setzen(z.GemischMolmasse[i], r.einfach());
    setzen(z.GemischDichte[i], r.einfach());
    for (int k = 0; k < reserviertZeilen; ++k) r.ueberspringen();
}

void einheitenLesen(DexilZustand& z, Leser& r) {
    setzenWenn(z.GroesseAktuell, r.ganzzahl(), [](long long q) { return q >= 1 && q <= GroessenAnzahl; });
    for (int q = 1; q <= GroessenAnzahl; ++q) {
        setzenWenn(z.EinheitWahl[q], r.ganzzahl(),
                   [q](long long u) { return u >= 0 && u <= EinheitenAnzahl(q); });
    }
}

}  // namespace

std::string SitzungsText(const DexilZustand& z, const Tagesdatum& heute) {
    Schreiber w;
    w.zeile(writeInteger(z.StartModus));
    char datum[16];
    std::snprintf(datum, sizeof datum, "%02d.%02d.%02d", heute.tag % 100, heute.monat % 100, heute.jahr % 100);
    w.zeile(datum);
    const int n = std::clamp(z.AnzahlKomponenten, 2, 6);
    w.zeile(writeInteger(z.AktivesFenster));
    w.zeile(writeInteger(n));
    w.zeile(writeDouble(z.ProbeVolumen));
    w.zeile(writeBoolean(z.ProzentModus));
    w.zeile(writeInteger(z.GemischModus));
    for (int i = 1; i <= n; ++i) komponenteSchreiben(w, z, i);
    w.zeile(writeInteger(z.GroesseAktuell));
    for (int q = 1; q <= GroessenAnzahl; ++q) w.zeile(writeInteger(z.EinheitWahl[q]));
    w.zeile(z.MolmassenFormel.empty() ? std::string(" ") : textFeld(z.MolmassenFormel));
    return w.text;
}

void SitzungsTextLesen(DexilZustand& z, std::string_view text, bool nurOptionen) {
    Leser r(text);
    if (auto s = r.ganzzahl()) z.StartModus = *s == 1 ? 1 : 0;
    if (nurOptionen || !r.ueberspringen()) return;
    kopfLesen(z, r);
    for (int i = 1; i <= z.AnzahlKomponenten; ++i) komponenteLesen(z, r, i);
    einheitenLesen(z, r);
    setzen(z.MolmassenFormel, r.text());
}

std::filesystem::path SitzungsPfad(const std::filesystem::path& datei) {
    const auto ordner = datei.has_parent_path() ? datei.parent_path() : std::filesystem::path(".");
    return resolveFileNoCase(ordner, datei.filename().string());
}

FileWriteResult SitzungSpeichern(const DexilZustand& z, const std::filesystem::path& datei,
                                 const Tagesdatum& heute) {
    return writeFileAtomic(SitzungsPfad(datei), SitzungsText(z, heute));
}

bool SitzungLaden(DexilZustand& z, const std::filesystem::path& datei, bool nurOptionen) {
    const auto text = readFileBytes(SitzungsPfad(datei));
    if (!text) return false;
    SitzungsTextLesen(z, *text, nurOptionen);
    return true;
}

}  // namespace vestral::labtool
