#include "status_cause.hpp"

#include "tolerances.hpp"

#include "eqsolv/core/runfile.hpp"

#include <common/run_codes.hpp>
#include <common/run_file_layout.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vestral::eqsolv {

namespace {

// A reaction whose factors all have one sign: it has reactants only or products only.
std::string oneSidedReaction(const RunInput& p) {
    const int N = std::clamp(p.KOMP_ZAHL, 0, kMaxComp);
    for (int j = 1; j <= std::clamp(p.NRR, 0, kMaxComp); ++j) {
        bool reactant = false, product = false;
        for (int i = 1; i <= N; ++i) {
            reactant = reactant || p.RNY(i, j) < 0.0;
            product = product || p.RNY(i, j) > 0.0;
        }
        if (reactant == product) continue;
        const std::string place = j == 1 ? runFilePlace(p, runfile::Item::Stoichiometry, 1) : "TO_DAL2.DAT";
        return place + ": Reaktion " + std::to_string(j) + (reactant ? " nur mit Edukten" : " nur mit Produkten");
    }
    return {};
}

std::string heldPair(int isoTpvs) {
    static const char* const names[] = {"T, p", "T, p", "T, V", "S, p", "S, V", "H, p", "U, V"};
    const int k = std::abs(isoTpvs);
    return k >= 1 && k <= 6 ? names[k] : "T, p";
}

// The phase a used-up species names: its own pure phase, or the fluid phase that the pure phases
// took up whole.
std::string usedUpPhase(const GLGEWBER_STATE& s) {
    const int k = s.sol.USED_UP_COMP;
    if (k < 1 || k > kMaxComp || runcodes::ownPurePhase(s.inp.I_Cp(k))) return "reine Phase";
    return s.inp.IVLE == runcodes::phases::kLiquid ? "Flüssigphase" : "Gasphase";
}

// A species absent at the start that enters only reaction j of those not yet shown to stand:
// -1 as a reactant, +1 as a product, 0 otherwise.
int absentOnlyIn(const RunInput& p, int i, int j, const std::array<bool, kMaxComp + 1>& stands) {
    if (p.RN0(i) > kFloor || p.RNY(i, j) == 0.0) return 0;
    for (int k = 1; k <= p.NRR; ++k)
        if (k != j && !stands[k] && p.RNY(i, k) != 0.0) return 0;
    return p.RNY(i, j) < 0.0 ? -1 : 1;
}

// The record of a start amount 0 that stops every reaction, alone or combined with others, or 0.
// A reaction with an absent reactant and an absent product that no other reaction still free to
// run contains cannot move while the others stand; once it stands, the others are asked again.
// Reactions that some combination lets run (the absent species cancel) are never all shown to stand.
int stoppingStartAmount(const RunInput& p) {
    const int N = std::clamp(p.KOMP_ZAHL, 0, kMaxComp);
    const int R = std::clamp(p.NRR, 0, kMaxComp);
    std::array<bool, kMaxComp + 1> stands{};
    int standing = 0, first = 0;
    for (bool more = true; more;) {
        more = false;
        for (int j = 1; j <= R; ++j) {
            if (stands[j]) continue;
            int reactant = 0, product = 0;
            for (int i = N; i >= 1; --i) {
                const int side = absentOnlyIn(p, i, j, stands);
                if (side < 0) reactant = i;
                if (side > 0) product = i;
            }
            if (reactant == 0 || product == 0) continue;
            stands[j] = more = true;
            ++standing;
            if (j == 1) first = std::min(reactant, product);
        }
    }
    return R > 0 && standing == R ? first : 0;
}

} // namespace

std::string degenerateRun(const RunInput& p) {
    if (p.IVLE == runcodes::phases::kVapourLiquid)
        for (int i = 1; i <= std::clamp(p.KOMP_ZAHL, 0, kMaxComp); ++i)
            if (!runcodes::ownPurePhase(p.I_Cp(i)) && !(p.PO_LV(i) > kFloor))
                return runFilePlace(p, runfile::Item::VapourPressure, i) + ": kein Dampfdruck, kein Dampf-Flüssig-Gleichgewicht";
    if (const int i = stoppingStartAmount(p); i > 0)
        return runFilePlace(p, runfile::Item::StartAmount, i) + ": Anfangsmenge 0, keine Reaktion kann ablaufen";
    return {};
}

std::string statusCause(const GLGEWBER_STATE& s) {
    const RunInput& p = s.inp;
    const int status = s.main.T2_IRCODE;
    switch (status) {
    case 1:
        if (std::string why = oneSidedReaction(p); !why.empty()) return why;
        if (s.sol.SADDLE) return "keine Lösung: stationärer Punkt ohne Minimum von G, von dort kein Minimum erreicht";
        if (s.sol.PHASE_TEST_FAILED)
            return "keine Lösung: Siede- oder Taupunktsdruck bzw. Phasenaufteilung nicht gefunden, kein "
                   "niedrigerer Zustand erreicht";
        if (s.sol.LOWER_G_UNREACHED)
            return "keine Lösung: G anderswo niedriger als im gefundenen Minimum, dort kein Minimum erreicht";
        return "keine Lösung im UP NEWTON bzw. NAPHTALI";
    case 3: return "VESTDA00.Z06 nicht lesbar";
    case 4: return "Daten für Berechnung der Aktivitätskoeffizienten nicht korrekt";
    case 6: return "Daten für Berechnung der Fugazitätskoeffizienten nicht korrekt";
    case 7: return "Zuordnung p(VL) < p < p(LV) nicht erhalten (UP VLEDAT)";
    case 10: return "keine Lösung im UP NEWTON bzw. NAPHTALI während der T,p-Variation";
    case 20:
    case 21:
        return "kein Zustand mit " + heldPair(p.ISO_TPVS) + " wie gehalten gefunden (" +
               std::to_string(s.var.IT_VAR_MAX) + " Schritte der T,p-Variation, " +
               (status == 20 ? "Gemisch)" : "Reinstoffe)");
    case 30: return "UNIFAC-Parameterdatei nicht gefunden";
    case 31: return "UNIFAC.INP nicht schreibbar";
    case 40: return "VESTDA00.Z06: kalorische Daten nicht komplett";
    case 80: return "FROM_DL2.DAT nicht schreibbar";
    case 81: return "TO_DAL2.MOD nicht schreibbar";
    case 101: return "Reaktion 1 ohne Lösung: Reaktionsfortschritt bis zu seiner Grenze geschätzt";
    case 102: return "Wechselwirkungsparameter nicht gefunden, mit 0 gerechnet";
    case 103: return "p unter dem Taupunktsdruck: homogene Gasphase";
    case 104: return "p über dem Siedepunktsdruck: homogene Flüssigphase";
    case 105: return "NAPHTALI: Zusammensetzung ohne Reaktionsfortschritte";
    case 106: return "Gleichgewichtstabelle \"" + p.PJT_NAME.substr(0, p.PJT_NAME.find_last_not_of(' ') + 1) + "\" nicht schreibbar";
    case 210: return "Probleme bei der Anfangswertberechnung";
    case 211: return "Probleme bei der VLE-Berechnung mit den Anfangswerten";
    case 212: return "Anfangsgemisch als homogene Gasphase";
    case 213: return "Anfangsgemisch als homogene Flüssigphase";
    case 214: return "Tabellen entlang des Reaktionsfortschritts unvollständig";
    case 215: return "Stoff " + std::to_string(s.sol.USED_UP_COMP) + ": " + usedUpPhase(s) + " aufgebraucht";
    default: break;
    }
    if (status >= 62 && status <= 65) return "Konvergenzkriterium der T,p-Variation nicht erreicht (Gemisch)";
    if (status >= 72 && status <= 75) return "Konvergenzkriterium der T,p-Variation nicht erreicht (Reinstoffe)";
    if (status >= 82 && status <= 94) return "Parameterdatei nicht lesbar (Status " + std::to_string(status) + ")";
    return "Status " + std::to_string(status);
}

} // namespace vestral::eqsolv
