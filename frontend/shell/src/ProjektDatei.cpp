#include "shell/ProjektDatei.hpp"

#include "common/atomic_file.hpp"
#include "common/cp1252.hpp"
#include "common/file_lookup.hpp"
#include "common/number_text.hpp"
#include "common/text_lines.hpp"
#include "platform/UiServices.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"
#include "platform/QText.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace vestral::shell {

using platform::Symbol;
using platform::ui;

namespace {

using vestral::platform::q;

const char* const kCrLf = "\r\n";

// ---- writing -------------------------------------------------------------------------------

class Schreiber {
public:
    void zeile(const std::string& s) { text_ += s + kCrLf; }
    std::string text() && { return std::move(text_); }

private:
    std::string text_;
};

// A text takes exactly one line of the file: line breaks (a pasted comment) become blanks.
std::string einzeilig(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

// Whether the file holds the binary interaction parameters: only for the models that use them.
bool wwParameterGespeichert(int geModell, int dampfModell) {
    return (geModell > 0 && geModell != 5 && geModell != 6) || dampfModell > 2;
}

template <class V>
auto bei(const V& v, int i) -> decltype(v[0]) {
    return v.at(static_cast<std::size_t>(i));
}

// ---- reading -------------------------------------------------------------------------------

struct LeseFehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Leser {
public:
    explicit Leser(const std::string& inhalt) {
        TextLines zeilen(inhalt);
        std::string_view z;
        while (zeilen.next(z)) zeilen_.push_back(cp1252ToUtf8(z));
    }

    std::string zeile() {
        if (naechste_ >= zeilen_.size())
            throw LeseFehler("Dateiende nach Zeile " + std::to_string(naechste_) + " erreicht");
        return zeilen_[naechste_++];
    }

    long long ganzzahl(const char* was) { return ganzzahlAus(zeile(), was); }
    long long ganzzahl(const char* was, long long min, long long max) {
        const long long v = ganzzahl(was);
        if (v < min || v > max) bereich(was, v);
        return v;
    }
    double zahl(const char* was) { return zahlAus(zeile(), was); }
    // Write-form line of several values.
    std::vector<std::string> werte(std::size_t anzahl, const char* was) {
        const std::string z = zeile();
        WriteFormReader r(z);
        std::vector<std::string> w;
        for (std::size_t k = 0; k < anzahl; ++k) {
            auto t = r.nextText();
            if (!t) fehler(was, z);
            w.push_back(*t);
        }
        return w;
    }
    std::string text(const char* was) { return werte(1, was).front(); }
    long long ganzzahlAus(const std::string& t, const char* was) {
        const auto v = parseIntegerText(t);
        if (!v) fehler(was, t);
        return *v;
    }
    double zahlAus(const std::string& t, const char* was) {
        const auto v = parseNumberText(t);
        if (!v || !std::isfinite(*v)) fehler(was, t);
        return *v;
    }
    float singleAus(const std::string& t, const char* was) {
        const double d = zahlAus(t, was);
        if (std::fabs(d) > 3.4028234663852886e38) fehler(was, t);
        return static_cast<float>(d);
    }
    // One write-form value on a line of its own.
    long long textGanzzahl(const char* was) { return ganzzahlAus(text(was), was); }
    double textZahl(const char* was) { return zahlAus(text(was), was); }
    float textSingle(const char* was) { return singleAus(text(was), was); }
    bool flag(const char* was) { return textGanzzahl(was) == -1; }

    [[noreturn]] void fehler(const char* was, const std::string& z) const {
        throw LeseFehler(std::string("Zeile ") + std::to_string(naechste_) + " (" + was +
                         "): \"" + z + "\" ist kein gültiger Wert");
    }
    [[noreturn]] void bereich(const char* was, long long v) const {
        throw LeseFehler(std::string("Zeile ") + std::to_string(naechste_) + " (" + was +
                         "): der Wert " + std::to_string(v) + " liegt außerhalb des zulässigen Bereichs");
    }

private:
    std::vector<std::string> zeilen_;
    std::size_t naechste_ = 0;
};

bool dateiLesen(const std::string& pfad, std::string& inhalt) {
    auto text = readFileBytes(fs::path(pfad));
    if (!text) return false;
    inhalt = std::move(*text);
    return true;
}

bool gueltigerGEModell(long long v) { return v == 0 || v == 1 || v == 2 || v == 5 || v == 6; }
bool gueltigerDampfModell(long long v) { return v == -1 || v == 0 || v == 1 || v == 4 || v == 5; }

// Bank of the given path through the bank module; without it only the existence is known.
BankLesen bankLesen(Projekt& p, const std::string& pfad, int typ) {
    if (dienste().bank) return dienste().bank->DatenbankLesen(p, pfad, typ);
    BankLesen r;
    std::error_code ec;
    if (!fs::is_regular_file(pfad, ec) || fs::file_size(pfad, ec) == 0)
        r.Fehlt = true;
    else
        r.Fehler = true;
    return r;
}

// File of the bank the project works with.
const std::string& aktiveBankDatei(const Projekt& p) { return p.BankTyp == 7 ? p.BankDateiZ07 : p.BankDateiZ06; }

// The bank module keeps the bank read last open; after reading another bank for a preview or a
// refused file, the project's active bank is read again so both agree.
void aktiveBankWiederherstellen(const Projekt& aktiv) {
    if (!dienste().bank || !aktiv.BankGeladen) return;
    const std::string& pfad = aktiveBankDatei(aktiv);
    if (pfad.empty()) return;
    Projekt kopie = aktiv;
    dienste().bank->DatenbankLesen(kopie, pfad, aktiv.BankTyp);
}

// Windows separators of a stored path as forward slashes.
std::string mitSchraegstrichen(std::string pfad) {
    for (char& c : pfad)
        if (c == '\\') c = '/';
    return pfad;
}

int bankTypAusName(const std::string& name) {
    if (name.empty()) return 0;
    const char c = name.back();
    return c == '6' ? 6 : c == '7' ? 7 : 0;
}

}  // namespace

bool IstSitzungsDatei(const std::string& pfad) {
    const std::string_view name(kSitzungsDateiName);
    if (pfad.size() < name.size()) return false;
    return equalsNoCase(std::string_view(pfad).substr(pfad.size() - name.size()), name);
}

std::string ProjektBankEintrag(const Projekt& p) {
    std::string bank = aktiveBankDatei(p);
    if (bank.empty()) bank = p.BankTyp == 7 ? p.BankDateiZ06 : p.BankDateiZ07;
    bank = mitSchraegstrichen(std::move(bank));
    const fs::path pfad(bank);
    if (!pfad.has_parent_path()) return bank;
    std::error_code ec;
    const fs::path ordner = fs::weakly_canonical(pfad.parent_path(), ec);
    const fs::path programm = fs::weakly_canonical(fs::path(ProgrammVerzeichnis()), ec);
    if (!ProgrammVerzeichnis().empty() && ordner == programm) return pfad.filename().string();
    return pfad.generic_string();
}

std::string ProjektBankPfad(const std::string& eintrag) {
    const std::string s = mitSchraegstrichen(eintrag);
    if (s.find('/') == std::string::npos)
        return resolveFileNoCase(fs::path(ProgrammVerzeichnis()), s).generic_string();
    return s;
}

std::string ProjektDateiText(const Projekt& p, const std::string& datum) {
    Schreiber w;
    const int n = p.AnzahlStoffe;
    const int m = p.AnzahlReaktionen;
    const int r = p.AnzahlReaktionenAktiv;

    w.zeile(datum);
    w.zeile(einzeilig(p.ProjektKommentar));
    w.zeile(printInteger(p.OhneDatenbank ? -1 : 0));
    w.zeile(printInteger(n));
    w.zeile(printInteger(m));
    w.zeile(printInteger(r));

    if (!p.OhneDatenbank) {
        for (int i = 1; i <= n; ++i)
            w.zeile(einzeilig(FesterText(bei(p.Komponente, i).Formel, kFormelLaenge) +
                              FesterText(bei(p.Komponente, i).Name, kNameLaenge)));
        w.zeile(ProjektBankEintrag(p));
        for (int i = 1; i <= n; ++i) w.zeile(einzeilig(FesterText(bei(p.Komponente, i).CAS, kCasLaenge)));
    } else {
        for (int i = 1; i <= n; ++i) {
            const auto& k = bei(p.Komponente, i);
            w.zeile(writeText(einzeilig(FesterText(k.Name, kNameLaenge))));
            w.zeile(writeSingle(k.Molmasse));
            w.zeile(writeText(einzeilig(FesterText(k.Formel, kFormelLaenge))));
        }
        for (int j = 1; j <= r; ++j) w.zeile(writeDouble(bei(p.DeltaRG0, j)));
    }
    for (int i = 1; i <= n; ++i) w.zeile(writeBoolean(bei(p.ReinphaseS, i)));
    for (int i = 1; i <= n; ++i) w.zeile(writeBoolean(bei(p.ReinphaseL, i)));

    w.zeile(printInteger(-1));
    w.zeile(printInteger(p.RangTest));
    w.zeile(printInteger(p.CpWarnungAus ? -1 : 0));
    w.zeile(printInteger(0));
    w.zeile(printNumber(p.TSystem));
    w.zeile(printNumber(p.pSystem));
    w.zeile(printInteger(p.EingabeEinheit));
    for (int i = 1; i <= n; ++i) w.zeile(printNumber(bei(p.Anfangsmenge, i)));
    for (int rr = 1; rr <= m; ++rr)
        for (int i = 1; i <= n; ++i)
            w.zeile(writeDouble(p.StoechMatrix.at(static_cast<std::size_t>(i)).at(static_cast<std::size_t>(rr))));
    for (int j = 1; j <= r; ++j) w.zeile(printInteger(bei(p.ReaktionsIndex, j)));
    w.zeile(printInteger(p.GEModell));
    w.zeile(printInteger(p.GEParEinheit));
    w.zeile(printInteger(p.DampfModell));
    for (int i = 1; i <= n; ++i) w.zeile(printInteger(bei(p.CpGl, i)));
    w.zeile(printInteger(p.UlichOption));
    w.zeile(writeLine({writeInteger(p.MischRegel), writeInteger(1)}));
    for (int i = 1; i <= n; ++i)
        w.zeile(p.OhneDatenbank ? writeDouble(bei(p.MolvolumenL, i))
                                : writeSingle(bei(p.Komponente, i).ExergieIG));
    w.zeile(writeBoolean(p.XiEndeVorgabe));
    if (p.XiEndeVorgabe)
        for (int j = 1; j <= r; ++j) w.zeile(writeDouble(bei(p.XiAnfang, j)));
    w.zeile(writeInteger(1));
    for (int i = 1; i <= n; ++i) {
        const int code = bei(p.DampfdruckGl, i);
        w.zeile(printInteger(bei(p.HenryKonst, i) ? -code : code));
    }
    w.zeile(writeInteger(p.TkritSperreAus ? 1 : 0));
    w.zeile(writeBoolean(p.KEingabeDeltaG));
    w.zeile(writeLine({writeInteger(p.PhasenZustand), writeInteger(p.AnfangsEndDefinition),
                       writeInteger(p.ProzessModus)}));
    w.zeile(writeLine({writeDouble(p.TUmgebung), writeDouble(p.pUmgebung), writeInteger(p.ExergieTabelle)}));
    w.zeile(writeLine({writeBoolean(p.ManuellK), writeSingle(0.0f), writeSingle(0.0f)}));

    if (wwParameterGespeichert(p.GEModell, p.DampfModell)) {
        for (int a = 1; a <= n - 1; ++a)
            for (int b = a + 1; b <= n; ++b)
                for (int k = 1; k <= 9; k += 2) {
                    w.zeile(writeSingle(p.WWParameter(k, a, b)));
                    w.zeile(writeSingle(p.WWParameter(k + 1, a, b)));
                    w.zeile(writeSingle(p.WWParameter(k, b, a)));
                    w.zeile(writeSingle(p.WWParameter(k + 1, b, a)));
                }
    }
    return std::move(w).text();
}

SchreibErgebnis ProjektSchreiben(Projekt& p, const std::string& pfad) {
    if (!IstSitzungsDatei(pfad)) {
        const auto antwort = ui().eingabe(
            QStringLiteral(" Datei-Kommentar (optional) "),
            QStringLiteral("Eingabe Kommentartext\r\n\r\n<Abbrechen> = kein Kommentar"),
            q(p.ProjektKommentar));
        p.ProjektKommentar = antwort ? antwort->toStdString() : std::string();
    }
    SchreibErgebnis e;
    try {
        const std::string inhalt = utf8ToCp1252(ProjektDateiText(p, DatumText()));
        const auto r = writeFileAtomic(fs::path(pfad), inhalt);
        e.ok = r.ok;
        e.fehler = r.error;
    } catch (const std::exception& ex) {
        e.ok = false;
        e.fehler = ex.what();
    }
    if (!e.ok) {
        ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                     QStringLiteral("Die Projektdatei %1 konnte nicht geschrieben werden.\r\n%2\r\n\r\n"
                                    "Eine vorhandene Datei dieses Namens bleibt unverändert.")
                         .arg(q(pfad), q(e.fehler)),
                     Symbol::Fehler);
    }
    return e;
}

namespace {

// ---- reading a project file: the reading steps show nothing and call no window ----------------

struct DateiKopf {
    std::string kommentar;
    int n = 0, m = 0, r = 0;  // substances, reactions, chosen reactions; n = 0: nothing to load
};

// Save date, comment, project kind and the counts; p's fields are sized for them.
DateiKopf kopfLesen(Leser& l, Projekt& p) {
    DateiKopf k;
    l.zeile();  // save date
    k.kommentar = l.zeile();
    const long long art = l.ganzzahl("Projektart", -1, 0);
    p.OhneDatenbank = art == -1;
    p.ManuellK = p.OhneDatenbank;
    k.n = static_cast<int>(l.ganzzahl("Anzahl Stoffe", 0, kMaxStoffe));
    if (k.n == 0) return k;
    k.m = static_cast<int>(l.ganzzahl("Anzahl Reaktionen", 0, kMaxReaktionen));
    k.r = static_cast<int>(l.ganzzahl("Anzahl gewählter Reaktionen", 0, k.m));
    ProjektDimensionieren(p, k.n, k.m, k.r);
    return k;
}

struct BankZeile {
    std::string eintrag;  // as stored
    std::string pfad;
    int typ = 0;
};

// The display lines of the substances (passed over) and the bank the project was saved with.
BankZeile bankZeileLesen(Leser& l, int n) {
    for (int i = 1; i <= n; ++i) l.zeile();
    BankZeile b;
    b.eintrag = l.zeile();
    b.pfad = ProjektBankPfad(b.eintrag);
    b.typ = bankTypAusName(b.eintrag);
    if (b.typ == 0) l.fehler("Datenbank-Datei", b.eintrag);
    return b;
}

// The bank records of the substances by their CAS numbers; false at the first one the bank lacks.
bool stoffeZuordnen(Leser& l, Projekt& p, int n) {
    for (int i = 1; i <= n; ++i) {
        std::string cas = l.text("CAS-Nummer");
        const std::int16_t index = IndexVonCAS(cas, p);
        if (index == 0) return false;
        p.BankSatzNr[static_cast<std::size_t>(i)] = index;
    }
    return true;
}

// A project without bank: names, molar masses and formulas of the substances, and the reactions'
// Gibbs energies.
void stoffeOhneBankLesen(Leser& l, Projekt& p, int n, int r) {
    p.BankAnzahl = 12;
    BankFelderDimensionieren(p, 12);
    p.CpWarnungAus = true;
    for (int i = 1; i <= n; ++i) {
        auto& k = p.Komponente[static_cast<std::size_t>(i)];
        p.BankSatzNr[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
        k.Name = FesterText(l.text("Stoffname"), kNameLaenge);
        k.Molmasse = l.textSingle("Molmasse");
        k.Formel = FesterText(l.text("Formel"), kFormelLaenge);
    }
    for (int j = 1; j <= r; ++j) p.DeltaRG0[static_cast<std::size_t>(j)] = l.textZahl("delta(R)g0");
}

// Pure-phase marks, checks, temperature, pressure, start amounts and the stoichiometry with the
// chosen reactions.
void mengenUndReaktionenLesen(Leser& l, Projekt& p, int n, int m, int r) {
    for (int i = 1; i <= n; ++i) p.ReinphaseS[static_cast<std::size_t>(i)] = l.flag("Reinphase S");
    for (int i = 1; i <= n; ++i) p.ReinphaseL[static_cast<std::size_t>(i)] = l.flag("Reinphase L");
    l.ganzzahl("Kennung");
    p.RangTest = static_cast<std::int16_t>(l.ganzzahl("Rangtest", -32768, 32767));
    p.CpWarnungAus = l.ganzzahl("cp-Warnung") == -1;
    l.ganzzahl("Reserve");
    p.TSystem = l.zahl("Temperatur");
    p.pSystem = l.zahl("Druck");
    p.EingabeEinheit = static_cast<std::int16_t>(l.ganzzahl("Eingabeeinheit", -32768, 32767));
    for (int i = 1; i <= n; ++i) p.Anfangsmenge[static_cast<std::size_t>(i)] = l.zahl("Anfangsmenge");
    for (int rr = 1; rr <= m; ++rr)
        for (int i = 1; i <= n; ++i)
            p.StoechMatrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(rr)] = l.textZahl("Stöchiometrie");
    for (int j = 1; j <= r; ++j)
        p.ReaktionsIndex[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(l.ganzzahl("gewählte Reaktion", 1, m));
    for (int rr = 1; rr <= m; ++rr) {
        bool gewaehlt = false;
        for (int j = 1; j <= r; ++j) gewaehlt = gewaehlt || p.ReaktionsIndex[static_cast<std::size_t>(j)] == rr;
        p.ReaktionGewaehlt[static_cast<std::size_t>(rr)] = gewaehlt;
    }
}

// Activity and vapour models, heat-capacity functions, the Ulich option, the mixing rule with
// the liquid molar volumes (without bank) or the ideal-gas exergies (with bank).
void modelleLesen(Leser& l, Projekt& p, int n) {
    const long long ge = l.ganzzahl("GE-Modell");
    if (!gueltigerGEModell(ge)) l.bereich("GE-Modell", ge);
    p.GEModell = static_cast<std::int16_t>(ge);
    p.GEParEinheit = static_cast<std::int16_t>(l.ganzzahl("GE-Parametereinheit", 0, 3));
    const long long dm = l.ganzzahl("Dampfmodell");
    if (!gueltigerDampfModell(dm)) l.bereich("Dampfmodell", dm);
    p.DampfModell = static_cast<std::int16_t>(dm);
    for (int i = 1; i <= n; ++i) p.CpGl[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(l.ganzzahl("cp-Funktion", 0, 4));
    p.UlichOption = static_cast<std::int16_t>(l.ganzzahl("Ulich-Option", 0, 5));
    const auto w = l.werte(2, "Mischungsregel");
    const long long mr = l.ganzzahlAus(w[0], "Mischungsregel");
    if (mr < 1 || mr > 5) l.bereich("Mischungsregel", mr);
    p.MischRegel = static_cast<std::int16_t>(mr);
    if (l.ganzzahlAus(w[1], "Kennung") <= 0) return;
    for (int i = 1; i <= n; ++i) {
        const std::string t = l.text("Item 28");
        if (p.OhneDatenbank)
            p.MolvolumenL[static_cast<std::size_t>(i)] = l.zahlAus(t, "Molvolumen");
        else
            p.Komponente[static_cast<std::size_t>(i)].ExergieIG = l.singleAus(t, "Exergie");
    }
}

// Given extents, vapour-pressure equations with the Henry marks, the locks and the K input.
void vorgabenLesen(Leser& l, Projekt& p, int n, int r) {
    p.XiEndeVorgabe = l.flag("Xi-Vorgabe");
    if (p.XiEndeVorgabe)
        for (int j = 1; j <= r; ++j) p.XiAnfang[static_cast<std::size_t>(j)] = l.textZahl("Xi");
    if (l.textGanzzahl("Kennung") > 0) {
        for (int i = 1; i <= n; ++i) {
            const long long c = l.ganzzahl("Dampfdruckgleichung", -6, 6);
            p.HenryKonst[static_cast<std::size_t>(i)] = c < 0;
            p.DampfdruckGl[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(c < 0 ? -c : c);
        }
    }
    p.TkritSperreAus = l.textGanzzahl("Tkrit-Sperre") != 0;
    p.KEingabeDeltaG = l.flag("K-Eingabe");
}

// Phase state, start/end definition, process mode, the surroundings with the exergy table, and
// whether K is given by hand.
void prozessLesen(Leser& l, Projekt& p) {
    {
        const auto w = l.werte(3, "Phasen und Prozess");
        const long long pz = l.ganzzahlAus(w[0], "Phasenzustand");
        if (pz < 1 || pz > 3) l.bereich("Phasenzustand", pz);
        const long long ae = l.ganzzahlAus(w[1], "Anfangs-/Endzustand");
        if (ae < -32768 || ae > 32767) l.bereich("Anfangs-/Endzustand", ae);
        const long long pm = l.ganzzahlAus(w[2], "Prozessmodus");
        if (pm < 1 || pm > 7) l.bereich("Prozessmodus", pm);
        p.PhasenZustand = static_cast<std::int16_t>(pz);
        p.AnfangsEndDefinition = static_cast<std::int16_t>(ae);
        p.ProzessModus = static_cast<std::int16_t>(pm);
    }
    {
        const auto w = l.werte(3, "Umgebung");
        p.TUmgebung = l.zahlAus(w[0], "Umgebungstemperatur");
        p.pUmgebung = l.zahlAus(w[1], "Umgebungsdruck");
        const long long ex = l.ganzzahlAus(w[2], "Exergietabelle");
        if (ex < 0 || ex > 3) l.bereich("Exergietabelle", ex);
        p.ExergieTabelle = static_cast<std::int16_t>(ex);
        if (p.TUmgebung == 0) p.TUmgebung = 298.15;
        if (p.pUmgebung == 0) p.pUmgebung = 101.325;
    }
    const auto w = l.werte(3, "manuelle K");
    p.ManuellK = l.ganzzahlAus(w[0], "manuelle K") == -1 || p.OhneDatenbank;
}

// The binary interaction parameters, stored only for the models that use them.
void wechselwirkungLesen(Leser& l, Projekt& p, int n) {
    if (!wwParameterGespeichert(p.GEModell, p.DampfModell)) return;
    for (int a = 1; a <= n - 1; ++a)
        for (int b = a + 1; b <= n; ++b)
            for (int k = 1; k <= 9; k += 2) {
                p.WWParameter(k, a, b) = l.textSingle("Parameter");
                p.WWParameter(k + 1, a, b) = l.textSingle("Parameter");
                p.WWParameter(k, b, a) = l.textSingle("Parameter");
                p.WWParameter(k + 1, b, a) = l.textSingle("Parameter");
            }
}

// Everything behind the substances, in the order of the file.
void zustandLesen(Leser& l, Projekt& p, const DateiKopf& k) {
    mengenUndReaktionenLesen(l, p, k.n, k.m, k.r);
    modelleLesen(l, p, k.n);
    vorgabenLesen(l, p, k.n, k.r);
    prozessLesen(l, p);
    wechselwirkungLesen(l, p, k.n);
}

// ---- loading: the steps that show messages or change the program's state ----------------------

enum class BankErgebnis { Gelesen, Behalten, Abbruch };

// Reads the project's bank unless the active one is to be kept. A bank that cannot be read
// leaves the active one in use with a note; without an active bank the load ends with a message.
BankErgebnis projektBankOeffnen(Projekt& p, const BankZeile& b, bool keepActiveBank) {
    const std::int16_t typVorher = p.BankTyp;
    p.BankTyp = static_cast<std::int16_t>(b.typ);
    BankErgebnis ergebnis = BankErgebnis::Behalten;
    bool notiz = false;
    if (!keepActiveBank) {
        Projekt bankStand = p;
        const BankLesen gelesen = bankLesen(bankStand, b.pfad, b.typ);
        if (!gelesen.Fehlt && !gelesen.Fehler) {
            p = std::move(bankStand);
            p.BankTyp = static_cast<std::int16_t>(b.typ);
            p.BankGeladen = true;
            (b.typ == 6 ? p.BankDateiZ06 : p.BankDateiZ07) = b.pfad;
            ergebnis = BankErgebnis::Gelesen;
        } else if (p.BankGeladen) {
            notiz = true;
        } else {
            ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                         QStringLiteral("Projekt-Datenbank %1 nicht gefunden").arg(q(b.eintrag)), Symbol::Fehler);
            return BankErgebnis::Abbruch;
        }
    }
    if (ergebnis != BankErgebnis::Gelesen) p.BankTyp = typVorher;  // the active bank stays in use
    if (notiz)
        ui().meldung(QStringLiteral("Hinweis"),
                     QStringLiteral("Projekt-Datenbank %1 nicht gefunden bzw. leer.\r\n\r\n"
                                    "Die aktuelle Bank %2 wird weiter verwendet.")
                         .arg(q(b.eintrag), q(aktiveBankDatei(p))),
                     Symbol::Ausruf);
    return ergebnis;
}

void fehlendeStoffeMelden(const Projekt& p) {
    std::string aktiv = aktiveBankDatei(p);
    ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                 QStringLiteral("Datenbank %1 enthält nicht alle Stoffe").arg(q(DateiNameAusPfad(aktiv))),
                 Symbol::Fehler);
}

// The project read becomes the program's project; the main window follows its kind.
void projektUebernehmen(Projekt& ziel, Projekt&& p) {
    ziel = std::move(p);
    if (auto* h = hauptfenster()) {
        h->kStopZeigen(false);
        if (ziel.OhneDatenbank) {
            h->schalten(Arbeitsschritt::Modell, false);
            h->schalten(Arbeitsschritt::Stoechio, true);
        }
    }
}

}  // namespace

LadeErgebnis LoadProject(Projekt& ziel, const std::string& pfad, bool keepActiveBank) {
    LadeErgebnis e;
    e.ok = true;
    e.allFound = true;

    std::string inhalt;
    if (!dateiLesen(pfad, inhalt)) {
        e.ok = false;
        e.fehler = "Datei " + pfad + " nicht gefunden oder nicht lesbar";
        ui().meldung(QStringLiteral("Message from Sub LoadProject"), q(e.fehler), Symbol::Keins);
        return e;
    }

    Projekt p = ziel;  // taken over only when the whole file was read
    bool bankGelesen = false;
    DateiKopf kopf;
    try {
        Leser l(inhalt);
        kopf = kopfLesen(l, p);
        if (kopf.n == 0) {
            e.ok = false;
            return e;
        }
        if (!p.OhneDatenbank) {
            const BankZeile bank = bankZeileLesen(l, kopf.n);
            const BankErgebnis b = projektBankOeffnen(p, bank, keepActiveBank);
            if (b == BankErgebnis::Abbruch) {
                e.ok = false;
                return e;
            }
            bankGelesen = b == BankErgebnis::Gelesen;
            if (!stoffeZuordnen(l, p, kopf.n)) {
                e.ok = false;
                e.allFound = false;
                if (keepActiveBank) fehlendeStoffeMelden(p);
                if (bankGelesen) aktiveBankWiederherstellen(ziel);
                return e;
            }
        } else {
            stoffeOhneBankLesen(l, p, kopf.n, kopf.r);
        }
        zustandLesen(l, p, kopf);
    } catch (const std::exception& ex) {  // LeseFehler and any other failure alike
        e.ok = false;
        e.fehler = ex.what();
    }

    if (!e.ok) {
        if (bankGelesen) aktiveBankWiederherstellen(ziel);
        ui().meldung(QStringLiteral("Message from Sub LoadProject"),
                     QStringLiteral("Fehler in der Projektdatei %1:\r\n%2").arg(q(pfad), q(e.fehler)),
                     Symbol::Keins);
        return e;
    }

    e.kommentar = kopf.kommentar;
    projektUebernehmen(ziel, std::move(p));
    return e;
}

ProjektKopf ProjektKopfLesen(const Projekt& aktiv, const std::string& pfad) {
    ProjektKopf k;
    std::string inhalt;
    auto fehlerhaft = [&]() {
        ui().meldung(QStringLiteral("FEHLER"), QStringLiteral("fehlerhaftes Projektfile ") + q(pfad),
                     Symbol::Fehler);
        return ProjektKopf{};
    };
    if (!dateiLesen(pfad, inhalt)) return fehlerhaft();
    try {
        Leser l(inhalt);
        k.saveDate = l.zeile();
        k.comment = l.zeile();
        k.ohneDatenbank = l.ganzzahl("Projektart", -1, 0) == -1;
        const int n = static_cast<int>(l.ganzzahl("Anzahl Stoffe", 0, kMaxStoffe));
        k.reactions = static_cast<int>(l.ganzzahl("Anzahl Reaktionen", 0, kMaxReaktionen));
        k.activeReactions = static_cast<int>(l.ganzzahl("Anzahl gewählter Reaktionen", 0, k.reactions));
        if (k.ohneDatenbank) {
            for (int i = 1; i <= n; ++i) {
                const std::string name = l.text("Stoffname");
                const double molmasse = l.textSingle("Molmasse");
                l.text("Formel");
                k.substanceList += name + ", M = " + printNumber(molmasse, 7) + kCrLf;
            }
        } else {
            for (int i = 1; i <= n; ++i) l.zeile();
            k.bankFile = l.zeile();
            Projekt bank;  // preview copy of the bank lists
            const int typ = bankTypAusName(k.bankFile);
            if (typ != 0) {
                const BankLesen b = bankLesen(bank, ProjektBankPfad(k.bankFile), typ);
                k.projectBankReadable = !b.Fehlt && !b.Fehler;
                if (k.projectBankReadable) aktiveBankWiederherstellen(aktiv);
            }
            for (int i = 1; i <= n; ++i) {
                std::string cas = l.text("CAS-Nummer");
                std::string zeile;
                if (k.projectBankReadable) {
                    const auto idx = IndexVonCAS(cas, bank);
                    if (idx > 0) {
                        zeile = FesterText(bank.BankName2.at(static_cast<std::size_t>(idx)), kNameLaenge);
                    } else {
                        zeile = "Stoff " + std::to_string(i) + " nicht in Projekt-Datenbank enthalten";
                        k.allPresent = false;
                    }
                } else if (!aktiv.BankGeladen) {
                    zeile = cas;
                } else {
                    const auto idx = IndexVonCAS(cas, aktiv);
                    if (idx > 0) {
                        zeile = FesterText(aktiv.BankName2.at(static_cast<std::size_t>(idx)), kNameLaenge);
                    } else {
                        zeile = cas;
                        k.allPresent = false;
                    }
                }
                k.substanceList += zeile + kCrLf;
            }
        }
    } catch (const std::exception&) {
        return fehlerhaft();
    }
    k.ok = true;
    return k;
}

void OhneDatenbankHinweis() {
    ui().meldung(QStringLiteral("Hinweis"),
                 QStringLiteral("Achtung, dies ist ein Projekt ohne Datenbank-Unterstützung, bei dem die "
                                "Gleichgewichtskonstanten\r\nnicht thermodynamisch berechnet, sondern vom "
                                "Nutzer eingegeben wurden.\r\n\r\nThermodynamische Funktionen des Systems "
                                "im Fenster \"Ergebnis-Liste\" sind nicht verwendbar!"),
                 Symbol::Ausruf);
}

OeffnenErgebnis ProjektOeffnen(Projekt& p) {
    OeffnenErgebnis e;
    e.ok = true;
    std::optional<std::string> gewaehlt;
    std::optional<DateiWahl> wahl;
    const std::string titel = "Öffnen einer Projektdatei (*.PJ6)";
    const bool mitVorschau = static_cast<bool>(dienste().DateiDialog);
    if (mitVorschau) {
        wahl = dienste().DateiDialog(p.ProjektPfad, p.ProjektVerzeichnis, "*.PJ6", titel);
        if (wahl) gewaehlt = wahl->pfad;
    } else {
        platform::DateiFilter f;
        f.titel = q(titel);
        f.ordner = q(p.ProjektVerzeichnis);
        f.dateiname = q(p.ProjektPfad);
        f.filter = QStringLiteral("VESTRAL-Projektdatei (*.PJ6)");
        if (auto d = ui().dateiOeffnen(f)) gewaehlt = d->toStdString();
    }
    if (!gewaehlt) {
        e.ok = false;
        e.cancelled = true;
        return e;
    }
    if (wahl) p.ProjektBankNichtLaden = wahl->bankNichtLaden;
    const LadeErgebnis l = LoadProject(p, *gewaehlt, p.ProjektBankNichtLaden);
    e.allFound = l.allFound;
    if (l.ok) {
        p.ProjektPfad = fs::path(*gewaehlt).generic_string();
        p.ProjektVerzeichnis = fs::path(*gewaehlt).parent_path().generic_string();
        // the preview dialog hands over the (possibly edited) comment; the plain chooser has none
        p.ProjektKommentar = wahl ? wahl->kommentar : l.kommentar;
        if (p.OhneDatenbank) {
            OhneDatenbankHinweis();
        } else {
            KStopRegelAnwenden(p);
        }
        return e;
    }
    // The reader left the project as it was: nothing to unload or reset.
    e.ok = false;
    e.cancelled = true;
    return e;
}

}  // namespace vestral::shell
