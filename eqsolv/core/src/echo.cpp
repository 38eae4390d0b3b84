#include "eqsolv/core/runfile.hpp"

#include <common/file_lookup.hpp>
#include <common/fixed_format.hpp>
#include <common/model_codes.hpp>

#include <fstream>

namespace vestral::eqsolv {

namespace {

// One echo file: labelled listing or plain copy, one value per record.
class Echo {
public:
    Echo(std::ofstream& out, bool listing) : out_(out), listing_(listing) {}

    void I(const std::string& label, long long v, int w) { put(label, formatI(v, w)); }
    void E(const std::string& label, double v) { put(label, formatE(v, 13, 7)); }
    void D(const std::string& label, double v) { put(label, formatD(v, 20, 14)); }
    void A(const std::string& label, const std::string& s, int w) { put(label, formatA(s, w)); }
    void separator() { out_ << " \n"; }

private:
    void put(const std::string& label, const std::string& value) {
        if (listing_) out_ << label;
        out_ << value << '\n';
    }
    std::ofstream& out_;
    bool listing_;
};

std::string i2(int i) { return formatI(i, 2); }

// Phase mark of a pure condensed component.
std::string mark(const RunInput& in, int i) {
    switch (in.I_Cp(i)) {
    case 3: return "oS";
    case 4: return "oL";
    default: return "  ";
    }
}

} // namespace

int MOD_INFI(int mode, int modeRead, const RunInput& in, const WwParam& ww, const BankData&,
             const std::string& projectRecord, const std::filesystem::path& folder) {
    std::ofstream out(resolveFileNoCase(folder, "TO_DAL2.MOD"), std::ios::binary | std::ios::trunc);
    if (!out) return 1;
    const bool listing = mode == 1;
    Echo e(out, listing);
    const int N = in.KOMP_ZAHL;
    const int R = in.NRR;

    out << formatI(listing ? (modeRead == 4 ? 5 : 3) : 0, 2) << '\n';
    e.I("KOMP_ZAHL    = ", in.KOMP_ZAHL, 2);
    e.I("IVLE(INP)    = ", in.IVLE, 2);
    e.I("ISO_TPVS     = ", in.ISO_TPVS, 2);
    e.I("IGAS         = ", in.IGAS, 2);
    const char* mrLabels[4] = {"Mi_Regel(a)  = ", "Mi_Regel(b)  = ", "Mi_Regel(c)  = ", "Mi_Regel(d)  = "};
    for (int k = 0; k < 4; ++k) e.I(mrLabels[k], in.Mi_Regel[static_cast<std::size_t>(k)], 2);
    e.I("IGL(L)       = ", in.IGL, 2);
    e.I("I_REF_ZUST   = ", in.I_REF_ZUST, 2);
    for (int i = 1; i <= N; ++i) e.I("I_Cp(" + i2(i) + ")     = ", in.I_Cp(i), 2);
    e.I("I_ULICH      = ", in.I_ULICH, 2);
    e.E("T(cp, IUL=4) = ", in.T_CP);
    e.I("I_DEF_ANF    = ", in.I_DEF_ANF, 2);
    for (int i = 1; i <= N; ++i) e.E("PO_LV(" + i2(i) + ") " + mark(in, i) + " = ", in.PO_LV(i));
    for (int i = 1; i <= N; ++i) e.I("IPT_LV(" + i2(i) + ")" + mark(in, i) + " = ", in.IPT_LV(i), 2);
    e.I("IHLV         = ", in.IHLV, 2);
    for (int i = 1; i <= N; ++i) e.E("VO_L(" + i2(i) + ") " + mark(in, i) + "  = ", in.VO_L(i));
    if (models::needs(models::kActivityModels, in.IGL, models::kWilsonVolumes))
        for (int i = 1; i <= N; ++i) e.E("V_WIL(" + i2(i) + ")    = ", ww.PAR_R[static_cast<std::size_t>(i - 1)]);
    if (models::needs(models::kActivityModels, in.IGL, models::kSizeParameters)) {
        for (int i = 1; i <= N; ++i) e.E("R_UNIQU(" + i2(i) + ")  = ", ww.PAR_R[static_cast<std::size_t>(i - 1)]);
        for (int i = 1; i <= N; ++i) e.E("Q_UNIQU(" + i2(i) + ")  = ", ww.Q_UNIQU[static_cast<std::size_t>(i - 1)]);
        e.E("Koord.-Zahl  = ", ww.KOORD_ZAHL);
    }
    for (int i = 1; i <= N; ++i) e.D("G0(" + i2(i) + ") " + mark(in, i) + "    = ", in.G0(i));
    for (int i = 1; i <= N; ++i) e.D("G0_iG(" + i2(i) + ")" + mark(in, i) + "  = ", in.G0_iG(i));
    for (int i = 1; i <= N; ++i) e.D("G0_L(" + i2(i) + ") " + mark(in, i) + "  = ", in.G0_L(i));
    e.I("I_VAR_EX     = ", in.I_VAR_EX, 3);
    e.I("Zahl RKTT    = ", in.NRR, 2);
    for (int j = 1; j <= R; ++j)
        for (int i = 1; i <= N; ++i) e.E("RNY(" + i2(i) + "," + i2(j) + ")   = ", in.RNY(i, j));
    e.I("IDAT(INP)    = ", in.IDAT, 2);
    for (int j = 1; j <= R; ++j) e.D("D(R" + i2(j) + ")G0     = ", in.DRG0(j));
    e.E("T / K        = ", in.T);
    e.E("T(anf) / K   = ", in.T_ANF);
    e.E("p / kPa      = ", in.P);
    e.E("p(anf) / kPa = ", in.P_ANF);
    e.E("V / m^3      = ", in.V_INP);
    e.E("S / H / U    = ", in.SHU_INP);
    for (int i = 1; i <= N; ++i) e.E("RN0(" + i2(i) + ")      = ", in.RN0(i));
    for (int j = 1; j <= R; ++j) e.E("Xi(anf)(" + i2(j) + ")  = ", in.XI_ANF(j));
    e.I("I_BER_METH   = ", in.I_BER_METH, 2);
    for (int i = 1; i <= N; ++i) e.D("H0_iG(" + i2(i) + ") " + mark(in, i) + " = ", in.H0_iG(i));
    for (int i = 1; i <= N; ++i) e.D("H0_L(" + i2(i) + ") " + mark(in, i) + "  = ", in.H0_L(i));
    for (int i = 1; i <= N; ++i) e.D("CP0_iG(" + i2(i) + ")" + mark(in, i) + " = ", in.CP0_iG(i));
    for (int i = 1; i <= N; ++i) e.D("CP0_L(" + i2(i) + ") " + mark(in, i) + " = ", in.CP0_L(i));
    e.E("T(Umg)       = ", in.T_UMG);
    e.E("P(Umg)       = ", in.P_UMG);
    e.E("Xi(anf)      = ", in.XI_KURVE_ANF);
    e.E("Xi(end)      = ", in.XI_KURVE_END);
    e.I("Zahl_d_Pktt  = ", in.Zahl_d_Pktt, 5);
    e.A("Pjt.-Name(E) = ", projectRecord, 10);

    if (models::echoPairBlock(in.IGAS, in.Mi_Regel[0], in.IGL))
        for (int i = 1; i < N; ++i)
            for (int j = i + 1; j <= N; ++j) {
                e.separator();
                for (int k = 1; k <= 9; k += 2) {
                    e.E("AL(" + i2(k) + "," + i2(i) + "," + i2(j) + ") = ", ww.AL(k, i, j));
                    e.E("AL(" + i2(k + 1) + "," + i2(i) + "," + i2(j) + ") = ", ww.AL(k + 1, i, j));
                    e.E("AL(" + i2(k) + "," + i2(j) + "," + i2(i) + ") = ", ww.AL(k, j, i));
                    e.E("AL(" + i2(k + 1) + "," + i2(j) + "," + i2(i) + ") = ", ww.AL(k + 1, j, i));
                }
            }
    out.flush();
    if (!out) return 1;
    out.close();
    return out ? 0 : 1;
}

} // namespace vestral::eqsolv
