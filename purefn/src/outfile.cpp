// Result file FROM_DL1.DAT (data form or listing form) and code file T1_CODES.DAT.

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

std::string d20(double v) { return formatD(v, 20, 14); }
std::string e13(double v) { return formatE(v, 13, 7); }
std::string e12(double v) { return formatE(v, 12, 6); }
std::string i2(int v) { return formatI(v, 2); }

std::string triple(const RunData& run, int i) {
    return e13(run.VO_V_LIM(i)) + "," + e13(run.VO_V(i)) + "," + e13(R * run.CP0_iG(i));
}

std::string dataForm(const RunData& run) {
    const int N = run.KOMP_ZAHL;
    const double RT = R * run.T;
    std::ostringstream o;
    o << formatI(run.T1_IRCODE, 4) << kEol;
    for (int i = 1; i <= N; ++i) o << formatI(run.IRCODI(i), 4) << kEol;
    for (const CompArray* a : {&run.G0, &run.G0_iG, &run.G0_L, &run.H0_iG, &run.H0_L})
        for (int i = 1; i <= N; ++i) o << d20(RT * (*a)(i)) << kEol;
    for (const CompArray* a : {&run.CP0_iG, &run.CP0_L})
        for (int i = 1; i <= N; ++i) o << d20(R * (*a)(i)) << kEol;
    for (int j = 1; j <= run.NRR; ++j) o << d20(RT * run.DRG0(j)) << kEol;
    o << d20(run.T) << kEol << d20(run.P) << kEol;
    for (int i = 1; i <= N; ++i) o << triple(run, i) << kEol;
    return o.str();
}

// Label by phase: gas labels below the pure solid, the solid's, the liquid's, none otherwise.
const char* byPhase(int iCp, const char* gas, const char* solid, const char* liquid) {
    if (!runcodes::ownPurePhase(iCp)) return gas;
    if (iCp == runcodes::heat_capacity::kPureSolid) return solid;
    if (iCp == runcodes::heat_capacity::kPureLiquid) return liquid;
    return nullptr;
}

std::string codeFile(const RunData& run) {
    const int N = run.KOMP_ZAHL;
    std::ostringstream o;
    o << "T1_IRCODE    = " << formatI(run.T1_IRCODE, 4) << kEol;
    o << "T / K        = " << e13(run.T) << std::string(13, ' ') << "p / kPa      = " << e13(run.P)
      << std::string(17, ' ') << "IGAS = " << i2(run.IGAS) << kEol;
    o << std::string(43, ' ') << "   TKR(I)       PO(I)        V0_LIM(I)    V0V(I)       CP0V(I)" << kEol;
    for (int i = 1; i <= N; ++i) {
        o << "IRCODI(" << i2(i) << ")   = " << formatI(run.IRCODI(i), 4) << "   "
          << formatA(run.bank.KOMP_NAME_D(i), 20) << " ";
        for (double v : {run.koef(KOEF::TC, i), run.PO_LV(i), run.VO_V_LIM(i), run.VO_V(i),
                         R * run.CP0_iG(i)})
            o << " " << e12(v);
        o << kEol;
    }
    o << kEol;
    o << "CPIG-Grenzwerte:  freie Atome: " << std::string(40, ' ') << "CPIG(lim) = " << e12(2.5 * R) << kEol;
    o << std::string(18, ' ') << "zweiatomige und dreiatomige lineare Molekuele " << "(Teststandard):"
      << std::string(4, ' ') << e12(3.5 * R) << kEol;
    o << std::string(18, ' ') << "mehratomige gewinkelte Molekuele: " << std::string(19, ' ') << std::string(12, ' ')
      << e12(4.0 * R) << kEol;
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
    for (const char* l : kExplain) o << l << kEol;
    return o.str();
}

std::string listingHead(const RunData& run) {
    std::ostringstream o;
    o << "T1_IRCODE    = " << formatI(run.T1_IRCODE, 4) << kEol;
    for (int i = 1; i <= run.KOMP_ZAHL; ++i) o << "IRCODI(" << i2(i) << ")   = " << formatI(run.IRCODI(i), 4) << kEol;
    return o.str();
}

std::string listingBody(const RunData& run) {
    const int N = run.KOMP_ZAHL;
    const double RT = R * run.T;
    const bool liquid = run.IVLE == 2 || run.IVLE == 3;
    std::ostringstream o;
    // One line per component by phase; `rest` follows the index (gas, solid, liquid).
    auto block = [&](const char* g, const char* s, const char* l, const char* rg, const char* rs, const char* rl,
                     auto value, auto fmt) {
        for (int i = 1; i <= N; ++i) {
            const int c = run.I_Cp(i);
            const char* label = byPhase(c, g, s, l);
            if (!label) continue;
            o << label << i2(i) << byPhase(c, rg, rs, rl) << fmt(value(i, c)) << kEol;
        }
    };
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
    for (int j = 1; j <= run.NRR; ++j) o << "del(R" << i2(j) << ")G0   = " << d20(RT * run.DRG0(j)) << kEol;
    o << "T / K        = " << d20(run.T) << kEol;
    o << "p / kPa      = " << d20(run.P) << kEol;
    for (int i = 1; i <= N; ++i) o << "VGr,VV,CP(" << i2(i) << ")= " << triple(run, i) << kEol;
    o << kEol << "Zusatzangaben zur Thermo.-Ber." << kEol;
    o << "Version vom    " << formatA(run.VERSION_DATUM, 10) << kEol;
    const vestral::ClockTime now = vestral::systemClock();
    o << "Berechn.-Datum " << twoDigits(now.year) << '-' << twoDigits(now.month) << '-' << twoDigits(now.day) << ' '
      << twoDigits(now.hour) << ':' << twoDigits(now.minute) << ':' << twoDigits(now.second) << kEol << kEol;
    o << "IVLE(OUT)    = " << i2(run.IVLE) << kEol;
    o << "IGAS         = " << i2(run.IGAS) << kEol;
    o << "I_ULICH      = " << i2(run.I_ULICH) << kEol;
    if (run.I_ULICH == 4) o << "T(cp, IUL=4) = " << e13(run.T_CP) << kEol;
    for (int j = 1; j <= run.NRR; ++j)
        for (int i = 1; i <= N; ++i)
            o << "RNY(" << i2(i) << "," << i2(j) << ")   = " << e13(run.RNY(i, j)) << kEol;
    for (int j = 1; j <= run.NRR; ++j) {
        const double mg = -run.DRG0(j);
        o << "RK(R" << i2(j) << ")      = " << e13(mg < 200.0 ? std::exp(mg) : 0.0) << kEol;
    }
    for (int i = 1; i <= N; ++i)
        if (!runcodes::ownPurePhase(run.I_Cp(i))) {
            const double phi = run.PHI0S(i);
            o << "LN PHI*0(" << i2(i) << ") = " << e13(phi > 1e-11 ? std::log(phi) : 0.0) << kEol;
        }
    block("VO_V(", "VO_oS(", "VO_oL(", ")     = ", ")    = ", ")    = ", at(run.VO_V, 1.0), e13);
    for (int i = 1; i <= N; ++i) o << "VO_V_LIM(" << i2(i) << ") = " << e13(run.VO_V_LIM(i)) << kEol;
    if (liquid) {
        block("VO_L(", "VO_oS(", "VO_oL(", ")     = ", ")    = ", ")    = ", at(run.VO_L, 1.0), e13);
        for (int i = 1; i <= N; ++i) {
            if (runcodes::ownPurePhase(run.I_Cp(i))) continue;
            const double tc = run.koef(KOEF::TC, i);
            if (tc > 1e-11 && run.T >= tc)
                o << "k_H(" << i2(i) << ")      = " << e13(run.PO_LV(i)) << kEol;
            else
                o << "PO_LV(" << i2(i) << ")    = " << e13(run.PO_LV(i)) << kEol;
        }
        for (int i = 1; i <= N; ++i)
            if (!runcodes::ownPurePhase(run.I_Cp(i)))
                o << "H0_LV(" << i2(i) << ")    = " << e13(RT * run.H0_LV(i)) << " (" << i2(run.IHLV) << ")" << kEol;
    }
    for (int i = 1; i <= N; ++i) {
        const int c = run.I_Cp(i);
        o << "KOMP.(" << i2(i) << ") "
          << (c == runcodes::heat_capacity::kPureSolid ? "oS" : c == runcodes::heat_capacity::kPureLiquid ? "oL" : "  ")
          << " = "
          << formatA(run.bank.KOMP_NAME_D(i), 20) << kEol;
    }
    for (int i = 1; i <= N; ++i) o << "CAS-NR(" << i2(i) << ")   = " << formatA(run.bank.CAS_NR(i), 12) << kEol;
    for (int i = 1; i <= N; ++i) o << "VDB-NR(" << i2(i) << ")   = " << formatI(run.bank.VDB_NR(i), 5) << kEol;
    return o.str();
}

} // namespace

std::size_t overflowingRecord(const RunData& run) {
    std::istringstream in(dataForm(run));
    std::size_t record = 0;
    for (std::string line; std::getline(in, line);) {
        ++record;
        if (!vestral::valuesFit(line)) return record;
    }
    return 0;
}

int OUTFILE(const fs::path& dir, const RunData& run, std::string* why) {
    auto written = [why](const vestral::FileWriteResult& w) {
        if (!w.ok && why) *why = w.error;
        return w.ok;
    };
    const bool listing = run.TO_DAL1_MODE == 1 || run.TO_DAL1_MODE >= 3;
    if (listing && run.T1_IRCODE >= 1) {
        if (!written(vestral::writeFileAtomic(vestral::resolveFileNoCase(dir, kCodeFile), codeFile(run)))) return 1;
    }
    // Any flag that does not ask for the listing form gets the data form the front end reads.
    const std::string text = listing ? listingHead(run) + listingBody(run) : dataForm(run);
    return written(vestral::writeFileAtomic(vestral::resolveFileNoCase(dir, kResultFile), text)) ? 0 : 1;
}

} // namespace vestral::purefn
