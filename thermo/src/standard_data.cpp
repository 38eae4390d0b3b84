#include "thermo/standard_data.hpp"

#include <cmath>
#include <utility>

#include "common/constants.hpp"
#include "common/fixed_format.hpp"
#include "thermo/comp_index.hpp"

namespace vestral::thermo {

namespace {

constexpr double T0 = vestral::kReferenceTemperature;

// An input of a completion counts as present only when its magnitude is above the threshold.
bool present(double v) { return std::fabs(v) > kMissingThreshold; }

void exergies(KOEF& koef, int i, bool conventional) {
    static constexpr int kTriples[6][3] = {{129, 6, 119}, {130, 68, 119}, {131, 6, 120},
                                           {132, 68, 120}, {133, 6, 121}, {134, 68, 121}};
    const double E0 = koef(KOEF::S_ELEM, i);
    for (const auto& t : kTriples) {
        double target = 0.0;
        const double g = koef(t[1], i), sum = koef(t[2], i);
        if (present(g) && present(sum) && (!conventional || present(E0))) {
            target = (conventional ? T0 * E0 : 0.0) + g + sum;
            if (std::fabs(target) < kMissingThreshold) target = kPresentZero;
        }
        koef(t[0], i) = target;
    }
}

} // namespace

void HLV_FIT(int N, KOEF& koef) {
    for (int i = 1; i <= clampN(N); ++i) {
        if (!(koef(KOEF::HLV, i) < kMissingThreshold)) continue;
        const double hv1 = koef(135, i), T1 = koef(136, i), hv2 = koef(137, i), T2 = koef(138, i);
        if (!(hv2 > kMissingThreshold && koef(KOEF::TC, i) > kMissingThreshold && hv1 > kMissingThreshold)) continue;
        if (!(std::fabs(T1 - T2) > 0.16)) continue;
        koef(36, i) = koef(KOEF::TC, i);
        const double Tcrit = koef(36, i);
        if (!(Tcrit > T2 && Tcrit > 1e-10 && Tcrit > T1)) continue;
        const double Tr1 = T1 / Tcrit, Tr2 = T2 / Tcrit;
        const double beta = std::log(hv2 / hv1) / std::log((1.0 - Tr2) / (1.0 - Tr1));
        koef(32, i) = beta;
        koef(30, i) = std::exp(std::log(hv1) - beta * std::log(1.0 - Tr1));
        double lo = T1, hi = T2;
        if (T2 < T1) std::swap(lo, hi);
        koef(104, i) = lo;
        koef(105, i) = hi;
    }
}

void SOLID_KORR(int N, const CompIntArray& I_Cp, const CompTexts& CAS_NR, KOEF& koef) {
    for (int i = 1; i <= clampN(N); ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        if (I_Cp[k] != 3) continue;
        const std::string cas = vestral::formatA(CAS_NR[k], 12);
        double dh = 0, dg = 0, ds = 0;
        if (cas == "7732-18-5   ") {
            dh = -6892.7;
            dg = 588.8;
            ds = -25.093;
        } else if (cas == "71-43-2     ") {
            dh = -9765.4;
            dg = 684.7;
            ds = -35.05;
        } else {
            continue;
        }
        koef(KOEF::HF_COND, i) += dh;
        koef(KOEF::GF_COND, i) += dg;
        koef(KOEF::S_COND, i) += ds;
    }
}

int completeReference(int I_REF_ZUST, double E0, double& H, double& G, double& S) {
    int status = 0;
    if (I_REF_ZUST == 1) {
        if (!present(H)) {
            if (!present(S) || !present(E0)) return 1;
            H = (S - E0) * T0 + G;
            status = 6;
        }
        if (!present(G)) {
            if (!present(S) || !present(E0)) return 2;
            G = H - (S - E0) * T0;
            status = 4;
        }
        S = (H - G) / T0;
    } else if (I_REF_ZUST == 2) {
        if (!present(H)) return 1;
        if (!present(S)) {
            if (!present(G) || !present(E0)) return 3;
            G = G - T0 * E0;
            S = (H - G) / T0;
            status = 5;
        } else {
            G = H - T0 * S;
        }
    }
    return status;
}

int REF_ZUST(int N, const CompIntArray& I_Cp, int I_REF_ZUST, KOEF& koef) {
    int status = 0;
    for (int i = 1; i <= clampN(N); ++i) {
        const bool gas = I_Cp[static_cast<std::size_t>(i - 1)] < 3;
        if (I_REF_ZUST == 0) {
            for (int s : {7, 6, 71, 69, 68, 70}) koef(s, i) = 0.0;
            continue;
        }
        // Any other convention leaves the component as it is, without exergies.
        if (I_REF_ZUST != 1 && I_REF_ZUST != 2) continue;
        const int code = completeReference(I_REF_ZUST, koef(KOEF::S_ELEM, i), koef(gas ? KOEF::HF_IG : KOEF::HF_COND, i),
                                           koef(gas ? KOEF::GF_IG : KOEF::GF_COND, i), koef(gas ? KOEF::S_IG : KOEF::S_COND, i));
        if (referenceIncomplete(code)) return code;
        if (code != 0) status = code;
        exergies(koef, i, I_REF_ZUST == 2);
    }
    return status;
}

int missingFormation(int N, const CompIntArray& I_Cp, int I_REF_ZUST, const KOEF& koef, std::string& what) {
    what.clear();
    for (int i = 1; i <= clampN(N); ++i) {
        const int code = I_Cp[static_cast<std::size_t>(i - 1)];
        const bool gas = code < 3;
        const bool h = present(koef(gas ? KOEF::HF_IG : KOEF::HF_COND, i));
        const bool g = present(koef(gas ? KOEF::GF_IG : KOEF::GF_COND, i));
        const bool s = present(koef(gas ? KOEF::S_IG : KOEF::S_COND, i));
        const bool e = present(koef(KOEF::S_ELEM, i));
        bool fails = false;
        if (I_REF_ZUST == 1) fails = (!h && !g) || ((!h || !g) && (!s || !e));
        else if (I_REF_ZUST == 2) fails = !h || (!s && (!g || !e));
        if (!fails) continue;
        // Bank places: H, G, S of the condensed state at 85, 87, 89, of the ideal gas one higher.
        const int shift = gas ? 1 : 0;
        std::string places, names;
        auto add = [&](bool there, int rec, const char* name) {
            if (there) return;
            places += (places.empty() ? "" : ", ") + std::to_string(rec);
            names += std::string(names.empty() ? "" : ", ") + name;
        };
        add(h, 85 + shift, "Bildungsenthalpie");
        add(g, 87 + shift, "Gibbs-Bildungsenergie");
        add(s, 89 + shift, "Entropie");
        add(e, 132, "Entropiesumme der Elemente");
        if (const auto last = names.rfind(", "); last != std::string::npos) names.replace(last, 2, " und ");
        const char* phase = code == 4 ? " der reinen Flüssigkeit" : code == 3 ? " des reinen Feststoffs" : " des idealen Gases";
        what = "REC " + places + "): " + names + phase + " fehlen";
        return i;
    }
    return 0;
}

int STD_KOMPL(int N, const CompIntArray& I_Cp, const CompTexts& CAS_NR, int I_REF_ZUST,
              int IDAT, KOEF& koef, int& I_KORR, int& completion) {
    HLV_FIT(N, koef);
    SOLID_KORR(N, I_Cp, CAS_NR, koef);
    I_KORR = 0;
    completion = REF_ZUST(N, I_Cp, IDAT >= 2 ? 0 : I_REF_ZUST, koef);
    if (IDAT >= 2) return 0;
    if (referenceIncomplete(completion)) return 40;
    if (completion >= 4) I_KORR = 1;
    return 0;
}

} // namespace vestral::thermo
