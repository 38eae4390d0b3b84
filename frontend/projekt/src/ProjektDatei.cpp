/*
 * Turns a project into the text of a project file and reads such a file back in pieces.
 * ProjektDateiText writes every field, one value or one group of values per CR LF line. The
 * readers take the same lines in the same order through a Leser: kopfLesen first, since it checks
 * the counts and sizes the project. Then come either bankZeileLesen with casNummernLesen or
 * stoffeZuordnen, or stoffeOhneBankLesen, and finally zustandLesen. A change to the written order
 * needs the same change in the matching reader, or every later field is read from the wrong line.
 * Stoechio_Test checks each reaction's mass balance from the molar masses.
 */
#include "projekt/ProjektDatei.hpp"

#include "common/cp1252.hpp"
#include "common/text_lines.hpp"
#include "common/value_limits.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace vestral::projekt {

namespace {

const char* const kCrLf = "\r\n";

// Collects the file text; each zeile call appends one line ended by CR LF, whatever the platform,
// so the file has exactly one line per call.
class Schreiber {
public:
    void zeile(const std::string& s) { text_ += s + kCrLf; }
    // Callable only on an rvalue, as in std::move(w).text(), so the collected text is moved out
    // and the writer is not used afterwards.
    std::string text() && { return std::move(text_); }

private:
    std::string text_;
};

// A text takes exactly one line of the file: line breaks (a pasted comment) become blanks.
std::string einzeilig(std::string s) {
    // Each CR and each LF becomes its own blank, so "a\r\nb" turns into "a  b" with two blanks and
    // the reader's line positions stay aligned.
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

// Whether the file holds the binary interaction parameters: only for the models that use them.
bool wwParameterGespeichert(Aktivitaetsmodell ge, Dampfphasenmodell dampf) {
    // The writer and wechselwirkungLesen both ask this, so the pair parameters are written and
    // read under the same condition.
    return MitBinaerparametern(ge) || KubischeZustandsgleichung(dampf);
}

// Checked access through at with the int index converted to size_t; the result is whatever v[0]
// would return.
template <class V>
auto bei(const V& v, int i) -> decltype(v[0]) {
    return v.at(static_cast<std::size_t>(i));
}

// A code of the file that must be one the windows offer.
template <Modellcode C>
C codeAus(Leser& l, long long v, const char* was) {
    // The range check comes before the narrowing cast: 70000 would otherwise wrap to 4464 in an
    // int16 and could pass as a valid code.
    if (v >= INT16_MIN && v <= INT16_MAX)
        if (const C code = AusKennzahl<C>(static_cast<std::int16_t>(v)); ImProjekt(code)) return code;
    // Nothing is returned after this call, so control must not come back from l.bereich.
    l.bereich(was, v);
}

template <Modellcode C>
C codeLesen(Leser& l, const char* was) {
    return codeAus<C>(l, l.ganzzahl(was), was);
}

}  // namespace

// Each line is converted from CP1252 to UTF-8 once, so the lines held in zeilen_ are UTF-8.
Leser::Leser(const std::string& inhalt) {
    TextLines zeilen(inhalt);
    std::string_view z;
    while (zeilen.next(z)) zeilen_.push_back(cp1252ToUtf8(z));
}

// Makes a text printable for messages: NUL becomes <NUL>, any other byte below 0x20 except tab
// becomes two hex digits in angle brackets, e.g. CR (0x0D) has high nibble 0 and low nibble 13,
// giving <0D>; all other bytes, including UTF-8 sequences, are kept.
std::string sichtbar(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0) {
            out += "<NUL>";
        } else if (u < 0x20 && c != '\t') {
            static const char ziffern[] = "0123456789ABCDEF";
            out += '<';
            out += ziffern[u >> 4];
            out += ziffern[u & 15];
            out += '>';
        } else {
            out += c;
        }
    }
    return out;
}

// The bank kind is the last character of the bank entry: a name ending in 6 gives 6, in 7 gives 7;
// anything else, an empty name included, gives 0, which bankZeileLesen treats as an error.
int BankTypAusName(const std::string& name) {
    if (name.empty()) return 0;
    const char c = name.back();
    return c == '6' ? 6 : c == '7' ? 7 : 0;
}

// Substances and reactions are 1-based and the loops run to the project's own counts n, m and r,
// so its lists must hold that many entries or at() throws.
std::string ProjektDateiText(const Projekt& p, const std::string& datum, const std::string& bankEintrag) {
    Schreiber w;
    const int n = p.komponenten.AnzahlStoffe;
    const int m = p.reaktionen.AnzahlReaktionen;
    const int r = p.reaktionen.AnzahlReaktionenAktiv;

    w.zeile(datum);
    w.zeile(einzeilig(p.umgebung.ProjektKommentar));
    // -1 marks a project without data bank and 0 one with it; kopfLesen accepts only these two
    // values.
    w.zeile(printInteger(p.status.OhneDatenbank ? -1 : 0));
    w.zeile(printInteger(n));
    w.zeile(printInteger(m));
    w.zeile(printInteger(r));

    // With a bank only display lines, bank entry and CAS numbers are stored; without one each
    // substance's name, molar mass and formula and the reactions' Gibbs energies take their place.
    if (!p.status.OhneDatenbank) {
        for (int i = 1; i <= n; ++i)
            w.zeile(einzeilig(FesterText(p.komponenten.Stoffe.at(i).Komponente.Formel, kFormelLaenge) +
                              FesterText(p.komponenten.Stoffe.at(i).Komponente.Name, kNameLaenge)));
        w.zeile(bankEintrag);
        for (int i = 1; i <= n; ++i) {
            // a twelfth character only where the number has one
            std::string cas = FesterText(p.komponenten.Stoffe.at(i).Komponente.CAS, kCasLaenge);
            // Only a blank in the last position is dropped, so a number that fills the whole field
            // keeps its last character.
            if (cas.back() == ' ') cas.pop_back();
            w.zeile(einzeilig(cas));
        }
    } else {
        for (int i = 1; i <= n; ++i) {
            const auto& k = p.komponenten.Stoffe.at(i).Komponente;
            w.zeile(writeText(einzeilig(FesterText(k.Name, kNameLaenge))));
            w.zeile(writeSingle(k.Molmasse));
            w.zeile(writeText(einzeilig(FesterText(k.Formel, kFormelLaenge))));
        }
        for (int j = 1; j <= r; ++j) w.zeile(writeDouble(bei(p.reaktionen.DeltaRG0, j)));
    }
    for (int i = 1; i <= n; ++i) w.zeile(writeBoolean(p.komponenten.Stoffe.at(i).ReinphaseS));
    for (int i = 1; i <= n; ++i) w.zeile(writeBoolean(p.komponenten.Stoffe.at(i).ReinphaseL));

    // A marker that mengenUndReaktionenLesen reads as Kennung and ignores.
    w.zeile(printInteger(-1));
    w.zeile(printInteger(p.reaktionen.RangTest));
    w.zeile(printInteger(p.optionen.CpWarnungAus ? -1 : 0));
    // Reserved value, read back as Reserve and ignored.
    w.zeile(printInteger(0));
    w.zeile(printNumber(p.bedingungen.TSystem));
    w.zeile(printNumber(p.bedingungen.pSystem));
    w.zeile(printInteger(p.bedingungen.EingabeEinheit));
    for (int i = 1; i <= n; ++i) w.zeile(printNumber(p.komponenten.Stoffe.at(i).Anfangsmenge));
    // Reaction-major order, all n coefficients of one reaction before the next, matching the
    // reader's loops; StoechMatrix is indexed [substance][reaction].
    for (int rr = 1; rr <= m; ++rr)
        for (int i = 1; i <= n; ++i)
            w.zeile(writeDouble(p.reaktionen.StoechMatrix.at(static_cast<std::size_t>(i)).at(static_cast<std::size_t>(rr))));
    for (int j = 1; j <= r; ++j) w.zeile(printInteger(bei(p.reaktionen.ReaktionsIndex, j)));
    w.zeile(printInteger(Kennzahl(p.modelle.GEModell)));
    w.zeile(printInteger(Kennzahl(p.modelle.GEParEinheit)));
    w.zeile(printInteger(Kennzahl(p.modelle.DampfModell)));
    for (int i = 1; i <= n; ++i) w.zeile(printInteger(p.komponenten.Stoffe.at(i).CpGl));
    w.zeile(printInteger(Kennzahl(p.modelle.UlichOption)));
    // The 1 tells modelleLesen that the n volume or exergy lines follow.
    w.zeile(writeLine({writeInteger(Kennzahl(p.modelle.MischRegel)), writeInteger(1)}));
    // Without bank the liquid molar volume as a double, with bank the ideal-gas exergy as a
    // single; modelleLesen chooses the same by the project kind.
    for (int i = 1; i <= n; ++i)
        w.zeile(p.status.OhneDatenbank ? writeDouble(p.komponenten.Stoffe.at(i).MolvolumenL)
                                : writeSingle(p.komponenten.Stoffe.at(i).Komponente.ExergieIG));
    w.zeile(writeBoolean(p.bedingungen.XiEndeVorgabe));
    // The starting extents follow only when the flag is set, one per chosen reaction.
    if (p.bedingungen.XiEndeVorgabe)
        for (int j = 1; j <= r; ++j) w.zeile(writeDouble(bei(p.reaktionen.XiAnfang, j)));
    // A positive Kennung tells vorgabenLesen that the n vapour-pressure codes follow.
    w.zeile(writeInteger(1));
    for (int i = 1; i <= n; ++i) {
        const int code = p.komponenten.Stoffe.at(i).DampfdruckGl;
        // A Henry substance stores its code negated, e.g. equation 3 with the Henry mark is
        // written as -3; vorgabenLesen splits sign and value again.
        w.zeile(printInteger(p.komponenten.Stoffe.at(i).HenryKonst ? -code : code));
    }
    w.zeile(writeInteger(p.optionen.TkritSperreAus ? 1 : 0));
    w.zeile(writeBoolean(p.bedingungen.KEingabeDeltaG));
    w.zeile(writeLine({writeInteger(p.bedingungen.PhasenZustand), writeInteger(p.bedingungen.AnfangsEndDefinition),
                       writeInteger(p.bedingungen.ProzessModus)}));
    w.zeile(writeLine({writeDouble(p.optionen.TUmgebung), writeDouble(p.optionen.pUmgebung), writeInteger(p.optionen.ExergieTabelle)}));
    // ManuellK is followed by two reserved single zeros that prozessLesen parses and ignores.
    w.zeile(writeLine({writeBoolean(p.optionen.ManuellK), writeSingle(0.0f), writeSingle(0.0f)}));

    // For each pair a < b the ten slots k = 1..10 go out in five steps of four values, k and k+1
    // for (a, b), then for (b, a): 20 lines a pair, so n = 3 gives 3 pairs and 60 lines.
    if (wwParameterGespeichert(p.modelle.GEModell, p.modelle.DampfModell)) {
        for (int a = 1; a <= n - 1; ++a)
            for (int b = a + 1; b <= n; ++b)
                for (int k = 1; k <= 9; k += 2) {
                    w.zeile(writeSingle(p.modelle.WWParameter(k, a, b)));
                    w.zeile(writeSingle(p.modelle.WWParameter(k + 1, a, b)));
                    w.zeile(writeSingle(p.modelle.WWParameter(k, b, a)));
                    w.zeile(writeSingle(p.modelle.WWParameter(k + 1, b, a)));
                }
    }
    return std::move(w).text();
}


// Save date, comment, project kind and the counts; p's fields are sized for them.
DateiKopf kopfLesen(Leser& l, Projekt& p) {
    DateiKopf k;
    k.datum = l.zeile();
    k.kommentar = l.zeile();
    const long long art = l.ganzzahl("Projektart", -1, 0);
    p.status.OhneDatenbank = art == -1;
    // ManuellK is preset from the project kind here; prozessLesen sets it again from the file.
    p.optionen.ManuellK = p.status.OhneDatenbank;
    k.n = static_cast<int>(l.ganzzahl("Anzahl Stoffe", 1, kMaxStoffe));
    k.m = static_cast<int>(l.ganzzahl("Anzahl Reaktionen", 0, kMaxReaktionen));
    // r is bounded by the m just read, so more chosen reactions than reactions is refused.
    k.r = static_cast<int>(l.ganzzahl("Anzahl gewählter Reaktionen", 0, k.m));
    // Sizing comes before any per-substance read, since the later readers reach entries through
    // at, which throws for indices outside the sized range.
    ProjektDimensionieren(p, k.n, k.m, k.r);
    return k;
}

// The display lines of the substances (kept as read) and the bank the project was saved with.
BankZeile bankZeileLesen(Leser& l, int n) {
    BankZeile b;
    for (int i = 1; i <= n; ++i) b.anzeige.push_back(l.zeile());
    b.eintrag = l.zeile();
    b.typ = BankTypAusName(b.eintrag);
    if (b.typ == 0) l.fehler("Datenbank-Datei", b.eintrag);
    return b;
}

// Checks the shape digits-digits-digit with 2 to 7 leading digits and exactly two in the middle,
// then the check digit: the other digits, taken right to left and weighted 1, 2, 3 and on, must
// sum to the last digit modulo 10.
bool IstCasNummer(std::string_view text) {
    const std::size_t s1 = text.find('-');
    const std::size_t s2 = s1 == std::string_view::npos ? s1 : text.find('-', s1 + 1);
    // Without a hyphen s1 and s2 are npos, which fails s1 > 7; the size test leaves room for
    // exactly one check digit after the second hyphen.
    if (s1 < 2 || s1 > 7 || s2 != s1 + 3 || text.size() != s2 + 2) return false;
    int summe = 0, stelle = 0;
    // Example 7732-18-5: 8*1 + 1*2 + 2*3 + 3*4 + 7*5 + 7*6 = 105, and 105 mod 10 = 5 matches the
    // check digit.
    for (std::size_t k = s2; k-- > 0;) {
        if (k == s1) continue;
        const char c = text[k];
        if (c < '0' || c > '9') return false;
        summe += ++stelle * (c - '0');
    }
    const char pruef = text.back();
    return pruef >= '0' && pruef <= '9' && summe % 10 == pruef - '0';
}

// Reads n CAS lines; with a bank list, satz is the bank record number, 0 when not found. A line
// neither in the bank nor shaped like a CAS number is an error, while a valid number missing from
// the bank passes with satz 0. Two lines that found the same nonzero record are reported with the
// earlier line number; rows with satz 0 never count as duplicates.
std::vector<CasZeile> casNummernLesen(Leser& l, int n, const Bankliste* bankliste, const CasIndex& indexVonCas) {
    std::vector<CasZeile> gelesen;
    for (int i = 1; i <= n; ++i) {
        CasZeile c{l.text("CAS-Nummer"), 0, 0};
        c.zeile = l.zeilenNummer();
        if (bankliste) {
            // The lookup works on a copy it may trim, while the error message quotes the text as
            // read.
            std::string cas = c.cas;
            c.satz = indexVonCas(cas, *bankliste);
            if (c.satz == 0 && !IstCasNummer(cas)) l.fehler("CAS-Nummer", c.cas);
            for (const CasZeile& vorher : gelesen)
                if (c.satz != 0 && vorher.satz == c.satz)
                    l.melden("CAS-Nummer", "\"" + cas + "\" steht schon in Zeile " + std::to_string(vorher.zeile));
            c.cas = cas;  // as the bank lookup trimmed it
        }
        gelesen.push_back(std::move(c));
    }
    return gelesen;
}

// Stores each substance's record number and returns whether every CAS line was found; only the
// first missing substance goes into fehlt, because alle is already false for later ones, and fehlt
// may be null.
bool stoffeZuordnen(Leser& l, Komponenten& komponenten, const Bankliste& bankliste, int n,
                    const CasIndex& indexVonCas, FehlenderStoff* fehlt) {
    const std::vector<CasZeile> cas = casNummernLesen(l, n, &bankliste, indexVonCas);
    bool alle = true;
    for (int i = 1; i <= n; ++i) {
        const CasZeile& c = cas[static_cast<std::size_t>(i - 1)];
        komponenten.Stoffe.at(i).BankSatzNr = c.satz;
        if (c.satz == 0 && alle && fehlt) *fehlt = {i, c.cas};
        alle = alle && c.satz != 0;
    }
    return alle;
}

// A project without bank: names, molar masses and formulas of the substances, and the reactions'
// Gibbs energies.
void stoffeOhneBankLesen(Leser& l, Projekt& p, int n, int r) {
    p.bankliste.BankAnzahl = 12;
    BankFelderDimensionieren(p.bankliste, 12);
    p.optionen.CpWarnungAus = true;
    for (int i = 1; i <= n; ++i) {
        auto& k = p.komponenten.Stoffe.at(i).Komponente;
        // Each substance takes its own position as record number: substance 2 gets record 2.
        p.komponenten.Stoffe.at(i).BankSatzNr = static_cast<std::int16_t>(i);
        k.Name = FesterText(l.text("Stoffname"), kNameLaenge);
        const std::string m = l.text("Molmasse");
        // Parsed from the kept line text so that l.fehler can quote it when the value is not
        // allowed.
        const double molmasse = l.zahlAus(m, "Molmasse");
        if (!MolmasseZulaessig(molmasse)) l.fehler("Molmasse", m);
        k.Molmasse = static_cast<float>(molmasse);
        k.Formel = FesterText(l.text("Formel"), kFormelLaenge);
    }
    for (int j = 1; j <= r; ++j) {
        const std::string g = l.text("delta(R)g0");
        const double deltaG0 = l.zahlAus(g, "delta(R)g0");
        if (!DeltaRG0Zulaessig(deltaG0)) l.fehler("delta(R)g0", g);
        p.reaktionen.DeltaRG0[static_cast<std::size_t>(j)] = deltaG0;
    }
}

namespace {

// A start amount on a line of its own.
double anfangsmenge(Leser& l) {
    const std::string t = l.zeile();
    const double v = l.zahlAus(t, "Anfangsmenge");
    if (!AnfangsmengeZulaessig(v)) l.fehler("Anfangsmenge", t);
    return v;
}

// Temperature or pressure: 0 until entered, at most `hoechstens`; a negative value is the
// mole-fraction product -Kx that the box of the quantity to be found holds when only one of T
// and p is given.
double zustandsgroesse(Leser& l, const char* was, double hoechstens) {
    const std::string t = l.zeile();
    const double v = l.zahlAus(t, was);
    // Written as !(v <= hoechstens) so a NaN, for which every comparison is false, is refused too;
    // negative values pass, since they hold -Kx.
    if (!(v <= hoechstens)) l.fehler(was, t);
    return v;
}

// Pure-phase marks, checks, temperature, pressure, start amounts and the stoichiometry with the
// chosen reactions.
void mengenUndReaktionenLesen(Leser& l, Projekt& p, int n, int m, int r) {
    for (int i = 1; i <= n; ++i) p.komponenten.Stoffe.at(i).ReinphaseS = l.flag("Reinphase S");
    for (int i = 1; i <= n; ++i) p.komponenten.Stoffe.at(i).ReinphaseL = l.flag("Reinphase L");
    l.ganzzahl("Kennung");
    p.reaktionen.RangTest = static_cast<std::int16_t>(l.ganzzahl("Rangtest", 0, 2));
    // Only -1 switches the warning off; any other integer leaves it on.
    p.optionen.CpWarnungAus = l.ganzzahl("cp-Warnung") == -1;
    l.ganzzahl("Reserve");
    p.bedingungen.TSystem = zustandsgroesse(l, "Temperatur", kHighestTemperature);
    p.bedingungen.pSystem = zustandsgroesse(l, "Druck", kHighestPressure);
    // the given quantity is the one that does not hold -Kx
    if ((p.bedingungen.TSystem < 0) != (p.bedingungen.pSystem < 0))
        p.bedingungen.TpEingabeArt = static_cast<std::int16_t>(p.bedingungen.TSystem < 0 ? 1 : 0);
    p.bedingungen.EingabeEinheit = static_cast<std::int16_t>(
        l.ganzzahl("Eingabeeinheit", Eingabeeinheiten::Stoffmenge, Eingabeeinheiten::Masse));
    for (int i = 1; i <= n; ++i)
        p.komponenten.Stoffe.at(i).Anfangsmenge = anfangsmenge(l);
    for (int rr = 1; rr <= m; ++rr)
        for (int i = 1; i <= n; ++i) {
            const std::string t = l.text("Stöchiometrie");
            const double nu = l.zahlAus(t, "Stöchiometrie");
            if (!StoechFaktorZulaessig(nu)) l.fehler("Stöchiometrie", t);
            p.reaktionen.StoechMatrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(rr)] = nu;
        }
    for (int j = 1; j <= r; ++j)
        p.reaktionen.ReaktionsIndex[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(l.ganzzahl("gewählte Reaktion", 1, m));
    // Marks every reaction listed in ReaktionsIndex: m = 3 with chosen {3, 1} marks 1 and 3 and
    // leaves 2 unmarked; one chosen twice is marked once.
    for (int rr = 1; rr <= m; ++rr) {
        bool gewaehlt = false;
        for (int j = 1; j <= r; ++j) gewaehlt = gewaehlt || p.reaktionen.ReaktionsIndex[static_cast<std::size_t>(j)] == rr;
        p.reaktionen.ReaktionGewaehlt[static_cast<std::size_t>(rr)] = gewaehlt;
    }
}

// Activity and vapour models, heat-capacity functions, the Ulich option, the mixing rule with
// the liquid molar volumes (without bank) or the ideal-gas exergies (with bank).
void modelleLesen(Leser& l, Modelle& modelle, Komponenten& komponenten, const Projektstatus& status, int n) {
    modelle.GEModell = codeLesen<Aktivitaetsmodell>(l, "GE-Modell");
    modelle.GEParEinheit = codeLesen<GEParameterEinheit>(l, "GE-Parametereinheit");
    modelle.DampfModell = codeLesen<Dampfphasenmodell>(l, "Dampfmodell");
    for (int i = 1; i <= n; ++i) {
        const long long cp = l.ganzzahl("cp-Funktion", CpGleichungen::Keine, CpGleichungen::Fluessigkeit);
        komponenten.Stoffe.at(i).CpGl = static_cast<std::int16_t>(cp);
    }
    modelle.UlichOption = codeLesen<UlichNaeherung>(l, "Ulich-Option");
    const auto w = l.werte(2, "Mischungsregel");
    modelle.MischRegel = codeAus<Mischungsregel>(l, l.ganzzahlAus(w[0], "Mischungsregel"), "Mischungsregel");
    // A Kennung of 0 or less means no volume or exergy lines follow; the writer always writes 1.
    if (l.ganzzahlAus(w[1], "Kennung") <= 0) return;
    for (int i = 1; i <= n; ++i) {
        // As in the writer, the project kind decides: a double molar volume without bank, a single
        // exergy with bank.
        const std::string t = l.text(status.OhneDatenbank ? "Molvolumen" : "Exergie");
        if (status.OhneDatenbank)
            komponenten.Stoffe.at(i).MolvolumenL = l.zahlAus(t, "Molvolumen");
        else
            komponenten.Stoffe.at(i).Komponente.ExergieIG = l.singleAus(t, "Exergie");
    }
}

// Given extents, vapour-pressure equations with the Henry marks, the locks and the K input.
void vorgabenLesen(Leser& l, Projekt& p, int n, int r) {
    p.bedingungen.XiEndeVorgabe = l.flag("Xi-Vorgabe");
    if (p.bedingungen.XiEndeVorgabe)
        for (int j = 1; j <= r; ++j) p.reaktionen.XiAnfang[static_cast<std::size_t>(j)] = l.textZahl("Xi");
    const long long dampfdruck = l.textGanzzahl("Kennung");
    // absent codes are followed by the locks and the three-value line of phases and process
    if (dampfdruck <= 0 && !l.zeileMitWerten(2, 3) && l.zeileMitWerten(static_cast<std::size_t>(n) + 2, 3))
        l.bereich("Kennung", dampfdruck);
    if (dampfdruck > 0) {
        for (int i = 1; i <= n; ++i) {
            const long long c = l.ganzzahl("Dampfdruckgleichung", -6, 6);
            // A negative code carries the Henry mark: -3 gives Henry and equation 3, while 3 gives
            // equation 3 without Henry.
            p.komponenten.Stoffe.at(i).HenryKonst = c < 0;
            p.komponenten.Stoffe.at(i).DampfdruckGl = static_cast<std::int16_t>(c < 0 ? -c : c);
        }
    }
    // Any nonzero value switches the lock off; the writer writes 1 or 0.
    p.optionen.TkritSperreAus = l.textGanzzahl("Tkrit-Sperre") != 0;
    p.bedingungen.KEingabeDeltaG = l.flag("K-Eingabe");
}

// Phase state, start/end definition, process mode, the surroundings with the exergy table, and
// whether K is given by hand.
void prozessLesen(Leser& l, Bedingungen& bedingungen, Optionen& optionen, const Projektstatus& status) {
    {
        const auto w = l.werte(3, "Phasen und Prozess");
        const long long pz = l.ganzzahlAus(w[0], "Phasenzustand");
        if (pz < Phasenzustaende::Gas || pz > Phasenzustaende::DampfFluessig) l.bereich("Phasenzustand", pz);
        const long long ae = l.ganzzahlAus(w[1], "Anfangs-/Endzustand");
        if (ae < AnfangsEndDefinitionen::ReinstoffeZuReinstoffen || ae > AnfangsEndDefinitionen::MischungZuReinstoffen)
            l.bereich("Anfangs-/Endzustand", ae);
        const long long pm = l.ganzzahlAus(w[2], "Prozessmodus");
        if (pm < Prozessmodi::IsothermIsobar || pm > Prozessmodi::Isoster) l.bereich("Prozessmodus", pm);
        bedingungen.PhasenZustand = static_cast<std::int16_t>(pz);
        bedingungen.AnfangsEndDefinition = static_cast<std::int16_t>(ae);
        bedingungen.ProzessModus = static_cast<std::int16_t>(pm);
    }
    {
        const auto w = l.werte(3, "Umgebung");
        optionen.TUmgebung = l.zahlAus(w[0], "Umgebungstemperatur");
        // Checked before the defaults below, so 0 passes here; the negated form also refuses NaN.
        if (!(optionen.TUmgebung >= 0.0 && optionen.TUmgebung <= kHighestTemperature)) l.fehler("Umgebungstemperatur", w[0]);
        optionen.pUmgebung = l.zahlAus(w[1], "Umgebungsdruck");
        if (!(optionen.pUmgebung >= 0.0 && optionen.pUmgebung <= kHighestPressure)) l.fehler("Umgebungsdruck", w[1]);
        const long long ex = l.ganzzahlAus(w[2], "Exergietabelle");
        if (ex < 0 || ex > 3) l.bereich("Exergietabelle", ex);
        optionen.ExergieTabelle = static_cast<std::int16_t>(ex);
        // 0 means not set and is replaced by 298.15 and 101.325.
        if (optionen.TUmgebung == 0) optionen.TUmgebung = 298.15;
        if (optionen.pUmgebung == 0) optionen.pUmgebung = 101.325;
    }
    // the two reserved values are ignored, but each must read as a number as every field does
    const auto w = l.werte(3, "manuelle K");
    // Only -1 marks K as given by hand.
    const bool manuell = l.ganzzahlAus(w[0], "manuelle K") == -1;
    l.singleAus(w[1], "manuelle K");
    l.singleAus(w[2], "manuelle K");
    // Without bank K is always given by hand, whatever the file says.
    optionen.ManuellK = manuell || status.OhneDatenbank;
}

// The binary interaction parameters, stored only for the models that use them.
void wechselwirkungLesen(Leser& l, Modelle& modelle, int n) {
    // The read order must match ProjektDateiText line for line: pairs a < b, five steps of k, and
    // per step k and k+1 for (a, b), then for (b, a).
    if (!wwParameterGespeichert(modelle.GEModell, modelle.DampfModell)) return;
    for (int a = 1; a <= n - 1; ++a)
        for (int b = a + 1; b <= n; ++b)
            for (int k = 1; k <= 9; k += 2) {
                modelle.WWParameter(k, a, b) = l.textSingle("Parameter");
                modelle.WWParameter(k + 1, a, b) = l.textSingle("Parameter");
                modelle.WWParameter(k, b, a) = l.textSingle("Parameter");
                modelle.WWParameter(k + 1, b, a) = l.textSingle("Parameter");
            }
}

}  // namespace

// Everything behind the substances, in the order of the file.
void zustandLesen(Leser& l, Projekt& p, const DateiKopf& k) {
    // Each reader takes the next lines of l, so swapping two calls would read every later field
    // from the wrong line.
    mengenUndReaktionenLesen(l, p, k.n, k.m, k.r);
    modelleLesen(l, p.modelle, p.komponenten, p.status, k.n);
    vorgabenLesen(l, p, k.n, k.r);
    prozessLesen(l, p.bedingungen, p.optionen, p.status);
    wechselwirkungLesen(l, p.modelle, k.n);
}

// Returns the first reaction whose balance sum of M_i * nu_ij exceeds 0.02 in absolute value, 0
// when all balance, and -1 when all balance but every coefficient is zero. Example: molar masses
// 28 and 14 with coefficients -1 and 2 give -28 + 28 = 0, so the reaction passes.
int Stoechio_Test(const Komponenten& komponenten, const Reaktionen& reaktionen) {
    // The clamps keep both loop bounds between 0 and the maxima, whatever the stored counts say.
    const int n = std::clamp<int>(komponenten.AnzahlStoffe, 0, kMaxStoffe);
    const int e = std::clamp<int>(reaktionen.AnzahlReaktionen, 0, kMaxReaktionen);
    // A substance that is not present weighs 0 and drops out of the balance.
    auto molmasse = [&](int i) {
        return komponenten.Stoffe.hatMitVorschau(i) ? komponenten.Stoffe.mitVorschau(i).Komponente.Molmasse : 0.0f;
    };
    float summe = 0.0f;
    for (int j = 1; j <= e; ++j) {
        double bilanz = 0.0;
        for (int i = 1; i <= n; ++i) {
            const double nu = reaktionen.StoechMatrix[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            summe += static_cast<float>(std::fabs(nu));
            bilanz += static_cast<double>(molmasse(i)) * nu;
        }
        // The balance is compared in float precision; summe then covers only reactions up to this
        // one but is not used on this path.
        if (std::fabs(static_cast<float>(bilanz)) > 0.02f) return j;
    }
    // summe is 0 only when no coefficient of any reaction is nonzero, which includes e or n being
    // 0.
    return summe == 0.0f ? -1 : 0;
}

}  // namespace vestral::projekt
