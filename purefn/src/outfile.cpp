// Result file FROM_DL1.DAT (data form or listing form) and code file T1_CODES.DAT.

#include <algorithm>
#include <cmath>
#include <sstream>

#include "common/atomic_file.hpp"
#include "common/clock.hpp"
#include "common/file_lookup.hpp"
#include "common/fixed_format.hpp"
#include "common/run_codes.hpp"
#include "purefn/purefn.hpp"
#include "thermo/comp_index.hpp"

namespace vestral::purefn {

namespace {

using vestral::formatA;
using vestral::twoDigits;
using vestral::formatD;
using vestral::formatE;
using vestral::formatI;

using thermo::ix;

// A result file's text as it is formed, with the first record (from 1) holding a number field
// that cannot show its value (asterisks, or the text of a value that is not finite).
class Text {
public:
    // The record text, built up by each writer in turn and returned by resultText or codeFile.
    std::ostringstream o;
    // Zero while every field so far has fit; otherwise the 1-based record holding the first field
    // that did not. Later unfit fields leave it unchanged.
    std::size_t unfitRecord = 0;

    // Every number formatter below passes its field through fit, so an unfit field of any width or
    // form is caught.
    std::string d20(double v) { return fit(formatD(v, 20, 14)); }
    std::string e13(double v) { return fit(formatE(v, 13, 7)); }
    std::string e12(double v) { return fit(formatE(v, 12, 6)); }
    std::string i2(int v) { return fit(formatI(v, 2)); }
    std::string integer(long long v, int w) { return fit(formatI(v, w)); }
    // Iw at the end of a record: a value too wide for w columns in the columns it needs.
    std::string lastInteger(long long v, int w) {
        // The width grows to the length of the decimal text, sign included. For example, v =
        // 123456 with w = 5 gets width 6, and v = -1234 with w = 4 gets width 5.
        return integer(v, std::max(w, static_cast<int>(std::to_string(v).size())));
    }
    std::string triple(const RunData& run, int i) {
        // Three E13.7 fields joined by commas: the limit volume, the vapour volume, and the
        // ideal-gas heat capacity scaled by R.
        return e13(run.VO_V_LIM(i)) + "," + e13(run.VO_V(i)) + "," + e13(R * run.CP0_iG(i));
    }

private:
    // The record a field goes to is the one after the line ends written so far.
    std::string fit(std::string field) {
        // Only the first unfit field is kept. Its record is one more than the count of '\n'
        // characters already in the stream. With two newlines written, the field lies in record 3.
        // Text on the current line that has not ended does not change the count.
        if (unfitRecord == 0 && !vestral::valuesFit(field)) {
            const std::string sofar = o.str();
            unfitRecord = static_cast<std::size_t>(std::count(sofar.begin(), sofar.end(), '\n')) + 1;
        }
        return field;
    }
};

// Any flag that does not ask for the listing form gets the data form the front end reads.
bool listingForm(const RunData& run) { return run.TO_DAL1_MODE == 1 || run.TO_DAL1_MODE >= 3; }

// Each value takes a record of its own, in a fixed order. First the run code and one code per
// component. Then five energy arrays times RT and two heat-capacity arrays times R, each over all
// N components. Then one record per reaction, then T and P, and finally one triple per component.
void dataForm(const RunData& run, Text& t) {
    const int N = run.KOMP_ZAHL;
    const double RT = R * run.T;
    std::ostringstream& o = t.o;
    o << t.integer(run.T1_IRCODE, 4) << kEol;
    for (int i = 1; i <= N; ++i) o << t.integer(run.IRCODI(i), 4) << kEol;
    for (const CompArray* a : {&run.G0, &run.G0_iG, &run.G0_L, &run.H0_iG, &run.H0_L})
        for (int i = 1; i <= N; ++i) o << t.d20(RT * (*a)(i)) << kEol;
    for (const CompArray* a : {&run.CP0_iG, &run.CP0_L})
        for (int i = 1; i <= N; ++i) o << t.d20(R * (*a)(i)) << kEol;
    for (int j = 1; j <= run.NRR; ++j) o << t.d20(RT * run.DRG0(j)) << kEol;
    o << t.d20(run.T) << kEol << t.d20(run.P) << kEol;
    for (int i = 1; i <= N; ++i) o << t.triple(run, i) << kEol;
}

// Label by phase: gas labels below the pure solid, the solid's, the liquid's, none otherwise.
const char* byPhase(int iCp, const char* gas, const char* solid, const char* liquid) {
    // Components without a pure phase of their own get the gas label. Solid and liquid codes get
    // theirs. Any other own-phase code gets nullptr, which tells block to skip that component.
    if (!runcodes::ownPurePhase(iCp)) return gas;
    if (iCp == runcodes::heat_capacity::kPureSolid) return solid;
    if (iCp == runcodes::heat_capacity::kPureLiquid) return liquid;
    return nullptr;
}

std::string codeFile(const RunData& run) {
    const int N = run.KOMP_ZAHL;
    // This Text's unfitRecord is never read. Only the text goes to the code file.
    Text t;
    std::ostringstream& o = t.o;
    // The header repeats the run code, then T, p and IGAS on one line, laid out in fixed columns.
    o << "T1_IRCODE    = " << t.integer(run.T1_IRCODE, 4) << kEol;
    o << "T / K        = " << t.e13(run.T) << std::string(13, ' ') << "p / kPa      = " << t.e13(run.P)
      << std::string(17, ' ') << "IGAS = " << t.i2(run.IGAS) << kEol;
    o << std::string(43, ' ') << "   TKR(I)       PO(I)        V0_LIM(I)    V0V(I)       CP0V(I)" << kEol;
    for (int i = 1; i <= N; ++i) {
        o << "IRCODI(" << t.i2(i) << ")   = " << t.integer(run.IRCODI(i), 4) << "   "
          << formatA(run.bank.KOMP_NAME_D(i), 20) << " ";
        for (double v : {run.koef(KOEF::TC, i), run.PO_LV(i), run.VO_V_LIM(i), run.VO_V(i),
                         R * run.CP0_iG(i)})
            o << " " << t.e12(v);
        o << kEol;
    }
    o << kEol;
    // The three lower limits of the ideal-gas heat capacity: 2.5 R, 3.5 R and 4 R.
    o << "CPIG-Grenzwerte:  freie Atome: " << std::string(40, ' ') << "CPIG(lim) = " << t.e12(2.5 * R) << kEol;
    o << std::string(18, ' ') << "zweiatomige und dreiatomige lineare Molekuele " << "(Teststandard):"
      << std::string(4, ' ') << t.e12(3.5 * R) << kEol;
    o << std::string(18, ' ') << "mehratomige gewinkelte Molekuele: " << std::string(19, ' ') << std::string(12, ' ')
      << t.e12(4.0 * R) << kEol;
    o << kEol;
    static const char* const kExplain[] = {
        "Erlaeuterungen:",
        "  11   Virialgl. nicht sinnvoll [V0V(i) < b(PR)(i)]",
        "          Moegl. Lsg -> Temp.-Erh. / Druckabsenk.",
        "                     -> CEOS od. (formal) Idealgas",
        "  12   Waermekap. mit Polynom nicht sinnvoll [Cp/R < 0]",
        "          Moegl. Lsg -> Cp(iG)(sinh)(i)",
        "                     -> Cp(Kon)(i) = const",
        "                     -> neues Polynom",
        "                     -> I. ULICHsche Naeherung",
        "  23   Kombination von 11 und 12",
        "",
        " 101   Bedingung fuer Virialgl. p < 5000 kPa nicht erfuellt",
        " 102   (T < Tcr:) Virialgl. oder CEOS nicht sinnvoll [V0V(i) < Vcr(i)]",
        "          Moegl. Lsg -> Temp.-Erh. / Druckabsenk.",
        "                     -> (formal) Idealgas",
        " 103   Cp(iG)/R < 3.5 (aus Bewegung zweiatomiger Molekuele)",
        "          Moegl. Lsg -> Cp(iG)(sinh)(i)",
        "                     -> Cp(Kon)(i) = const",
        "                     -> neues Polynom",
        "                     -> I. ULICHsche Naeherung",
        " 203   Kombination 101 und 102",
        " 204   Kombination 101 und 103",
        " 205   Kombination 102 und 103",
        " 306   Kombination 101 und 102 und 103",
        "",
        "Komponentenzuordnung   IRCODI(I):",
        "   1   V0V(I)-Problem (V0V(i) < b(PR)(i) [Abbruch] oder V0V(i) < Vcr(i) [Warnung])",
        "   2   Cp-Problem (< 0)",
        "   3   Kombination 1 und 2",
        "   4   Warnung fuer Cp(iG)/R [< 3.5]",
        "   5   Kombination 1 [Warnung] und 4",
    };
    // Fixed explanation lines for the codes, written unchanged after the values.
    for (const char* l : kExplain) o << l << kEol;
    return o.str();
}

void listingHead(const RunData& run, Text& t) {
    std::ostringstream& o = t.o;
    // The listing opens with the same code records as the code file.
    o << "T1_IRCODE    = " << t.integer(run.T1_IRCODE, 4) << kEol;
    for (int i = 1; i <= run.KOMP_ZAHL; ++i) o << "IRCODI(" << t.i2(i) << ")   = " << t.integer(run.IRCODI(i), 4) << kEol;
}

void listingBody(const RunData& run, Text& t) {
    const int N = run.KOMP_ZAHL;
    const double RT = R * run.T;
    // Only IVLE 2 and 3 add the liquid-phase blocks and the liquid values further down.
    const bool liquid = run.IVLE == 2 || run.IVLE == 3;
    std::ostringstream& o = t.o;
    const auto d20 = [&t](double v) { return t.d20(v); };
    const auto e13 = [&t](double v) { return t.e13(v); };
    // One line per component by phase; `rest` follows the index (gas, solid, liquid).
    auto block = [&](const char* g, const char* s, const char* l, const char* rg, const char* rs, const char* rl,
                     auto value, auto fmt) {
        for (int i = 1; i <= N; ++i) {
            const int c = run.I_Cp(i);
            const char* label = byPhase(c, g, s, l);
            if (!label) continue;
            o << label << t.i2(i) << byPhase(c, rg, rs, rl) << fmt(value(i, c)) << kEol;
        }
    };
    // Makes a value function that scales one run array. It holds the array by reference; the array
    // lives in run, which outlasts every block call.
    auto at = [&](const CompArray& a, double scale) { return [&a, scale](int i, int) { return scale * a(i); }; };
    block("G0(", "G0_oS(", "G0_oL(", ")       = ", ")    = ", ")    = ", at(run.G0, RT), d20);
    block("G0_iG(", "G0_oS(", "G0_oL(", ")    = ", ")    = ", ")    = ", at(run.G0_iG, RT), d20);
    if (liquid)
        block("G0_L(", "G0_oS(", "G0_oL(", ")     = ", ")    = ", ")    = ",
              [&](int i, int c) { return RT * (c == 4 ? run.G0_iG : run.G0_L)(i); }, d20);
    block("H0_iG(", "H0_oS(", "H0_oL(", ")    = ", ")    = ", ")    = ", at(run.H0_iG, RT), d20);
    if (liquid)
        block("H0_L(", "H0_oS(", "H0_oL(", ")     = ", ")    = ", ")    = ",
              [&](int i, int c) { return RT * (c == 4 ? run.H0_iG : run.H0_L)(i); }, d20);
    block("Cp0_iG(", "Cp0_oS(", "Cp0_oL(", ")   = ", ")   = ", ")   = ", at(run.CP0_iG, R), d20);
    if (liquid)
        block("Cp0_L(", "Cp0_oS(", "Cp0_oL(", ")    = ", ")   = ", ")   = ",
              [&](int i, int c) { return R * (c == 4 ? run.CP0_iG : run.CP0_L)(i); }, d20);
    // One ΔG0 record per reaction, scaled by RT like the data form.
    for (int j = 1; j <= run.NRR; ++j) o << "del(R" << t.i2(j) << ")G0   = " << t.d20(RT * run.DRG0(j)) << kEol;
    o << "T / K        = " << t.d20(run.T) << kEol;
    o << "p / kPa      = " << t.d20(run.P) << kEol;
    for (int i = 1; i <= N; ++i) o << "VGr,VV,CP(" << t.i2(i) << ")= " << t.triple(run, i) << kEol;
    o << kEol << "Zusatzangaben zur Thermo.-Ber." << kEol;
    o << "Version vom    " << formatA(run.VERSION_DATUM, 10) << kEol;
    // The calculation time comes from the system clock, so two listings of the same run differ in
    // this record.
    const vestral::ClockTime now = vestral::systemClock();
    o << "Berechn.-Datum " << twoDigits(now.year) << '-' << twoDigits(now.month) << '-' << twoDigits(now.day) << ' '
      << twoDigits(now.hour) << ':' << twoDigits(now.minute) << ':' << twoDigits(now.second) << kEol << kEol;
    o << "IVLE(OUT)    = " << t.i2(run.IVLE) << kEol;
    o << "IGAS         = " << t.i2(run.IGAS) << kEol;
    o << "I_ULICH      = " << t.i2(run.I_ULICH) << kEol;
    // The temperature T_CP is printed only when I_ULICH is 4.
    if (run.I_ULICH == 4) o << "T(cp, IUL=4) = " << t.e13(run.T_CP) << kEol;
    for (int j = 1; j <= run.NRR; ++j)
        for (int i = 1; i <= N; ++i)
            o << "RNY(" << t.i2(i) << "," << t.i2(j) << ")   = " << t.e13(run.RNY(i, j)) << kEol;
    for (int j = 1; j <= run.NRR; ++j) {
        const double mg = -run.DRG0(j);
        // K = exp(-DRG0) is printed only while -DRG0 < 200. For example, DRG0 = -250 gives mg =
        // 250, and 0.0 is printed.
        o << "RK(R" << t.i2(j) << ")      = " << t.e13(mg < 200.0 ? std::exp(mg) : 0.0) << kEol;
    }
    for (int i = 1; i <= N; ++i)
        if (!runcodes::ownPurePhase(run.I_Cp(i))) {
            const double phi = run.PHI0S(i);
            // A coefficient at or below 1e-11 prints 0.0 instead of its logarithm.
            o << "LN PHI*0(" << t.i2(i) << ") = " << t.e13(phi > 1e-11 ? std::log(phi) : 0.0) << kEol;
        }
    block("VO_V(", "VO_oS(", "VO_oL(", ")     = ", ")    = ", ")    = ", at(run.VO_V, 1.0), e13);
    for (int i = 1; i <= N; ++i) o << "VO_V_LIM(" << t.i2(i) << ") = " << t.e13(run.VO_V_LIM(i)) << kEol;
    if (liquid) {
        block("VO_L(", "VO_oS(", "VO_oL(", ")     = ", ")    = ", ")    = ", at(run.VO_L, 1.0), e13);
        for (int i = 1; i <= N; ++i) {
            if (runcodes::ownPurePhase(run.I_Cp(i))) continue;
            const double tc = run.koef(KOEF::TC, i);
            // The same PO_LV value is labelled k_H when a critical temperature above 1e-11 K is
            // given and T has reached it. Otherwise it is labelled PO_LV.
            if (tc > 1e-11 && run.T >= tc)
                o << "k_H(" << t.i2(i) << ")      = " << t.e13(run.PO_LV(i)) << kEol;
            else
                o << "PO_LV(" << t.i2(i) << ")    = " << t.e13(run.PO_LV(i)) << kEol;
        }
        for (int i = 1; i <= N; ++i)
            if (!runcodes::ownPurePhase(run.I_Cp(i)))
                o << "H0_LV(" << t.i2(i) << ")    = " << t.e13(RT * run.H0_LV(i)) << " (" << t.i2(run.IHLV) << ")" << kEol;
    }
    for (int i = 1; i <= N; ++i) {
        const int c = run.I_Cp(i);
        o << "KOMP.(" << t.i2(i) << ") "
          << (c == runcodes::heat_capacity::kPureSolid ? "oS" : c == runcodes::heat_capacity::kPureLiquid ? "oL" : "  ")
          << " = "
          << formatA(run.bank.KOMP_NAME_D(i), 20) << kEol;
    }
    for (int i = 1; i <= N; ++i) o << "CAS-NR(" << t.i2(i) << ")   = " << formatA(run.bank.CAS_NR(i), 12) << kEol;
    // The last record of the listing. A number wider than five digits widens its field instead of
    // turning into asterisks.
    for (int i = 1; i <= N; ++i) o << "VDB-NR(" << t.i2(i) << ")   = " << t.lastInteger(run.bank.VDB_NR(i), 5) << kEol;
}

} // namespace

// The unfit record travels with the text, so the caller learns which record could not show its
// value.
ResultText resultText(const RunData& run) {
    Text t;
    if (listingForm(run)) {
        listingHead(run, t);
        listingBody(run, t);
    } else {
        dataForm(run, t);
    }
    return {t.o.str(), t.unfitRecord};
}

int OUTFILE(const fs::path& dir, const RunData& run, const ResultText& result, std::string* why) {
    // Copies a failed write's error into why, when why is given, and passes the success flag on.
    auto written = [why](const vestral::FileWriteResult& w) {
        if (!w.ok && why) *why = w.error;
        return w.ok;
    };
    // The code file is written first, and only in listing form with a run code of 1 or more. If
    // that write fails, the result file is not written and 1 is returned.
    if (listingForm(run) && run.T1_IRCODE >= 1) {
        if (!written(vestral::writeFileAtomic(vestral::resolveFileNoCase(dir, kCodeFile), codeFile(run)))) return 1;
    }
    // Both names go through resolveFileNoCase in dir before the atomic write. Returns 0 on
    // success, else 1.
    return written(vestral::writeFileAtomic(vestral::resolveFileNoCase(dir, kResultFile), result.text)) ? 0 : 1;
}

} // namespace vestral::purefn
