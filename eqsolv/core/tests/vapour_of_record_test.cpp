// The vapour of a liquid of its own formation data in a vapour-liquid run: which of its two
// vapours the run holds, and what the user reads of it.

#include "eqsolv/core/vapour_of_record.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vestral::eqsolv {
namespace {

// Component 1's record gas lies lnFactor above its vapour over the liquid (in G / RT).
std::unique_ptr<GLGEWBER_STATE> twoVapours(double lnFactor) {
    auto s = std::make_unique<GLGEWBER_STATE>();
    s->inp.KOMP_ZAHL = 1;
    s->inp.T = 400.0;
    VapourChoice& v = s->pure.vapour;
    v.differs = true;
    v.overLiquid.G0_iG(1) = v.overLiquid.G0_RG(1) = -50.0;
    v.overLiquid.H0_iG(1) = v.overLiquid.H0_RG(1) = -80.0;
    v.record = v.overLiquid;
    v.record.G0_iG(1) += lnFactor;
    v.record.G0_RG(1) += lnFactor;
    v.record.H0_iG(1) += 2.0;
    v.record.H0_RG(1) += 2.0;
    s->inp.G0_iG = s->inp.G0 = v.overLiquid.G0_iG;
    s->inp.H0_iG = v.overLiquid.H0_iG;
    s->pure.G0_RG = v.overLiquid.G0_RG;
    s->pure.H0_RG = v.overLiquid.H0_RG;
    return s;
}

TEST(VapourOfRecord, HeldStateTakesTheRecordsGasAndGivesItBack) {
    auto s = twoVapours(1.5);
    holdVapourOfRecord(*s, true);
    EXPECT_EQ(s->inp.G0_iG(1), -48.5);
    EXPECT_EQ(s->inp.G0(1), -48.5);
    EXPECT_EQ(s->pure.G0_RG(1), -48.5);
    EXPECT_EQ(s->inp.H0_iG(1), -78.0);
    EXPECT_EQ(s->pure.H0_RG(1), -78.0);
    holdVapourOfRecord(*s, false);
    EXPECT_EQ(s->inp.G0_iG(1), -50.0);
    EXPECT_EQ(s->inp.H0_iG(1), -80.0);
    EXPECT_EQ(s->pure.H0_RG(1), -80.0);
}

// The factor is named only beyond e, the one that marks such a liquid: exp(1.05) = 2.858,
// exp(1.5) = 4.482.
TEST(VapourOfRecord, NoteNamesTheFactorOnlyBeyondE) {
    struct Row {
        double lnFactor;
        bool held;
        const char* factor;  // nullptr: no factor named
    };
    const Row rows[] = {{1.5, false, nullptr},
                        {0.95, true, nullptr},
                        {-0.95, true, nullptr},
                        {1.05, true, "um den Faktor 2.86 über"},
                        {-1.5, true, "um den Faktor 4.48 unter"}};
    for (const Row& r : rows) {
        auto s = twoVapours(r.lnFactor);
        holdVapourOfRecord(*s, r.held);
        const std::string note = vapourOfRecordNote(*s, 1);
        SCOPED_TRACE(note);
        EXPECT_EQ(note.find("ohne Flüssigkeit ist ihr Dampf das Gas des Datensatzes") != std::string::npos, r.held);
        EXPECT_EQ(note.find("Faktor") != std::string::npos, r.factor != nullptr);
        if (r.factor) {
            EXPECT_NE(note.find(r.factor), std::string::npos);
            EXPECT_NE(note.find("bei 400.00 K"), std::string::npos);
        }
    }
}

} // namespace
} // namespace vestral::eqsolv
