#include "thermo/mixture_models.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace models = vestral::models;
using vestral::thermo::activityModel;
using vestral::thermo::vapourModel;

// Every code the programs compute has a model of that code; every other code is the ideal one.
TEST(MixtureModels, EachComputedActivityCodeHasItsModel) {
    for (const auto& e : models::kActivityModels) {
        const auto& m = activityModel(models::number(e.code));
        if (e.computed) EXPECT_EQ(m.code(), e.code) << e.name;
        else EXPECT_TRUE(m.ideal()) << e.name;
        EXPECT_EQ(m.ideal(), e.code == models::Activity::Ideal || !e.computed) << e.name;
    }
    for (int stored : {-1, 3, 7, 99}) EXPECT_TRUE(activityModel(stored).ideal()) << stored;
    // Wilson reports its failures as 1, the other models by their code.
    EXPECT_EQ(activityModel(models::Activity::Wilson).failureStatus(), 1);
    EXPECT_EQ(activityModel(models::Activity::ModifiedUnifac).failureStatus(), 6);
    EXPECT_TRUE(activityModel(models::Activity::Wilson).needs(models::kWilsonVolumes));
    EXPECT_FALSE(activityModel(models::Activity::Nrtl).needs(models::kWilsonVolumes));
}

TEST(MixtureModels, EachComputedVapourCodeHasItsModel) {
    for (const auto& e : models::kVapourModels) {
        const auto& m = vapourModel(models::number(e.code));
        if (e.computed) EXPECT_EQ(m.code(), e.code) << e.name;
        else EXPECT_TRUE(m.ideal()) << e.name;
    }
    for (int stored : {-2, 6, 10}) EXPECT_TRUE(vapourModel(stored).ideal()) << stored;
    // What each kind brings: the virial forms their co-volumes and composition derivatives,
    // k(ij) from the file for the cross form with k(ij) and the cubics.
    struct Case {
        models::Vapour code;
        bool ideal, cubic, coVolumes, extent, pairs;
    };
    const Case cases[] = {
        {models::Vapour::IdealGas, true, false, false, false, false},
        {models::Vapour::Virial, false, false, true, true, false},
        {models::Vapour::VirialCross, false, false, true, true, false},
        {models::Vapour::VirialCrossKij, false, false, true, true, true},
        {models::Vapour::SoaveRedlichKwong, false, true, false, false, true},
        {models::Vapour::PengRobinson, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        const auto& m = vapourModel(c.code);
        const int n = models::number(c.code);
        EXPECT_EQ(m.ideal(), c.ideal) << n;
        EXPECT_EQ(m.cubic(), c.cubic) << n;
        EXPECT_EQ(m.formsCoVolumes(), c.coVolumes) << n;
        EXPECT_EQ(m.hasExtentDerivatives(), c.extent) << n;
        EXPECT_EQ(m.readsPairParameters(), c.pairs) << n;
    }
}

// The two forms of the general cubic against their published constants: Soave (1972)
// Omega_a = 0.42748, Omega_b = 0.08664, a/(V (V + b)); Peng and Robinson (1976) Omega_a = 0.45724,
// Omega_b = 0.07780, Zc = 0.3074, a/(V^2 + 2 b V - b^2), i.e. c + d = 2 b and c d = -b^2.
TEST(MixtureModels, CubicFormsHaveTheirPublishedConstants) {
    const auto* srk = vapourModel(models::Vapour::SoaveRedlichKwong).cubicForm();
    const auto* pr = vapourModel(models::Vapour::PengRobinson).cubicForm();
    ASSERT_NE(srk, nullptr);
    ASSERT_NE(pr, nullptr);
    EXPECT_NEAR(srk->omegaA, 0.42748, 5e-6);
    EXPECT_NEAR(srk->omegaB, 0.08664, 5e-6);
    EXPECT_NEAR(srk->zc, 1.0 / 3.0, 1e-15);
    EXPECT_EQ(srk->delta1, 0.0);
    EXPECT_EQ(srk->delta2, 1.0);
    EXPECT_NEAR(srk->m(0.0), 0.48, 1e-15); // m = 0.48 + 1.574 w - 0.176 w^2
    EXPECT_NEAR(pr->omegaA, 0.45724, 5e-6);
    EXPECT_NEAR(pr->omegaB, 0.07780, 5e-6);
    EXPECT_NEAR(pr->zc, 0.3074, 5e-5);
    EXPECT_NEAR(pr->delta1 + pr->delta2, 2.0, 1e-15);
    EXPECT_NEAR(pr->delta1 * pr->delta2, -1.0, 1e-15);
    EXPECT_NEAR(pr->m(0.0), 0.37464, 1e-15); // m = 0.37464 + 1.54226 w - 0.26992 w^2
    EXPECT_EQ(vapourModel(models::Vapour::Virial).cubicForm(), nullptr);
}

// The quadratic term belongs to code 10 alone: binary NRTL with tau12 = 0.8, tau21 = 0.3,
// alpha = 0.3 at x1 = 0.4 against the closed form (Renon and Prausnitz 1968)
// ln g1 = x2^2 (tau21 (G21/(x1 + x2 G21))^2 + tau12 G12/(x2 + x1 G12)^2).
TEST(MixtureModels, NrtlAndItsQuadraticFormShareThePairsButNotTheTerm) {
    vestral::thermo::AKT_PAR akt;
    const double t12 = 0.8, t21 = 0.3, a = 0.3, x1 = 0.4, x2 = 0.6;
    akt.TAU(1, 2) = t12, akt.TAU(2, 1) = t21;
    akt.G(1, 1) = akt.G(2, 2) = 1.0;
    akt.G(1, 2) = std::exp(-a * t12), akt.G(2, 1) = std::exp(-a * t21);
    vestral::thermo::CompArray x{}, g{}, gq{};
    x(1) = x1, x(2) = x2;
    const vestral::thermo::UNIF_PAR unif;
    ASSERT_EQ(activityModel(models::Activity::Nrtl).gamma({2, 350.0, x}, g, akt, unif), 0);
    ASSERT_EQ(activityModel(models::Activity::NrtlQuadratic).gamma({2, 350.0, x}, gq, akt, unif), 0);
    const double G12 = akt.G(1, 2), G21 = akt.G(2, 1);
    const double lng1 =
        x2 * x2 * (t21 * std::pow(G21 / (x1 + x2 * G21), 2) + t12 * G12 / std::pow(x2 + x1 * G12, 2));
    EXPECT_NEAR(std::log(g(1)), lng1, 1e-14);
    EXPECT_GT(std::fabs(std::log(gq(1)) - lng1), 1e-3);
}

} // namespace
