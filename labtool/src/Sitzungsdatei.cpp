#include "labtool/Sitzungsdatei.hpp"

#include "labtool/Einheiten.hpp"

#include "common/cp1252.hpp"
#include "common/file_lookup.hpp"
#include "common/number_text.hpp"
#include "common/text_lines.hpp"
#include "common/value_limits.hpp"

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

// A text that would not read back as it is goes in double quotes, inner quotes doubled; a line
// break inside it becomes a blank, since each item has one line.
std::string textFeld(const std::string& utf8) {
    std::string s = utf8ToCp1252(utf8);
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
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
// `weiter` tells whether a comma follows the field, that is whether the line holds another one.
struct Feld {
    std::string inhalt;
    bool weiter = false;
};

Feld feld(std::string_view zeile) {
    std::size_t p = 0;
    while (p < zeile.size() && istLeer(zeile[p])) ++p;
    Feld out;
    if (p < zeile.size() && zeile[p] == '"') {
        for (++p; p < zeile.size(); ++p) {
            if (zeile[p] != '"') {
                out.inhalt.push_back(zeile[p]);
            } else if (p + 1 < zeile.size() && zeile[p + 1] == '"') {
                out.inhalt.push_back('"');
                ++p;
            } else {
                break;
            }
        }
        out.weiter = p < zeile.size() && zeile.find(',', p) != std::string_view::npos;
        return out;
    }
    const auto ende = std::min(zeile.find(',', p), zeile.size());
    out.inhalt = std::string(zeile.substr(p, ende - p));
    out.weiter = ende < zeile.size();
    while (!out.inhalt.empty() && istLeer(out.inhalt.back())) out.inhalt.pop_back();
    return out;
}

// The line without the blanks around it, as a refusal names it.
std::string ohneRand(std::string_view zeile) {
    std::size_t a = 0, e = zeile.size();
    while (a < e && istLeer(zeile[a])) ++a;
    while (e > a && istLeer(zeile[e - 1])) --e;
    return std::string(zeile.substr(a, e - a));
}

bool moeglich(double v) { return v >= 0.0 && meaningful(v); }

// The range of a quantity in its shown unit.
std::string grenze(double gespeichert, double faktor) { return plainNumberText(gespeichert / faktor, 7); }

// Why a value is not possible: the range of the quantity.
std::string unmoeglich(const Sitzungsgroesse& g, const std::string& name, const std::string& text) {
    return name + " " + text + " ist nicht möglich (0 für keine Angabe, sonst über 0 und unter " +
           grenze(kLargestMeaningful, g.faktor) + " " + g.einheit + ")";
}
// A value other than 0 too small to be kept: below any double, or below the single range.
std::string zuKlein(const Sitzungsgroesse& g, const std::string& name, const std::string& text) {
    return name + " " + text + " ist nicht möglich (0 für keine Angabe, von 0 verschieden erst ab " +
           (g.einfach ? grenze(kSmallestSingle, g.faktor) : std::string("4.9E-324")) + " " + g.einheit + ")";
}

}  // namespace

std::string SitzungsgroesseAbgelehnt(const Sitzungsgroesse& g, const GelesenerWert& w, const std::string& text,
                                     const std::string& name) {
    const std::string wer = name.empty() ? std::string(g.name) : name;
    if (w.zuKlein) return zuKlein(g, wer, text);  // below any double: not 0, no entry
    const double s = w.wert * g.faktor;
    if (w.zuGross || !moeglich(s)) return unmoeglich(g, wer, text);
    if (g.einfach && !fitsSingle(s)) return zuKlein(g, wer, text);
    // the text the writer gives it reads back within the range too
    const auto zurueck = parseNumberText(g.einfach ? writeSingle(static_cast<float>(s)) : writeDouble(s));
    if (!zurueck || !moeglich(*zurueck)) return unmoeglich(g, wer, text);
    return {};
}

namespace {

class Leser {
public:
    explicit Leser(std::string_view text) : zeilen_(text) {}
    // The field of the next line; nothing at the end of the text. A text keeps what stands before
    // a comma, as the format reads it.
    std::optional<std::string> text(const std::string& name) {
        std::string_view z;
        if (!naechste(z, name)) return std::nullopt;
        return cp1252ToUtf8(feld(z).inhalt);
    }
    // The integer of the next line, or nothing: at the end of the text, and for a line that holds
    // no integer or more than one field ("1,5"), which is listed.
    std::optional<long long> ganzzahl(const std::string& name) {
        const auto t = zahlText(name, "ist keine ganze Zahl");
        if (!t) return std::nullopt;
        const auto v = parseIntegerText(*t);
        if (!v) fehler_.push_back({zeilen_.number(), name + " \"" + *t + "\" ist keine ganze Zahl"});
        return v;
    }
    // The integer of the next line within min..max, or nothing; a value outside is listed.
    std::optional<long long> ganzzahl(const std::string& name, long long min, long long max) {
        const auto v = ganzzahl(name);
        if (!v || (*v >= min && *v <= max)) return v;
        fehler_.push_back({zeilen_.number(), name + " " + std::to_string(*v) + " liegt außerhalb von " +
                                                 std::to_string(min) + " bis " + std::to_string(max)});
        return std::nullopt;
    }
    // The value of a quantity line, or nothing: at the end of the text, and for a value no such
    // quantity can have, which is listed.
    std::optional<double> groesse(const Sitzungsgroesse& g) {
        const auto t = zahlText(g.name, "ist keine Zahl");
        if (!t) return std::nullopt;
        const auto v = parseNumberText(*t);
        const bool unterlauf = !v && scanLeadingNumber(*t).underflow;
        if (!v && !unterlauf) {
            fehler_.push_back({zeilen_.number(), std::string(g.name) + " \"" + *t + "\" ist keine Zahl"});
            return std::nullopt;
        }
        std::string grund = SitzungsgroesseAbgelehnt(g, {v.value_or(0), false, unterlauf}, *t);
        if (grund.empty()) return v;
        fehler_.push_back({zeilen_.number(), std::move(grund)});
        return std::nullopt;
    }
    void ueberspringen(const std::string& name) {
        std::string_view z;
        naechste(z, name);
    }
    // Lists the line read last as not taken.
    void melden(std::string grund) { fehler_.push_back({zeilen_.number(), std::move(grund)}); }
    // The line read last was listed, and the lines after it cannot be placed: they are not read.
    void restAuslassen() {
        if (aus_) return;
        if (!fehler_.empty()) fehler_.back().grund += "; die Zeilen danach wurden nicht gelesen";
        aus_ = true;
    }
    std::vector<Ladefehler> fehler() && { return std::move(fehler_); }

private:
    // The next line. The end of the text before the last item, and a line ended by CR alone (the
    // lines after it would be read as one), are listed once; nothing is read after them.
    bool naechste(std::string_view& z, const std::string& name) {
        if (aus_) return false;
        if (!zeilen_.next(z)) {
            const long n = zeilen_.number();
            fehler_.push_back({n + 1, (n == 0 ? std::string("die Datei ist leer")
                                              : "Dateiende nach Zeile " + std::to_string(n) + " erreicht") +
                                          ": " + name + " und die Angaben danach fehlen"});
            aus_ = true;
            return false;
        }
        if (z.find('\r') == std::string_view::npos) return true;
        melden("Zeilenende CR ohne LF: " + name + " und die Angaben danach wurden nicht gelesen");
        aus_ = true;
        return false;
    }
    // The field of a number line. A line of more than one field is listed with the whole line
    // (a decimal comma, "18,01528", would otherwise be read as its leading digits).
    std::optional<std::string> zahlText(const std::string& name, const char* keine) {
        std::string_view z;
        if (!naechste(z, name)) return std::nullopt;
        const Feld f = feld(z);
        if (!f.weiter) return cp1252ToUtf8(f.inhalt);
        fehler_.push_back({zeilen_.number(), name + " \"" + cp1252ToUtf8(ohneRand(z)) + "\" " + keine});
        return std::nullopt;
    }

    TextLines zeilen_;
    std::vector<Ladefehler> fehler_;
    bool aus_ = false;
};

template <class T, class W>
void setzen(T& ziel, const std::optional<W>& wert) {
    if (wert) ziel = static_cast<T>(*wert);
}

// The header items; false when the component count cannot be taken, so that the lines after it
// cannot be placed.
bool kopfLesen(DexilZustand& z, Leser& r) {
    if (const auto f = r.ganzzahl("Fenster")) {
        if (istFensterCode(*f)) z.AktivesFenster = static_cast<int>(*f);
        else r.melden("Fenster " + std::to_string(*f) + " ist keiner der Werte 0, 1, 3, 21, 22, 23, 25, 26");
    }
    const auto n = r.ganzzahl("Zahl der Komponenten", 2, 6);
    if (!n) {
        r.restAuslassen();
        return false;
    }
    z.AnzahlKomponenten = static_cast<int>(*n);
    setzen(z.ProbeVolumen, r.groesse(kProbeVolumen));
    if (auto b = r.ganzzahl("Prozentangabe")) z.ProzentModus = *b == -1;
    setzen(z.GemischModus, r.ganzzahl("Aufgabe", 0, 5));
    return true;
}

void komponenteLesen(DexilZustand& z, Leser& r, int i) {
    setzen(z.GemischFormel[i], r.text("Formel von Komponente " + std::to_string(i)));
    setzen(z.GemischMolmasse[i], r.groesse(kMolmasse));
    setzen(z.GemischDichte[i], r.groesse(kDichte));
    for (int k = 0; k < reserviertZeilen; ++k) r.ueberspringen("Reserve");
}

void einheitenLesen(DexilZustand& z, Leser& r) {
    setzen(z.GroesseAktuell, r.ganzzahl("Größe", 1, GroessenAnzahl));
    for (int q = 1; q <= GroessenAnzahl; ++q) setzen(z.EinheitWahl[q], r.ganzzahl("Einheit", 0, EinheitenAnzahl(q)));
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

std::vector<Ladefehler> SitzungsTextLesen(DexilZustand& z, std::string_view text, bool nurOptionen) {
    // A file saved in UTF-8 by an editor: its mark is no part of line 1, its text is taken as UTF-8.
    std::string ausUtf8;
    if (opensWithUtf8Mark(text)) {
        ausUtf8 = utf8ToCp1252(text.substr(3));
        text = ausUtf8;
    }
    Leser r(text);
    setzen(z.StartModus, r.ganzzahl("Startoption", 0, 1));
    if (nurOptionen) return {};
    r.ueberspringen("Datum");
    if (kopfLesen(z, r)) {
        for (int i = 1; i <= z.AnzahlKomponenten; ++i) komponenteLesen(z, r, i);
        einheitenLesen(z, r);
        setzen(z.MolmassenFormel, r.text("Molmassenformel"));
    }
    return std::move(r).fehler();
}

std::string LadefehlerText(const std::filesystem::path& datei, const std::vector<Ladefehler>& fehler) {
    std::string t = "Die Datei " + datei.string() + " enthält Werte, die nicht übernommen wurden:" + zeilenende;
    for (const Ladefehler& f : fehler) t += std::string(zeilenende) + "Zeile " + std::to_string(f.zeile) + ": " + f.grund;
    return t + zeilenende + zeilenende + "Es gelten dafür die bisherigen Werte.";
}

std::filesystem::path SitzungsPfad(const std::filesystem::path& datei) {
    const auto ordner = datei.has_parent_path() ? datei.parent_path() : std::filesystem::path(".");
    return resolveFileNoCase(ordner, datei.filename().string());
}

FileWriteResult SitzungSpeichern(const DexilZustand& z, const std::filesystem::path& datei,
                                 const Tagesdatum& heute) {
    return writeFileAtomic(SitzungsPfad(datei), SitzungsText(z, heute));
}

SitzungsLadung SitzungLaden(DexilZustand& z, const std::filesystem::path& datei, bool nurOptionen) {
    const auto text = readFileBytes(SitzungsPfad(datei));
    if (!text) return {};
    return {true, SitzungsTextLesen(z, *text, nurOptionen)};
}

}  // namespace vestral::labtool
