/*
 * Builds the text records of the diagram file and writes them. The string builders produce the
 * course and start-amount headers, the extent record, and two column-title lines. The row-value
 * builders list each point's numbers in the same column order as those titles, and tableRow turns
 * such a list into one line. Every number goes through graValue, so a non-finite value is written
 * as kMissingValue rather than breaking the column layout. GraFile writes each line with a CR LF
 * ending and keeps a failure flag that stays set until the file is opened again.
 */
#include "eqsolv/core/diagram.hpp"

#include <common/fixed_format.hpp>

#include <cmath>
#include <utility>

namespace vestral::eqsolv {

namespace {

using Caption = std::pair<int, const char*>;

// Each caption is a count of blanks followed by its text. The pairs are joined with no separator,
// so the spacing of a title line comes only from those counts.
std::string captions(const std::vector<Caption>& list) {
    std::string s;
    for (const auto& [blanks, text] : list) s += formatX(blanks) + text;
    return s;
}

} // namespace

std::string graValue(double v) { return formatE(std::isfinite(v) ? v : kMissingValue, 13, 7); }

// Both branches write the same three mode fields. They differ only in the bracketed end tag and
// one extra blank before IVLE.
std::string courseRecord(int M, bool withEnd, int IVLE, int IGAS, int IGL) {
    std::string s = "Z-ksi-Verlauf," + formatX(2) + "Zahl der DS, = " + formatI(M, 4);
    if (withEnd)
        s += ", [mit ksi(end)], IVLE, = " + formatI(IVLE, 2) + ", IGAS, = " + formatI(IGAS, 2) + ",  IGL, = " +
             formatI(IGL, 2);
    else
        s += ", [ohne ksi(end)],  IVLE, = " + formatI(IVLE, 2) + ",  IGAS, = " + formatI(IGAS, 2) + ",  IGL, = " +
             formatI(IGL, 2);
    return s;
}

std::string startAmountRecord(int KOMP_ZAHL, const CompArray& RN0) {
    std::string s = "RN0( 1), bis, RN0(" + formatI(KOMP_ZAHL, 2) + "):, " + formatX(5);
    for (int i = 1; i <= KOMP_ZAHL; ++i) {
        s += graValue(RN0(i));
        // Example: with 3 components every value gets a comma after it. With 25 components the
        // last value has none, so 24 commas are written.
        if (i < KOMP_ZAHL || KOMP_ZAHL <= 20) s += ",";
    }
    return s;
}

std::string extentRecord(double xiMin, double xiEnd, double xiMax, int held) {
    return "[ksi(min), ksi(end), ksi(max)], / kmol:, " + formatX(2) + graValue(xiMin) + "," + graValue(xiEnd) + "," +
           graValue(xiMax) + ", ISO_TPVS, = " + formatI(held, 2);
}

// Returns an empty string for any held outside 1..6, before the suffix table is indexed. The first
// 14 captions are shared. The nine that follow depend on the held pair, and the four heat-capacity
// captions with that pair's suffix close the line.
std::string ksiTitle(int held) {
    static const char* const suffix[] = {"TP", "TV", "SP", "SV", "HP", "UV"};
    if (held < 1 || held > 6) return {};
    std::vector<Caption> c = {{4, "LFD_NR,"}, {6, "ksi/kmol,"}, {4, held == 1 ? "SUM_n(hom)," : "SUM n(hom),"},
                              {7, "T/K,"},    {9, "p/kPa,"},    {7, "V/m**3,"},
                              {9, "S  ,"},    {9, "T S ,"},     {9, "G   ,"},
                              {9, "A   ,"},   {9, "H   ,"},     {9, "U   ,"},
                              {7, " DRZ_CHA,"}, {4, "STOICH_PROD,"}};
    switch (held) {
    case 1:
        c.insert(c.end(), {{4, "DRG_TP,"}, {7, "DRA_TP,"}, {7, "DRH_TP,"}, {7, "DRU_TP,"}, {7, "DRS_TP,"},
                           {7, "DRV_TP,"}, {6, "DRP_TP = 0,"}, {3, "DRT_TP = 0,"}, {4, "d2Gdxi2_TP,"}});
        break;
    case 2:
        c.insert(c.end(), {{4, "DRG_TV,"}, {7, "DRA_TV,"}, {7, "DRH_TV,"}, {7, "DRU_TV,"}, {7, "DRS_TV,"},
                           {6, "DRV_TV = 0,"}, {4, "DRP_TV,"}, {6, "DRT_TV = 0,"}, {2, "[d2Adxi2_TV],"}});
        break;
    case 3:
        c.insert(c.end(), {{4, "DRG_SP,"}, {7, "DRA_SP,"}, {7, "DRH_SP,"}, {7, "DRU_SP,"}, {6, "DRS_SP = 0,"},
                           {4, "DRV_SP,"}, {6, "DRP_SP = 0,"}, {4, "DRT_SP,"}, {5, "[d2Hdxi2_SP],"}});
        break;
    case 4:
        c.insert(c.end(), {{4, "DRG_SV,"}, {7, "DRA_SV,"}, {7, "DRH_SV,"}, {7, "DRU_SV,"}, {6, "DRS_SV = 0,"},
                           {3, "DRV_SV = 0,"}, {4, "DRP_SV,"}, {7, "DRT_SV,"}, {5, "[d2Udxi2_SV],"}});
        break;
    case 5:
        c.insert(c.end(), {{4, "DRG_HP,"}, {7, "DRA_HP,"}, {6, "DRH_HP = 0,"}, {4, "DRU_HP,"}, {7, "DRS_HP,"},
                           {7, "DRV_HP,"}, {6, "DRP_HP = 0,"}, {4, "DRT_HP,"}, {5, "[d2Sdxi2_HP],"}});
        break;
    default:
        c.insert(c.end(), {{4, "DRG_UV,"}, {7, "DRA_UV,"}, {7, "DRH_UV,"}, {6, "DRU_UV = 0,"}, {4, "DRS_UV,"},
                           {6, "DRV_UV = 0,"}, {4, "DRP_UV,"}, {7, "DRT_UV,"}, {5, "[d2Sdxi2_UV],"}});
        break;
    }
    const std::string sx = suffix[held - 1];
    return captions(c) + formatX(3) + "  CP,  " + formatX(7) + "  CV,  " + formatX(6) + "DRCP_" + sx + "," +
           formatX(6) + "DRCV_" + sx + ",";
}

std::string dzTitle() {
    return captions({{4, "LFD_NR,"},   {6, "ksi/kmol,"}, {6, "SUM_n/kmol,"}, {6, " DPDT, "},   {7, " DVDT, "},
                     {7, "DSP_SV,"},   {7, "DHP_UV,"},   {7, "  CP,  "},     {7, "  CV,  "},   {7, " DRCP, "},
                     {7, " DRCV, "},   {7, "DRG_TP,"},   {7, "DRA_TP,"},     {7, "DRH_TP,"},   {7, "DRU_TP,"},
                     {7, "DRS_TP,"},   {7, "DRV_TP,"},   {7, "d2Gdx2,"},     {7, "DRG_TV,"},   {7, "DRA_TV,"},
                     {7, "DRH_TV,"},   {7, "DRU_TV,"},   {7, "DRS_TV,"},     {7, "DRP_TV,"},   {6, "[d2Adx2],"},
                     {6, "DRG_SP,"},   {7, "DRA_SP,"},   {7, "DRH_SP,"},     {7, "DRU_SP,"},   {7, "DRV_SP,"},
                     {7, "DRT_SP,"},   {6, "[d2Hdx2],"}, {6, "DRG_SV,"},     {7, "DRA_SV,"},   {7, "DRH_SV,"},
                     {7, "DRU_SV,"},   {7, "DRP_SV,"},   {7, "DRT_SV,"},     {6, "[d2Udx2],"}, {6, "DRG_HP,"},
                     {7, "DRA_HP,"},   {7, "DRU_HP,"},   {7, "DRS_HP,"},     {7, "DRV_HP,"},   {7, "DRT_HP,"},
                     {5, "[d2Spdx2],"}, {6, "DRG_UV,"},  {7, "DRA_UV,"},     {7, "DRH_UV,"},   {7, "DRS_UV,"},
                     {7, "DRP_UV,"},   {7, "DRT_UV,"},   {4, "[d2Svdx2],"}});
}

// Writes six blanks, the running number four wide, and then the values separated by commas, with
// no comma after the last one.
std::string tableRow(int lfd, const std::vector<double>& values) {
    std::string s = formatX(6) + formatI(lfd, 4) + ", " + formatX(3);
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k > 0) s += ",";
        s += graValue(values[k]);
    }
    return s;
}

// The 13 leading values line up with the shared captions after LFD_NR. An out-of-range held falls
// back to the first pair, so a row is still produced even when ksiTitle gave no title.
std::vector<double> ksiRowValues(const ExtentPoint& pt, const ExtentFunctions& f, int held, double lnPi) {
    std::vector<double> v = {pt.xi, pt.N, pt.T, pt.p, f.V, f.S, pt.T * f.S, f.G, f.A, f.H, f.U, f.DRZ_CHA, lnPi};
    const auto& row = f.pair[static_cast<std::size_t>(held >= 1 && held <= 6 ? held - 1 : 0)];
    v.insert(v.end(), row.begin(), row.end());
    // Only held 1 gets the second derivative here. For the other pairs the bracketed last column
    // is filled with 0.
    v.push_back(held == 1 ? f.D2 : 0.0);
    v.insert(v.end(), {f.Cp, f.Cv, f.dcp, f.dcv});
    return v;
}

// The ten leading values line up with dzTitle's captions from ksi to DRCV. Each pair then adds
// seven columns, which gives 52 values after the running number.
std::vector<double> dzRowValues(const ExtentPoint& pt, const ExtentFunctions& f) {
    std::vector<double> v = {pt.xi, pt.N, f.DPDT, f.DVDT, f.DSP_SV, f.DHP_UV, f.Cp, f.Cv, f.dcp, f.dcv};
    // The six columns of each held pair: all but the two that vanish for it, then D2.
    static const int skip[6][2] = {{kDRP, kDRT}, {kDRV, kDRT}, {kDRS, kDRP}, {kDRS, kDRV}, {kDRH, kDRP}, {kDRU, kDRV}};
    for (int k = 0; k < 6; ++k) {
        for (int col = 0; col < 8; ++col)
            if (col != skip[k][0] && col != skip[k][1]) v.push_back(f.pair[static_cast<std::size_t>(k)][static_cast<std::size_t>(col)]);
        v.push_back(f.D2);
    }
    return v;
}

// Opening clears any earlier failure. The file is truncated and opened in binary mode, so the CR
// LF endings written by record reach the file unchanged.
bool GraFile::open(const std::filesystem::path& path) {
    failed_ = false;
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_.is_open()) failed_ = true;
    return !failed_;
}

// Once a write has failed, every later record is refused. A caller can therefore check the result
// of the last call, or of close, instead of checking each line.
bool GraFile::record(const std::string& line) {
    if (failed_ || !out_.is_open()) return false;
    out_ << line << "\r\n";
    if (!out_) failed_ = true;
    return !failed_;
}

// Closing an unopened file does nothing. Otherwise a failed flush sets the failure flag before the
// stream is closed.
void GraFile::close() {
    if (!out_.is_open()) return;
    out_.flush();
    if (!out_) failed_ = true;
    out_.close();
}

} // namespace vestral::eqsolv
