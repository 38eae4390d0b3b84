/*
 * Builds the byte image of a substance bank file from the project substances and writes it with
 * writeFileAtomic. Each Z06 or Z07 record starts from the bank's existing entry at the substance's
 * BankSatzNr, or from an empty record. gemeinsam then fills the value positions both kinds share,
 * and speicherWerte adds the remaining project data. DatenbankInhalt puts a header with date and
 * count in front and checks each record with thermo::meaninglessBankValue. It stops at the first
 * offending record. BankInhaltSchreiben writes only content without an error. Texts go from UTF-8
 * to CP1252 and are fitted to their field widths.
 */
#include "databank/DatenbankSchreiben.hpp"

#include "Listenzugriff.hpp"

#include "common/atomic_file.hpp"
#include "common/cp1252.hpp"
#include "thermo/bank_reader.hpp"

#include <algorithm>
#include <cmath>

namespace vestral::databank {

namespace Banktypen = projekt::Banktypen;

namespace {

using detail::platz;

std::string bytes(const std::string& utf8, std::size_t breite) {
    return Feld(utf8ToCp1252(utf8), breite);
}

// Values both kinds take from the project in the same places.
template <class Satz>
void gemeinsam(Satz& r, const projekt::Komponenten& komponenten, int k) {
    const auto& kp = komponenten.Stoffe.oderLeer(k).Komponente;
    // The REC positions here match the loader's: Antoine sets take 37-41 and 43-47, liquid-density
    // coefficients 14-20, Frost 25-35 and Wagner 49-60.
    r.FORMEL = bytes(kp.Formel, 16);
    r.REC(1) = kp.Molmasse;
    r.REC(2) = static_cast<float>(komponenten.Stoffe.oderLeer(k).WilsonVolumen);
    r.REC(7) = kp.Tkrit;
    r.REC(8) = kp.pkrit;
    r.REC(9) = kp.KritWert3;
    r.REC(10) = kp.Omega;
    r.REC(11) = kp.Tsiede;
    // Each Antoine set fills five consecutive positions: A, B, C, lower limit, upper limit.
    auto antoine = [&](const projekt::PLV3Satz& s, int erster) {
        r.REC(erster) = s.A;
        r.REC(erster + 1) = s.B;
        r.REC(erster + 2) = s.C;
        r.REC(erster + 3) = s.TLo;
        r.REC(erster + 4) = s.THi;
    };
    antoine(komponenten.Stoffe.oderLeer(k).PLVSatzAntoineN, 37);
    antoine(komponenten.Stoffe.oderLeer(k).PLVSatzAntoineH, 43);
    const auto& rl = komponenten.Stoffe.oderLeer(k).RhoLSatz;
    // Density coefficients K(1)..K(7) land in REC(14)..REC(20); REC(13) holds the equation code,
    // written only by speicherWerte.
    for (int n = 1; n <= 7; ++n) r.REC(13 + n) = rl.K[platz(n)];
    r.REC(21) = rl.Tcr;
    r.REC(22) = rl.TLo;
    r.REC(23) = rl.THi;
    const auto& fr = komponenten.Stoffe.oderLeer(k).PLVSatzFrost;
    const float frost[] = {fr.A, fr.B, fr.C, fr.D, fr.E, fr.F, fr.G, fr.H, fr.I};
    for (int n = 0; n < 9; ++n) r.REC(25 + n) = frost[n];
    r.REC(34) = fr.TLo;
    r.REC(35) = fr.THi;
    const auto& wa = komponenten.Stoffe.oderLeer(k).PLVSatzWagner;
    const float wagner[] = {wa.W1, wa.W2, wa.W3, wa.W4, wa.W5, wa.W6, wa.W7, wa.W8, wa.W9, wa.W10};
    for (int n = 0; n < 10; ++n) r.REC(49 + n) = wagner[n];
    r.REC(59) = wa.TLo;
    r.REC(60) = wa.THi;
    r.MODUNIF_STRUKTUR = bytes(kp.ModUnifacStruktur, 41);
    r.UNIFAC_STRUKTUR = bytes(kp.UnifacStruktur, 41);
}

template <class Satz>
void cpSatz(Satz& r, const projekt::CpSatz& s, int erster) {
    const float c[] = {s.C0, s.C1, s.C2, s.C3, s.C4};
    for (int n = 0; n < 5; ++n) r.REC(erster + n) = c[n];
    r.REC(erster + 5) = s.TLo;
    r.REC(erster + 6) = s.THi;
}

// Values beyond the common ones that the project holds: density, cp and vaporisation sets,
// formation and standard data, element sums and state.
template <class Satz>
void speicherWerte(Satz& r, const projekt::Komponenten& komponenten, int k) {
    const auto& kp = komponenten.Stoffe.oderLeer(k).Komponente;
    const auto& rl = komponenten.Stoffe.oderLeer(k).RhoLSatz;
    r.REC(13) = rl.GlCode;
    const auto& rs = komponenten.Stoffe.oderLeer(k).RhoSSatz;
    r.REC(118) = rs.GlCode;
    for (int n = 1; n <= 4; ++n) r.REC(118 + n) = rs.K[platz(n)];
    r.REC(123) = rs.TLo;
    r.REC(124) = rs.THi;
    // Heat-capacity sets sit at 62 (ideal-gas polynomial), 70 (ideal-gas sinh), 78 (liquid) and
    // 111 (solid).
    cpSatz(r, komponenten.Stoffe.oderLeer(k).CpSatzIGPoly, 62);
    const auto& sh = komponenten.Stoffe.oderLeer(k).CpSatzIGSinh;
    cpSatz(r, sh, 70);
    // A sinh set with nonzero C0 but near-zero C2 is stored with 0.1 in REC(72), the same
    // replacement the loader makes, so a saved record matches the values the loader would use.
    if (std::fabs(sh.C0) > 1e-6f && std::fabs(sh.C2) < 1e-6f) r.REC(72) = 0.1f;
    cpSatz(r, komponenten.Stoffe.oderLeer(k).CpSatzS, 111);
    cpSatz(r, komponenten.Stoffe.oderLeer(k).CpSatzL, 78);
    const auto& hlv = komponenten.Stoffe.oderLeer(k).HLVSatz;
    for (int n = 1; n <= 6; ++n) r.REC(96 + n) = hlv.K[platz(n)];
    r.REC(103) = hlv.K7;
    r.REC(104) = hlv.TLo;
    r.REC(105) = hlv.THi;
    r.REC(85) = kp.BildungHReal;
    r.REC(86) = kp.BildungHIG;
    r.REC(87) = kp.BildungGReal;
    r.REC(88) = kp.BildungGIG;
    r.REC(89) = kp.EntropieReal;
    r.REC(90) = kp.EntropieIG;
    r.REC(132) = kp.ElementEntropieSumme;
    r.REC(133) = kp.ElementExergieSumme1;
    r.REC(134) = kp.ElementExergieSumme2;
    r.REC(135) = kp.ElementExergieSumme3;
    r.REC(136) = kp.Zustand;
}

}  // namespace

StoffSatzZ06 Z06SatzBilden(const projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung,
                           const OffeneBank& bank, int k) {
    // Starting from the existing entry keeps every field the project does not hold; an unreadable
    // entry falls back to an empty record.
    StoffSatzZ06 r = bank.EintragZ06(komponenten.Stoffe.oderLeer(k).BankSatzNr).value_or(LeererZ06Satz());
    const auto& kp = komponenten.Stoffe.oderLeer(k).Komponente;
    gemeinsam(r, komponenten, k);
    (umgebung.EnglischModus ? r.NAME_E : r.NAME_D) = bytes(kp.Name, 50);
    r.CAS_NR = bytes(kp.CAS, 12);
    // Z06 keeps the project's number, while Z07 stores the substance index k cast to 16 bits.
    r.VDB_NR = kp.VdbNr;
    r.REC(94) = kp.Tschmelz;
    speicherWerte(r, komponenten, k);
    return r;
}

StoffSatzZ07 Z07SatzBilden(const projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung,
                           const OffeneBank& bank, int k, SatzUmfang umfang) {
    StoffSatzZ07 r = bank.EintragZ07(komponenten.Stoffe.oderLeer(k).BankSatzNr).value_or(LeererZ07Satz());
    const auto& kp = komponenten.Stoffe.oderLeer(k).Komponente;
    gemeinsam(r, komponenten, k);
    r.NAME_2 = bytes(kp.Name2, 107);
    // Z07 names are trimmed, and the English field is narrower (60) than the German one (107).
    if (umgebung.EnglischModus) r.NAME_E = bytes(Trimmen(kp.Name), 60);
    else r.NAME_D = bytes(Trimmen(kp.Name), 107);
    r.CAS_NR = bytes(kp.CAS, 12);
    r.VDB_NR = static_cast<std::int16_t>(k);
    r.REC(3) = kp.UniquacR;
    r.REC(4) = kp.UniquacQ;
    r.REC(94) = kp.TschmelzZ07;
    // Without AllesAusSpeicher, REC(92) and all speicherWerte positions keep the bank's or the
    // empty record's values.
    if (umfang == SatzUmfang::AllesAusSpeicher) {
        r.REC(92) = kp.Tschmelz;
        speicherWerte(r, komponenten, k);
    }
    return r;
}

BankInhalt DatenbankInhalt(const projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung,
                           const OffeneBank& bank, int art, const std::string& datum, SatzUmfang umfang) {
    // Clamped so the header count equals the number of records written; a negative count gives a
    // header with no records.
    const int n = std::clamp<int>(komponenten.AnzahlStoffe, 0, projekt::kMaxStoffe);
    BankInhalt inhalt;
    // An unknown kind returns the error with no bytes, so nothing is written.
    if (art != Banktypen::Z06 && art != Banktypen::Z07) {
        inhalt.fehler = "unbekannte Datenbankart";
        return inhalt;
    }
    inhalt.bytes = KopfSatzKodieren(BankKopfSatz{datum, static_cast<std::int16_t>(n)}, art);
    for (int k = 1; k <= n; ++k) {
        // the record as written, judged by the readers' rule
        const auto anhaengen = [&](const auto& satz) {
            // A non-empty reason marks the record meaningless for readers of the bank; the message
            // names the index and, when present, the trimmed name.
            if (const std::string warum = thermo::meaninglessBankValue(satz.Werte); !warum.empty()) {
                const std::string name = Trimmen(komponenten.Stoffe.oderLeer(k).Komponente.Name);
                inhalt.fehler = "Stoff " + std::to_string(k) + " (" + (name.empty() ? "" : name + ", ") + warum;
            }
            inhalt.bytes += Kodieren(satz);
        };
        if (art == Banktypen::Z06) anhaengen(Z06SatzBilden(komponenten, umgebung, bank, k));
        else anhaengen(Z07SatzBilden(komponenten, umgebung, bank, k, umfang));
        // The offending record was appended, but returning empty bytes with the error discards the
        // whole image, so no partial file is produced.
        if (!inhalt.fehler.empty()) return {{}, inhalt.fehler};
    }
    return inhalt;
}

SchreibErgebnis BankInhaltSchreiben(const BankInhalt& inhalt, const std::filesystem::path& ziel) {
    SchreibErgebnis e;
    e.ziel = ziel;
    // Content carrying an error never touches the target file.
    if (!inhalt.fehler.empty()) {
        e.fehler = inhalt.fehler;
        return e;
    }
    // ok and the error text are passed through from the write unchanged.
    const FileWriteResult w = writeFileAtomic(ziel, inhalt.bytes);
    e.ok = w.ok;
    e.fehler = w.error;
    return e;
}

SchreibErgebnis DatenbankSchreibenNach(const projekt::Komponenten& komponenten,
                                       const projekt::Arbeitsumgebung& umgebung, const OffeneBank& bank, int art,
                                       const std::filesystem::path& ziel, const std::string& datum, SatzUmfang umfang) {
    // Builds and writes in one call; a content error reaches the caller without any write.
    return BankInhaltSchreiben(DatenbankInhalt(komponenten, umgebung, bank, art, datum, umfang), ziel);
}

}  // namespace vestral::databank
