// Listing form of a vapour-liquid run with a pure solid, a pure liquid and a component above its
// critical temperature: labels by phase, the liquid blocks and the values against the data form.

#include "fixture.hpp"

namespace {

using namespace vestral::purefn::test;
using vestral::thermo::KOEF;

struct LiquidRun {
    TempDir listing, data;
    LiquidRun() {
        const Substance w = waterWithLiquidData();
        Substance solid{"C10H8", "Naphthalene", "Naphthalin", "91-20-3", 2, {}};
        solid.slot(KOEF::M, 128.174).slot(KOEF::TC, 748.4).slot(KOEF::PC, 4051.0).slot(KOEF::OMEGA, 0.302);
        solid.slot(KOEF::CP_S, 165.0).slot(KOEF::RHO_S, 1025.0);
        Substance liquid = w;
        liquid.nameD = "Wasser fl.";
        liquid.vdb = -32768;  // as wide as the bank's 16-bit field: beyond I5, written whole
        liquid.slot(KOEF::CP_L, 75.3).slot(KOEF::HF_COND, -285830).slot(KOEF::GF_COND, -237129);
        Substance above = w; // made up: the same data with a critical temperature below the run's
        above.nameD = "Ueberkritisch";
        above.slot(KOEF::TC, 300.0);
        RunFile rf(4);
        rf.iRef = 0;
        rf.iCp = {1, 3, 4, 1};
        rf.iptLv = {1, 0, 0, 1};
        rf.ivle = 3;
        rf.ihlv = 2;
        rf.voL = {0.018, 0.0, 0.018, 0.018};
        rf.rny = {{-1, 0, 1, 0}, {0, 1, 0, 0}};
        rf.T = 350.0;
        for (const TempDir* d : {&listing, &data}) {
            rf.mode = d == &listing ? 1 : 0;
            writeBank(d->path, {w, solid, liquid, above});
            rf.write(d->path);
            EXPECT_TRUE(runPurefn(d->path));
        }
    }
};

TEST(ListingForm, VapourLiquidRunByPhase) {
    LiquidRun run;
    const auto l = lines(run.listing.path / "FROM_DL1.DAT");
    const auto d = lines(run.data.path / "FROM_DL1.DAT");
    const int N = 4, NR = 2;
    ASSERT_EQ(d.size(), static_cast<std::size_t>(1 + 8 * N + NR + 2 + N));
    // The listing alone: no data-form record stands in front of it.
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], "T1_IRCODE    =    0");
    ASSERT_EQ(d[0], "   0");
    // Data-form record of block b (0 = G0 .. 6 = CP0_L) for component i.
    auto rec = [&](int b, int i) { return d[static_cast<std::size_t>(1 + N + b * N + i - 1)]; };
    enum { G0, G0_iG, G0_L, H0_iG, H0_L, CP0_iG, CP0_L };

    // Label and expected value string of every line before the additional information.
    std::vector<std::pair<std::string, std::string>> want = {{"T1_IRCODE    = ", "   0"}};
    for (int i = 1; i <= N; ++i) want.push_back({"IRCODI( " + std::to_string(i) + ")   = ", "   0"});
    // Gas, solid and liquid labels; the liquid blocks show the liquid value of a fluid or solid
    // component and the ideal-gas (own-phase) value of a pure liquid.
    struct Block {
        const char *gas, *solid, *liquid;
        int fluidValue, solidValue, liquidValue;
    };
    const Block blocks[] = {
        {"G0( %d)       = ", "G0_oS( %d)    = ", "G0_oL( %d)    = ", G0, G0, G0},
        {"G0_iG( %d)    = ", "G0_oS( %d)    = ", "G0_oL( %d)    = ", G0_iG, G0_iG, G0_iG},
        {"G0_L( %d)     = ", "G0_oS( %d)    = ", "G0_oL( %d)    = ", G0_L, G0_L, G0_iG},
        {"H0_iG( %d)    = ", "H0_oS( %d)    = ", "H0_oL( %d)    = ", H0_iG, H0_iG, H0_iG},
        {"H0_L( %d)     = ", "H0_oS( %d)    = ", "H0_oL( %d)    = ", H0_L, H0_L, H0_iG},
        {"Cp0_iG( %d)   = ", "Cp0_oS( %d)   = ", "Cp0_oL( %d)   = ", CP0_iG, CP0_iG, CP0_iG},
        {"Cp0_L( %d)    = ", "Cp0_oS( %d)   = ", "Cp0_oL( %d)   = ", CP0_L, CP0_L, CP0_iG},
    };
    const int iCp[] = {1, 3, 4, 1};
    for (const Block& b : blocks)
        for (int i = 1; i <= N; ++i) {
            const int c = iCp[i - 1];
            char label[32];
            std::snprintf(label, sizeof label, c < 3 ? b.gas : c == 3 ? b.solid : b.liquid, i);
            want.push_back({label, rec(c < 3 ? b.fluidValue : c == 3 ? b.solidValue : b.liquidValue, i)});
        }
    for (int j = 1; j <= NR; ++j)
        want.push_back({"del(R " + std::to_string(j) + ")G0   = ", d[static_cast<std::size_t>(1 + 8 * N + j - 1)]});
    want.push_back({"T / K        = ", d[1 + 8 * N + NR]});
    want.push_back({"p / kPa      = ", d[1 + 8 * N + NR + 1]});
    for (int i = 1; i <= N; ++i)
        want.push_back({"VGr,VV,CP( " + std::to_string(i) + ")= ", d[static_cast<std::size_t>(1 + 8 * N + NR + 2 + i - 1)]});
    ASSERT_GT(l.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(l[k], want[k].first + want[k].second) << k;

    // After the additional information: the line labels in order (values are not repeated in the
    // data form, so only their form is checked here).
    std::size_t k = want.size();
    EXPECT_EQ(l[k], "");
    k += 5;
    const std::vector<std::string> labels = {
        "IVLE(OUT)    =  3", "IGAS         =  0", "I_ULICH      =  0", "RNY( 1, 1)   = ", "RNY( 2, 1)   = ",
        "RNY( 3, 1)   = ", "RNY( 4, 1)   = ", "RNY( 1, 2)   = ", "RNY( 2, 2)   = ", "RNY( 3, 2)   = ",
        "RNY( 4, 2)   = ", "RK(R 1)      = ", "RK(R 2)      = ", "LN PHI*0( 1) = ", "LN PHI*0( 4) = ",
        "VO_V( 1)     = ", "VO_oS( 2)    = ", "VO_oL( 3)    = ", "VO_V( 4)     = ", "VO_V_LIM( 1) = ",
        "VO_V_LIM( 2) = ", "VO_V_LIM( 3) = ", "VO_V_LIM( 4) = ", "VO_L( 1)     = ", "VO_oS( 2)    = ",
        "VO_oL( 3)    = ", "VO_L( 4)     = ",
        // Below its critical temperature the value is a vapour pressure, above it a Henry constant.
        "PO_LV( 1)    = ", "k_H( 4)      = ", "H0_LV( 1)    = ", "H0_LV( 4)    = ",
        "KOMP.( 1)    = Wasser              ", "KOMP.( 2) oS = Naphthalin          ",
        "KOMP.( 3) oL = Wasser fl.          ", "KOMP.( 4)    = Ueberkritisch       ", "CAS-NR( 1)   = 7732-18-5   ",
        "CAS-NR( 2)   = 91-20-3     ", "CAS-NR( 3)   = 7732-18-5   ", "CAS-NR( 4)   = 7732-18-5   ",
        "VDB-NR( 1)   =     1", "VDB-NR( 2)   =     2", "VDB-NR( 3)   = -32768", "VDB-NR( 4)   =     1"};
    ASSERT_EQ(l.size(), k + labels.size());
    for (const std::string& s : labels) {
        EXPECT_EQ(l[k].substr(0, s.size()), s) << k;
        const std::string value = l[k].substr(std::min(l[k].size(), std::size_t{15}));
        if (s.rfind("RNY", 0) == 0 || s.rfind("RK", 0) == 0 || s.rfind("LN", 0) == 0 || s.rfind("VO", 0) == 0 ||
            s.rfind("PO", 0) == 0 || s.rfind("k_H", 0) == 0) {
            EXPECT_EQ(value.size(), 13u) << l[k];
        }
        if (s.rfind("H0_LV", 0) == 0) {
            EXPECT_EQ(value.substr(std::min(value.size(), std::size_t{13})), " ( 2)") << l[k];
        }
        ++k;
    }
    // The vapour volumes of the listing are those of the data form; K = exp(-Delta_r G/RT).
    const double RT = R * 350.0;
    EXPECT_NEAR(num(listingValue(l, "RK(R 1)      = ")), std::exp(-num(d[1 + 8 * N]) / RT), 1e-6);
    EXPECT_EQ(listingValue(l, "VO_oS( 2)    = "), d[1 + 8 * N + NR + 2 + 1].substr(14, 13));
    EXPECT_FALSE(fs::exists(run.listing.path / "T1_CODES.DAT"));
}

} // namespace
