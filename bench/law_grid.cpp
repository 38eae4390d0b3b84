// Generated runs of several families through EQSOLV as a process on the files the front end
// writes, each result judged from its written result file alone: every reaction's law in
// logarithms against ln K of the run file's standard values, and every element balance.
// Families: ideal gases of 2 to 6 reactions among random formulas whose feeds span 1e-6 to 1e4
// kmol: T and p held; T and V held (ln K moved to the written end pressure); H and p, S and V,
// U and V held, on formation values and cp lines (ln K at the written end T, within what its
// seven digits allow). The same gases beside pure solids (a used-up solid, and a gas used up
// beside them, leave the laws without them). Liquids: ideal, NRTL, Wilson (ln gamma written out
// here and held against the written activities). An ideal vapour over an ideal or an NRTL liquid
// (the vapour's laws and y_i = K_i gamma_i x_i of each split; a one-phase result in its phase). A
// Peng-Robinson gas (ln phi written out here and held against the written fugacities). Newton
// and gradient runs in turn. A law is met within 1e-6 plus the rounding of the seven digits of
// each written amount it uses (half a unit of the seventh digit over the mantissa, times |nu|), a
// balance within 1e-6 of its carriers and its feed plus the rounding of the extents (four units in
// the last place of the largest amount, through each carrier's coefficients). One line per family: runs, right, beyond
// field (a law whose amount lies at or below 0.1000000-999, not judged), failed (no result, by
// status), missed (a result off a law, a balance, an activity or a fugacity; each shown with its
// case) with the largest miss beyond the tolerance, the largest residual of a right run's law
// over its tolerance (closest), the statuses of the results with a note and the two-phase
// results. Arguments: [program folder] [runs per family] [worker processes] [folder to keep the
// run folders of misses and failures in, their cases then shown] [index of the one family to run,
// -1 for all] [number of the first run judged].

#include "harness.hpp"
#include "nrtl_formula.hpp"
#include "peng_robinson_formula.hpp"
#include "reaction_basis.hpp"

#include <common/constants.hpp>
#include <common/fixed_format.hpp>
#include <thermo/kij.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vestral;
using namespace vestral::eqsolv::test;
using LD = long double;

enum class Family {
    Gas, GasHeldVolume, GasHeldEnthalpy, GasHeldEntropyVolume, GasHeldEnergyVolume, GasBesideSolids,
    IdealLiquid, NrtlLiquid, WilsonLiquid, VapourLiquid, VapourOverNrtl, PengRobinson
};

constexpr Family kFamilies[] = {Family::Gas,          Family::GasHeldVolume, Family::GasHeldEnthalpy,
                                Family::GasHeldEntropyVolume, Family::GasHeldEnergyVolume, Family::GasBesideSolids,
                                Family::IdealLiquid,  Family::NrtlLiquid,    Family::WilsonLiquid,
                                Family::VapourLiquid, Family::VapourOverNrtl, Family::PengRobinson};

// The held pair of a family whose T is free (0 where T is held).
int freeTemperaturePair(Family f) {
    switch (f) {
    case Family::GasHeldEnthalpy: return -5;
    case Family::GasHeldEntropyVolume: return -4;
    case Family::GasHeldEnergyVolume: return -6;
    default: return 0;
    }
}

const char* nameOf(Family f) {
    switch (f) {
    case Family::Gas: return "gas T,p";
    case Family::GasHeldVolume: return "gas T,V";
    case Family::GasHeldEnthalpy: return "gas H,p";
    case Family::GasHeldEntropyVolume: return "gas S,V";
    case Family::GasHeldEnergyVolume: return "gas U,V";
    case Family::GasBesideSolids: return "gas + solids";
    case Family::IdealLiquid: return "liquid ideal";
    case Family::NrtlLiquid: return "liquid NRTL";
    case Family::WilsonLiquid: return "liquid Wilson";
    case Family::VapourLiquid: return "vapour-liquid";
    case Family::VapourOverNrtl: return "vapour-NRTL";
    case Family::PengRobinson: return "gas Peng-Rob.";
    }
    return "";
}

// An ideal gas of formation values at 298.15 K (kJ/kmol) and cp = a + b T (kJ/(kmol K)), each
// as the bank stores it (float): h = Hf + a (T - T0) + b (T^2 - T0^2)/2,
// s = (Hf - Gf)/T0 + a ln(T/T0) + b (T - T0), on the basis of the formation values (the element
// terms cancel in every balanced reaction).
struct Substance {
    double hf = 0.0, gf = 0.0, a = 0.0, b = 0.0;
    double cp(double T) const { return a + b * T; }
    double h(double T) const {
        const double T0 = kReferenceTemperature;
        return hf + a * (T - T0) + b * (T * T - T0 * T0) / 2.0;
    }
    double s(double T) const {
        const double T0 = kReferenceTemperature;
        return (hf - gf) / T0 + a * std::log(T / T0) + b * (T - T0);
    }
    double gRT(double T) const { return (h(T) - T * s(T)) / (kGasConstant * T); }
};

struct Case {
    Family family = Family::Gas;
    std::vector<Substance> substances; // of a gas whose T is free
    RunFile run;
    std::vector<std::vector<int>> atoms; // atoms[i][e]
    std::vector<double> lnK;             // of each reaction, from the written reaction data
    std::vector<bool> solid;
    eqsolv::testing::NrtlFormula nrtl;   // of an NRTL liquid
    std::vector<std::vector<LD>> lambda; // Wilson's Lambda_ij of a Wilson liquid (1 on the diagonal)
    eqsolv::testing::PengRobinsonFormula pr; // of a Peng-Robinson gas
};

// Wilson (Wilson, J. Am. Chem. Soc. 86 (1964) 127): ln g_i = 1 - ln sum_j x_j L_ij
// - sum_k x_k L_ki / sum_j x_j L_kj.
std::vector<LD> wilsonLnGamma(const std::vector<std::vector<LD>>& L, const std::vector<LD>& x) {
    const std::size_t K = x.size();
    std::vector<LD> S(K, 0.0L), out(K, 1.0L);
    for (std::size_t i = 0; i < K; ++i)
        for (std::size_t j = 0; j < K; ++j) S[i] += x[j] * L[i][j];
    for (std::size_t i = 0; i < K; ++i) {
        out[i] -= std::log(S[i]);
        for (std::size_t k = 0; k < K; ++k) out[i] -= x[k] * L[k][i] / S[k];
    }
    return out;
}

// ln(K_i) of Raoult's law with the Poynting factor: y_i / (gamma_i x_i) = p0_i / p exp(v_i (p - p0_i) / RT).
LD raoult(const RunFile& r, std::size_t i) {
    const Component& comp = r.comps[i];
    return std::log(static_cast<LD>(comp.po) / static_cast<LD>(r.P)) +
           static_cast<LD>(comp.vol) * (r.P - comp.po) / (kGasConstant * r.T);
}

class Maker {
public:
    explicit Maker(std::uint64_t seed) : rng_(seed) {}

    Case make(Family f, int run) {
        Case c;
        c.family = f;
        const bool liquid = f == Family::IdealLiquid || f == Family::NrtlLiquid || f == Family::WilsonLiquid;
        const bool vle = f == Family::VapourLiquid || f == Family::VapourOverNrtl;
        const int E = liquid || vle ? pick(2, 3) : pick(2, 4);
        const int R = liquid || vle ? pick(1, 3) : pick(2, 6);
        formulas(c, E, E + R);
        const std::size_t K = c.atoms.size();
        RunFile& r = c.run;
        r.mode = 1;
        r.IDAT = 2;
        r.I_BER_METH = 1 + run % 2;
        r.T = liquid || vle ? 350.0 : f == Family::PengRobinson ? static_cast<double>(pick(600, 1200)) : 1000.0;
        r.P = written(std::pow(10.0, 4.0 * unit()));
        if (f == Family::GasHeldVolume) r.ISO_TPVS = -2;
        if (freeTemperaturePair(f) != 0) {
            r.ISO_TPVS = freeTemperaturePair(f);
            r.T = written(500.0 + 1000.0 * unit());
        }
        if (liquid) r.IVLE = 2;
        if (vle) {
            r.IVLE = 3;
            r.P = 100.0;
        }
        c.solid.assign(K, false);
        double lnPo = 0.0;
        if (f == Family::GasBesideSolids)
            for (int k = pick(1, 2); k > 0; --k) c.solid[static_cast<std::size_t>(pick(0, static_cast<int>(K) - 1))] = true;
        for (std::size_t i = 0; i < K; ++i) {
            Component comp;
            comp.nameD = "S" + std::to_string(i + 1);
            comp.molarMass = 10.0;
            comp.icp = c.solid[i] ? 3 : 1;
            comp.vol = c.solid[i] ? 0.01 : written(0.02 + 0.1 * unit());
            if (vle) comp.po = written(std::pow(10.0, 1.0 + 2.0 * unit()));
            // Majors of very different sizes; in a vapour-liquid run of like sizes, so that it
            // can split.
            comp.n0 = unit() < 0.5 ? written(std::pow(10.0, vle ? -1.0 + 2.0 * unit() : -6.0 + 10.0 * unit())) : 0.0;
            lnPo += std::log(std::max(comp.po, 1.0)) / static_cast<double>(K);
            r.comps.push_back(comp);
        }
        // p amid the vapour pressures, where the mixture can split.
        if (vle) r.P = written(std::exp(lnPo) * std::pow(10.0, -0.5 + 0.7 * unit()));
        if (std::none_of(r.comps.begin(), r.comps.end(), [](const Component& x) { return x.n0 > 1e-3; }))
            r.comps[0].n0 = written(0.1 + 10.0 * unit());
        // Mixtures that split need reactions that leave several species at a share.
        const double span = vle ? std::array<double, 3>{2.0, 5.0, 20.0}[static_cast<std::size_t>(pick(0, 2))]
                                : std::array<double, 3>{20.0, 60.0, 200.0}[static_cast<std::size_t>(pick(0, 2))];
        std::vector<double> g(K);
        for (double& x : g) x = span * (unit() - 0.5);
        r.nu = reactionsOf(c.atoms);
        const double RT = kGasConstant * r.T;
        // kJ/kmol to three decimals: the run file's fourteen digits hold it exactly.
        auto heldExactly = [](double x) { return std::round(x * 1000.0) / 1000.0; };
        // Without a bank the program computes ideal phases only: the activity models get one,
        // and the standard values of their components.
        const bool withBank = f == Family::NrtlLiquid || f == Family::WilsonLiquid || f == Family::PengRobinson ||
                              f == Family::VapourOverNrtl;
        if (withBank) {
            r.IDAT = 0;
            for (std::size_t i = 0; i < K; ++i) r.comps[i].g0 = heldExactly(RT * g[i]);
        }
        // The liquid's standard values follow from the vapour's by the vapour pressure.
        if (f == Family::VapourOverNrtl)
            for (std::size_t i = 0; i < K; ++i)
                r.comps[i].g0L = heldExactly(r.comps[i].g0 + RT * static_cast<double>(raoult(r, i)));
        for (const auto& row : r.nu) {
            double d = 0.0;
            for (std::size_t i = 0; i < K; ++i) d += row[i] * (withBank ? r.comps[i].g0 : heldExactly(RT * g[i]));
            if (!withBank) r.drg0.push_back(heldExactly(d));
            c.lnK.push_back(-(withBank ? d : r.drg0.back()) / RT);
        }
        // A gas whose T is free takes its standard values from formation values and cp lines.
        if (freeTemperaturePair(f) != 0) substances(c);
        if (f == Family::NrtlLiquid || f == Family::VapourOverNrtl) nrtl(c);
        if (f == Family::WilsonLiquid) wilson(c);
        if (f == Family::PengRobinson) pengRobinson(c);
        return c;
    }

private:
    std::mt19937_64 rng_;
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    static double written(double v) { return num(formatE(v, 13, 7)); }

    static int rank(const std::vector<std::vector<int>>& a) {
        std::vector<std::vector<double>> m;
        for (const auto& row : a) m.emplace_back(row.begin(), row.end());
        std::size_t rk = 0;
        for (std::size_t col = 0; col < m[0].size(); ++col) {
            std::size_t p = rk;
            while (p < m.size() && std::fabs(m[p][col]) < 1e-9) ++p;
            if (p == m.size()) continue;
            std::swap(m[p], m[rk]);
            for (std::size_t r = 0; r < m.size(); ++r)
                if (r != rk) {
                    const double f = m[r][col] / m[rk][col];
                    for (std::size_t k = 0; k < m[0].size(); ++k) m[r][k] -= f * m[rk][k];
                }
            ++rk;
        }
        return static_cast<int>(rk);
    }

    // K distinct formulas over E elements (entries 0 to 3, none empty) of rank E.
    void formulas(Case& c, int E, int K) {
        for (;;) {
            c.atoms.assign(static_cast<std::size_t>(K), std::vector<int>(static_cast<std::size_t>(E), 0));
            for (auto& row : c.atoms)
                while (std::all_of(row.begin(), row.end(), [](int v) { return v == 0; }))
                    for (auto& v : row) v = pick(0, 3);
            bool distinct = true;
            for (std::size_t i = 0; i < c.atoms.size(); ++i)
                for (std::size_t k = i + 1; k < c.atoms.size(); ++k) distinct = distinct && c.atoms[i] != c.atoms[k];
            if (distinct && rank(c.atoms) == E) return;
        }
    }

    // Dimensionless NRTL parameters of every pair: tau -1 to 3, alpha 0.2 to 0.47.
    void nrtl(Case& c) {
        const std::size_t K = c.atoms.size();
        c.run.IGL = 2;
        c.run.parameterUnit = 2;
        auto ww = std::make_shared<thermo::WW_PARAM>();
        c.nrtl.tau.assign(K, std::vector<LD>(K, 0.0L));
        c.nrtl.alpha.assign(K, std::vector<LD>(K, 0.0L));
        for (std::size_t i = 0; i < K; ++i)
            for (std::size_t j = i + 1; j < K; ++j) {
                const double tij = written(-1.0 + 4.0 * unit()), tji = written(-1.0 + 4.0 * unit());
                const double a = written(0.2 + 0.27 * unit());
                const int I = static_cast<int>(i) + 1, J = static_cast<int>(j) + 1;
                thermo::pairValue(*ww, 1, I, J) = tij;
                thermo::pairValue(*ww, 4, I, J) = tji;
                thermo::pairValue(*ww, 7, I, J) = a;
                c.nrtl.tau[i][j] = tij;
                c.nrtl.tau[j][i] = tji;
                c.nrtl.alpha[i][j] = c.nrtl.alpha[j][i] = a;
            }
        c.run.pairValue = [ww](int k, int i, int j) { return ww->AL(k, i, j); };
    }

    // Formation values Hf within 250,000 kJ/kmol, (Hf - Gf)/T0 within 150 kJ/(kmol K), cp lines of
    // a 20 to 60 and b 0 to 0.03; the run file's values at its T follow from them, as the front
    // end computes them.
    void substances(Case& c) {
        RunFile& r = c.run;
        r.IDAT = 0;
        r.I_ULICH = 0;
        auto stored = [](double v) { return static_cast<double>(static_cast<float>(v)); };
        const double RT = kGasConstant * r.T, lnP = std::log(r.P / kStandardPressure);
        for (Component& comp : r.comps) {
            Substance d;
            d.hf = stored(250000.0 * (2.0 * unit() - 1.0));
            d.gf = stored(d.hf - kReferenceTemperature * 150.0 * (2.0 * unit() - 1.0));
            d.a = stored(20.0 + 40.0 * unit());
            d.b = stored(0.03 * unit());
            comp.hfIg = d.hf;
            comp.gfIg = d.gf;
            comp.g0 = d.gRT(r.T) * RT + RT * lnP;
            comp.h0 = d.h(r.T);
            comp.cp0 = d.cp(r.T);
            c.substances.push_back(d);
        }
        r.drg0.clear();
    }

    // Critical data of every gas: Tc 150 to 650 K, pc 2 to 8 MPa, acentric factor 0 to 0.5; van
    // der Waals mixing with k_ij = 0.
    void pengRobinson(Case& c) {
        c.run.IGAS = 5;
        c.run.ruleA = 2;
        c.pr.T = c.run.T;
        c.pr.p = c.run.P;
        // The bank holds them as float.
        auto stored = [](double v) { return static_cast<double>(static_cast<float>(v)); };
        for (Component& comp : c.run.comps) {
            comp.tc = stored(150.0 + 500.0 * unit());
            comp.pc = stored(2000.0 + 6000.0 * unit());
            comp.rhoc = 300.0;
            comp.omega = stored(0.5 * unit());
            c.pr.c.push_back({comp.tc, comp.pc, comp.omega});
        }
    }

    // Dimensionless Wilson parameters of every pair: Lambda 0.2 to 2.
    void wilson(Case& c) {
        const std::size_t K = c.atoms.size();
        c.run.IGL = 1;
        c.run.parameterUnit = 2;
        auto ww = std::make_shared<thermo::WW_PARAM>();
        c.lambda.assign(K, std::vector<LD>(K, 1.0L));
        for (std::size_t i = 0; i < K; ++i)
            for (std::size_t j = i + 1; j < K; ++j) {
                const int I = static_cast<int>(i) + 1, J = static_cast<int>(j) + 1;
                thermo::pairValue(*ww, 1, I, J) = c.lambda[i][j] = written(0.2 + 1.8 * unit());
                thermo::pairValue(*ww, 4, I, J) = c.lambda[j][i] = written(0.2 + 1.8 * unit());
            }
        c.run.pairValue = [ww](int k, int i, int j) { return ww->AL(k, i, j); };
    }
};

// A written E13.7 field: ln of its value, and the rounding its seven digits allow in ln.
struct Field {
    LD ln = std::nanl("");
    LD rounding = 0.0L;
    bool ok() const { return std::isfinite(static_cast<double>(ln)); }
};

Field fieldOf(const std::string& text) {
    Field f;
    const double lg = log10Field(text);
    // 0.1000000-999, the field's smallest magnitude, stands for every amount at or below it.
    if (!std::isfinite(lg) || lg <= -1000.0 + 1e-9) return f;
    f.ln = static_cast<LD>(lg) * std::log(10.0L);
    // Half a unit of the seventh digit over the mantissa (0.1 to 1).
    const LD mantissa = std::pow(10.0L, static_cast<LD>(lg) - std::floor(static_cast<LD>(lg))) / 10.0L;
    f.rounding = 5e-8L / mantissa;
    return f;
}

// The value field of the labelled record whose label starts with `label`.
std::string valueOf(const std::vector<std::string>& lines, const std::string& label) {
    for (const auto& l : lines)
        if (l.rfind(label, 0) == 0) {
            const auto eq = l.find("= ");
            if (eq == std::string::npos) return {};
            std::string v = l.substr(eq + 2);
            while (!v.empty() && v.back() == ' ') v.pop_back();
            while (!v.empty() && v.front() == ' ') v.erase(v.begin());
            return v;
        }
    return {};
}

std::string indexed(const std::string& head, std::size_t i) { return head + formatI(static_cast<int>(i) + 1, 2) + ")"; }

// ln of a sum of fields, with the rounding of the largest share; a part at or below the field's
// smallest magnitude adds nothing.
Field total(const std::vector<Field>& parts) {
    Field t;
    LD most = -HUGE_VALL;
    for (const Field& p : parts)
        if (p.ok()) most = std::max(most, p.ln);
    if (!std::isfinite(static_cast<double>(most))) return t;
    LD s = 0.0L;
    for (const Field& p : parts)
        if (p.ok()) s += std::exp(p.ln - most);
    t.ln = most + std::log(s);
    for (const Field& p : parts) t.rounding = std::max(t.rounding, p.rounding);
    return t;
}

struct Verdict {
    enum Kind { Right, Failed, Missed, BeyondField } kind = Right;
    std::string why;
    double miss = 0.0;  // ln units beyond the tolerance
    double share = 0.0; // the largest residual of a law over its tolerance
};

// Combinations c of the reactions that leave every species in `gone` out (sum_j c_j nu_ji = 0):
// the laws that hold where those species are used up.
std::vector<std::vector<double>> lawsWithout(const std::vector<std::vector<double>>& nu, const std::vector<std::size_t>& gone) {
    const std::size_t R = nu.size();
    std::vector<std::vector<double>> basis;
    // Reduce the columns of the gone species over the reactions: rows are reactions with an
    // identity block appended, eliminated on the gone columns.
    std::vector<std::vector<double>> m(R);
    for (std::size_t j = 0; j < R; ++j) {
        for (std::size_t g : gone) m[j].push_back(nu[j][g]);
        for (std::size_t k = 0; k < R; ++k) m[j].push_back(j == k ? 1.0 : 0.0);
    }
    std::size_t row = 0;
    for (std::size_t col = 0; col < gone.size() && row < R; ++col) {
        std::size_t p = row;
        while (p < R && std::fabs(m[p][col]) < 1e-12) ++p;
        if (p == R) continue;
        std::swap(m[p], m[row]);
        for (std::size_t r = 0; r < R; ++r)
            if (r != row && m[r][col] != 0.0) {
                const double f = m[r][col] / m[row][col];
                for (std::size_t k = 0; k < m[r].size(); ++k) m[r][k] -= f * m[row][k];
            }
        ++row;
    }
    for (std::size_t r = row; r < R; ++r) basis.emplace_back(m[r].begin() + static_cast<long>(gone.size()), m[r].end());
    return basis;
}

// ln a_i and its rounding of every species from the written result; NaN where the field holds none.
struct Activities {
    std::vector<Field> a;
    std::vector<bool> gone; // a pure solid used up (held at the floor)
    std::string why;
};

Activities activitiesOf(const Case& c, const std::vector<std::string>& lines, int status) {
    const std::size_t K = c.atoms.size();
    Activities out;
    out.a.resize(K);
    out.gone.assign(K, false);
    std::vector<Field> n(K), nV(K), nL(K);
    for (std::size_t i = 0; i < K; ++i) {
        n[i] = fieldOf(valueOf(lines, indexed("n(", i)));
        nV[i] = fieldOf(valueOf(lines, indexed("n_V(", i)));
        nL[i] = fieldOf(valueOf(lines, indexed("n_L(", i)));
    }
    const RunFile& r = c.run;
    switch (c.family) {
    case Family::Gas:
    case Family::GasHeldVolume:
    case Family::GasHeldEnthalpy:
    case Family::GasHeldEntropyVolume:
    case Family::GasHeldEnergyVolume:
    case Family::GasBesideSolids:
    case Family::PengRobinson: {
        std::vector<Field> gas;
        for (std::size_t i = 0; i < K; ++i)
            if (!c.solid[i]) gas.push_back(n[i]);
        const Field nT = total(gas);
        // A gas used up beside the solids (status 215) keeps its species at the floor: their
        // laws are no equations there.
        const bool gasUsedUp = status == 215 && nT.ok() && nT.ln < std::log(1e-9L);
        // The reaction data hold at the run file's p (the substances' values at p0); the written p
        // is the end state's, to its seven digits where it is free.
        const Field p = fieldOf(valueOf(lines, "p / kPa"));
        const double reference = c.substances.empty() ? r.P : kStandardPressure;
        const bool pFree = r.ISO_TPVS == -2 || r.ISO_TPVS == -4 || r.ISO_TPVS == -6;
        const LD lnP = p.ln - std::log(static_cast<LD>(reference));
        const LD pRounding = pFree ? p.rounding : 0.0L;
        for (std::size_t i = 0; i < K; ++i) {
            if (c.solid[i]) {
                out.a[i] = Field{0.0L, 0.0L};
                // Held at the floor of 1e-11 or the stand-in 1e-10 of a zero feed: used up.
                out.gone[i] = n[i].ok() && n[i].ln < std::log(1.000001e-10L);
                continue;
            }
            out.a[i] = Field{n[i].ln - nT.ln + lnP, n[i].rounding + nT.rounding + pRounding};
            out.gone[i] = gasUsedUp;
        }
        if (c.family == Family::PengRobinson) {
            std::vector<LD> y(K);
            for (std::size_t i = 0; i < K; ++i) y[i] = n[i].ok() ? std::exp(n[i].ln - nT.ln) : 0.0L;
            const auto gas = c.pr.at(y);
            for (std::size_t i = 0; i < K; ++i) {
                out.a[i].ln += gas.lnPhi[i];
                // The written fugacity is the same y_i phi_i p.
                const Field w = fieldOf(valueOf(lines, indexed("fug_V(", i)));
                const LD own = out.a[i].ln + std::log(static_cast<LD>(r.P));
                if (w.ok() && !(std::fabs(w.ln - own) <= 1e-6L + w.rounding + out.a[i].rounding))
                    out.why = "fugacity " + std::to_string(i + 1) + " written " + valueOf(lines, indexed("fug_V(", i)) +
                              ", its amounts give ln f " + std::to_string(static_cast<double>(own));
            }
        }
        break;
    }
    case Family::IdealLiquid:
    case Family::NrtlLiquid:
    case Family::WilsonLiquid: {
        const Field nT = total(n);
        std::vector<LD> x(K);
        for (std::size_t i = 0; i < K; ++i) x[i] = n[i].ok() ? std::exp(n[i].ln - nT.ln) : 0.0L;
        std::vector<LD> lnGamma(K, 0.0L);
        if (c.family == Family::NrtlLiquid) lnGamma = c.nrtl.lnGamma(x);
        if (c.family == Family::WilsonLiquid) lnGamma = wilsonLnGamma(c.lambda, x);
        for (std::size_t i = 0; i < K; ++i) {
            out.a[i] = Field{n[i].ln - nT.ln + lnGamma[i], n[i].rounding + nT.rounding};
            // The written activity is the same x_i gamma_i.
            const Field w = fieldOf(valueOf(lines, indexed("akt_L(", i)));
            if (w.ok() && !(std::fabs(w.ln - out.a[i].ln) <= 1e-6L + w.rounding + out.a[i].rounding))
                out.why = "activity " + std::to_string(i + 1) + " written " + valueOf(lines, indexed("akt_L(", i)) +
                          ", its amounts give ln a " + std::to_string(static_cast<double>(out.a[i].ln)) + " for " +
                          std::to_string(static_cast<double>(w.ln));
        }
        break;
    }
    case Family::VapourLiquid:
    case Family::VapourOverNrtl: {
        // Vapour mole fractions: of the vapour where it holds the phase (status 0, 103), else
        // K_i gamma_i x_i of the liquid (status 104).
        const bool liquidOnly = status == 104;
        const bool split = status != 103 && !liquidOnly;
        const std::vector<Field>& phase = split ? nV : n;
        const Field nT = total(phase);
        // ln gamma_i of the liquid: of its share of a split, of the whole where it is all liquid.
        const std::vector<Field>& liquid = split ? nL : n;
        const Field nLT = total(liquid);
        std::vector<LD> x(K), lnGamma(K, 0.0L);
        for (std::size_t i = 0; i < K; ++i) x[i] = liquid[i].ok() ? std::exp(liquid[i].ln - nLT.ln) : 0.0L;
        if (c.family == Family::VapourOverNrtl) lnGamma = c.nrtl.lnGamma(x);
        for (std::size_t i = 0; i < K; ++i) {
            const LD lnK = liquidOnly ? raoult(r, i) + lnGamma[i] : 0.0L;
            out.a[i] = Field{phase[i].ln - nT.ln + lnK, phase[i].rounding + nT.rounding};
        }
        if (split) {
            // Each component's split: y_i = K_i gamma_i x_i.
            for (std::size_t i = 0; i < K; ++i) {
                const LD off = (nV[i].ln - nT.ln) - (nL[i].ln - nLT.ln) - raoult(r, i) - lnGamma[i];
                const LD tol = 1e-6L + nV[i].rounding + nL[i].rounding + nT.rounding + nLT.rounding;
                if (nV[i].ok() && nL[i].ok() && !(std::fabs(off) <= tol))
                    out.why = "component " + std::to_string(i + 1) + " split off by " + std::to_string(static_cast<double>(off));
            }
        }
        break;
    }
    }
    return out;
}

Verdict judge(const Case& c, const std::vector<std::string>& lines) {
    if (lines.empty()) return {Verdict::Failed, "no result file"};
    const int status = std::atoi(valueOf(lines, "T2_IRCODE").c_str());
    // A note beside a result leaves it solved; 103 and 104 are the one-phase results of a
    // vapour-liquid run.
    const bool vle = c.family == Family::VapourLiquid || c.family == Family::VapourOverNrtl;
    const bool oneOfTwo = vle && (status == 103 || status == 104);
    const bool solved = status == 0 || (status > 100 && status != 101 && status != 103 && status != 104);
    if (!solved && !oneOfTwo) return {Verdict::Failed, "status " + std::to_string(status)};
    const std::size_t K = c.atoms.size();
    // Element balances from the written amounts, each to 1e-6 of its carriers and its feed, and
    // to the rounding of the extents: a double carries an extent no closer than the last places of
    // the largest amount (four units of them here), and each carrier's amount takes that from
    // every reaction it enters (an element only in traces beside a large amount has no more).
    std::vector<LD> written(K);
    LD largest = 0.0L;
    for (std::size_t i = 0; i < K; ++i) {
        const Field f = fieldOf(valueOf(lines, indexed("n(", i)));
        written[i] = f.ok() ? std::exp(f.ln) : 0.0L;
        largest = std::max(largest, written[i]);
    }
    const LD extentRounding = 4.0L * std::numeric_limits<double>::epsilon() * largest;
    for (std::size_t e = 0; e < c.atoms[0].size(); ++e) {
        LD sum = 0.0L, size = 0.0L, feed = 0.0L, extents = 0.0L;
        for (std::size_t i = 0; i < K; ++i) {
            const LD n = written[i], a = c.atoms[i][e];
            const LD n0 = c.run.comps[i].n0 < 1e-11 ? 1e-10L : static_cast<LD>(c.run.comps[i].n0);
            sum += a * (n - n0);
            size += a * n;
            feed += a * n0;
            for (const auto& nu : c.run.nu) extents += std::fabs(a * nu[i]) * extentRounding;
        }
        if (!(std::fabs(sum) <= 1e-6L * (size + feed) + extents))
            return {Verdict::Missed, "balance " + std::to_string(e + 1) + " off by " +
                                         std::to_string(static_cast<double>(sum / (size + feed))), 0.0};
    }
    const Activities act = activitiesOf(c, lines, status);
    if (!act.why.empty()) return {Verdict::Missed, act.why, 0.0};
    std::vector<std::size_t> gone;
    for (std::size_t i = 0; i < K; ++i)
        if (act.gone[i]) gone.push_back(i);
    std::vector<std::vector<double>> laws;
    if (gone.empty())
        for (std::size_t j = 0; j < c.lnK.size(); ++j) {
            laws.emplace_back(c.lnK.size(), 0.0);
            laws.back()[j] = 1.0;
        }
    else
        laws = lawsWithout(c.run.nu, gone);
    // ln K of each reaction, and what the seven digits of a free T allow of it.
    std::vector<double> lnK = c.lnK, lnKRounding(c.lnK.size(), 0.0);
    if (!c.substances.empty()) {
        const Field written = fieldOf(valueOf(lines, "T / K"));
        const double T = std::exp(static_cast<double>(written.ln)), dT = T * static_cast<double>(written.rounding);
        for (std::size_t j = 0; j < lnK.size(); ++j) {
            double g = 0.0, h = 0.0;
            for (std::size_t i = 0; i < K; ++i) {
                g += c.run.nu[j][i] * c.substances[i].gRT(T);
                h += c.run.nu[j][i] * c.substances[i].h(T);
            }
            lnK[j] = -g;
            lnKRounding[j] = std::fabs(h) / (kGasConstant * T * T) * dT;
        }
    }
    Verdict worst;
    double share = 0.0;
    for (const auto& comb : laws) {
        LD f = 0.0L, tol = 1e-6L;
        bool inField = true;
        for (std::size_t i = 0; i < K; ++i) {
            LD nu = 0.0L;
            for (std::size_t j = 0; j < comb.size(); ++j) nu += comb[j] * c.run.nu[j][i];
            if (std::fabs(nu) < 1e-12L) continue;
            inField = inField && act.a[i].ok();
            f += nu * act.a[i].ln;
            tol += std::fabs(nu) * act.a[i].rounding;
        }
        LD K0 = 0.0L, scale = 0.0L;
        for (std::size_t j = 0; j < comb.size(); ++j) {
            K0 += comb[j] * lnK[j];
            tol += std::fabs(comb[j]) * lnKRounding[j];
            scale = std::max(scale, std::fabs(static_cast<LD>(comb[j])));
        }
        if (!inField) {
            if (worst.kind == Verdict::Right) worst = {Verdict::BeyondField, "an amount beyond the field", 0.0};
            continue;
        }
        // A combination is held to its largest coefficient's share of the laws' 1e-6.
        const LD off = std::fabs(f - K0) - tol * std::max(scale, 1.0L);
        share = std::max(share, static_cast<double>(std::fabs(f - K0) / (tol * std::max(scale, 1.0L))));
        if (off > 0.0L && off > worst.miss) {
            worst = {Verdict::Missed, "law off by " + std::to_string(static_cast<double>(f - K0)), static_cast<double>(off)};
        }
    }
    worst.share = share;
    return worst;
}

std::string describe(const Case& c) {
    std::string s;
    char buf[200];
    std::snprintf(buf, sizeof buf, "T=%g p=%g method %d held %d IVLE %d IGL %d\n", c.run.T, c.run.P, c.run.I_BER_METH,
                  c.run.ISO_TPVS, c.run.IVLE, c.run.IGL);
    s += buf;
    for (std::size_t i = 0; i < c.atoms.size(); ++i) {
        std::snprintf(buf, sizeof buf, "  n0=%.7g%s atoms", c.run.comps[i].n0, c.solid[i] ? " solid" : "");
        s += buf;
        if (c.family == Family::PengRobinson) {
            std::snprintf(buf, sizeof buf, " Tc %.9g pc %.9g omega %.9g g0 %.3f", c.run.comps[i].tc, c.run.comps[i].pc,
                          c.run.comps[i].omega, c.run.comps[i].g0);
            s += buf;
        }
        for (int a : c.atoms[i]) s += " " + std::to_string(a);
        s += "\n";
    }
    for (std::size_t j = 0; j < c.lnK.size(); ++j) {
        std::snprintf(buf, sizeof buf, "  lnK=%.10g nu", c.lnK[j]);
        s += buf;
        for (double v : c.run.nu[j]) s += " " + std::to_string(static_cast<int>(v));
        s += "\n";
    }
    return s;
}

struct Tally {
    int runs = 0, right = 0, failed = 0, missed = 0, beyond = 0, split = 0;
    double worst = 0.0, share = 0.0;
    std::map<int, int> statuses, notes; // of failures; of results with a note

    void add(const Tally& o) {
        runs += o.runs, right += o.right, failed += o.failed, missed += o.missed, beyond += o.beyond, split += o.split;
        worst = std::max(worst, o.worst);
        share = std::max(share, o.share);
        for (const auto& [s, k] : o.statuses) statuses[s] += k;
        for (const auto& [s, k] : o.notes) notes[s] += k;
    }
    // One line of text, read back by `read`.
    std::string text() const {
        std::string out = std::to_string(runs) + " " + std::to_string(right) + " " + std::to_string(failed) + " " +
                          std::to_string(missed) + " " + std::to_string(beyond) + " " + std::to_string(split) + " " +
                          std::to_string(worst) + " " + std::to_string(share);
        for (const auto* m : {&statuses, &notes}) {
            out += " " + std::to_string(m->size());
            for (const auto& [s, k] : *m) out += " " + std::to_string(s) + " " + std::to_string(k);
        }
        return out + "\n";
    }
    static Tally read(std::istream& in) {
        Tally t;
        in >> t.runs >> t.right >> t.failed >> t.missed >> t.beyond >> t.split >> t.worst >> t.share;
        for (auto* m : {&t.statuses, &t.notes}) {
            std::size_t n = 0;
            in >> n;
            for (std::size_t k = 0; k < n; ++k) {
                int status = 0, count = 0;
                in >> status >> count;
                (*m)[status] = count;
            }
        }
        return t;
    }
    void print(Family f) const {
        std::printf("%-14s runs %5d  right %5d (closest %.2f)  beyond field %4d  failed %4d  missed %4d  worst %.2e  failures",
                    nameOf(f), runs, right, share, beyond, failed, missed, worst);
        for (const auto& [s, k] : statuses) std::printf(" %d:%d", s, k);
        std::printf("  results with a status");
        for (const auto& [s, k] : notes) std::printf(" %d:%d", s, k);
        if (split > 0) std::printf("  two-phase %d", split);
        std::printf("\n");
    }
};

// The project bank of a case: with the cp lines (REC 62 and 63) of a gas whose T is free.
std::string bankOf(const Case& c) {
    std::string b = bank(c.run.comps);
    for (std::size_t k = 0; k < c.substances.size(); ++k) {
        b = withRec(b, k + 1, 62, static_cast<float>(c.substances[k].a));
        b = withRec(b, k + 1, 63, static_cast<float>(c.substances[k].b));
    }
    return b;
}

// The numbers of the runs a family judges: the cases are made from the first on, so a later span keeps its cases.
struct Span {
    int first = 0;
    int end = 1500;
};

// The runs of family f in `span` whose number leaves `shard` over `shards`.
Tally runFamily(Family f, const Span& span, int shard, int shards, const std::string& exe, const std::string& keep) {
    Maker maker(84000 + static_cast<std::uint64_t>(f));
    Tally t;
    for (int run = 0; run < span.end; ++run) {
        const Case c = maker.make(f, run);
        if (run < span.first || run % shards != shard) continue;
        TempDir dir;
        dir.write("TO_DAL2.DAT", c.run.text());
        if (c.run.IDAT == 0) dir.write("VESTDA00.Z06", bankOf(c));
        std::vector<std::string> lines;
        if (runProgramIn(exe, dir.path())) lines = splitLines(dir.read("FROM_DL2.DAT"));
        const Verdict v = judge(c, lines);
        const int status = lines.empty() ? -1 : std::atoi(valueOf(lines, "T2_IRCODE").c_str());
        ++t.runs;
        if (v.kind == Verdict::Right) t.share = std::max(t.share, v.share);
        if (v.kind != Verdict::Failed && status != 0) ++t.notes[status];
        const double eta = num(valueOf(lines, "etaV"));
        const bool vle = f == Family::VapourLiquid || f == Family::VapourOverNrtl;
        if (vle && v.kind != Verdict::Failed && eta > 0.0 && eta < 1.0) ++t.split;
        switch (v.kind) {
        case Verdict::Right: ++t.right; break;
        case Verdict::BeyondField: ++t.beyond; break;
        case Verdict::Failed:
            ++t.failed;
            ++t.statuses[status];
            if (!keep.empty()) std::printf("  %s run %d: %s\n%s", nameOf(f), run, v.why.c_str(), describe(c).c_str());
            break;
        case Verdict::Missed:
            ++t.missed;
            t.worst = std::max(t.worst, v.miss);
            std::printf("  %s run %d: %s\n%s", nameOf(f), run, v.why.c_str(), describe(c).c_str());
            std::fflush(stdout);
            break;
        }
        if (!keep.empty() && (v.kind == Verdict::Failed || v.kind == Verdict::Missed)) {
            const std::string kind = v.kind == Verdict::Missed ? "miss_" : "failed_";
            const auto to = std::filesystem::path(keep) / (kind + std::to_string(static_cast<int>(f)) + "_" + std::to_string(run));
            std::filesystem::create_directories(to);
            std::filesystem::copy(dir.path(), to, std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
        }
    }
    return t;
}

} // namespace

int main(int argc, char** argv) {
    const std::string exe = eqsolvOf(argc > 1 ? argv[1] : "");
    const int perFamily = argc > 2 ? std::atoi(argv[2]) : 1500;
    const int workers = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    const std::string keep = argc > 4 ? argv[4] : "";
    // A family's index to run it alone.
    const int only = argc > 5 ? std::atoi(argv[5]) : -1;
    // The number of the first run judged, to go on beyond an earlier grid.
    const Span span{argc > 6 ? std::atoi(argv[6]) : 0, perFamily};
    // Each worker a process of its own, its tallies in a file of a shared folder.
    const TempDir tallies;
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::string out;
            for (Family f : kFamilies)
                out += only < 0 || static_cast<int>(f) == only ? runFamily(f, span, w, workers, exe, keep).text() : Tally{}.text();
            tallies.write("tally" + std::to_string(w), out);
            std::fflush(stdout);
            ::_exit(0);
        }
        if (pid > 0) children.push_back(pid);
    }
    for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
    std::vector<Tally> sums(std::size(kFamilies));
    for (int w = 0; w < workers; ++w) {
        std::istringstream in(tallies.read("tally" + std::to_string(w)));
        for (Tally& sum : sums) sum.add(Tally::read(in));
    }
    for (std::size_t k = 0; k < sums.size(); ++k)
        if (sums[k].runs > 0) sums[k].print(kFamilies[k]);
    return 0;
}
