#pragma once

// What the runs of PUREFN and EQSOLV leave behind while the program runs; not part of the
// project file. Per-substance vectors have N + 1 elements (index 0 is the preview slot),
// per-reaction vectors r + 1 (index 0 unused).

#include "projekt/Datensaetze.hpp"

#include "common/wide_real.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vestral::stand {

// Values of the pure-substance run.
struct ReinstoffErgebnisSatz {
    std::vector<double> G0Rein, G0iG, H0iG, G0L, H0L, Cp0iG, Cp0L;  // 0..N
    std::vector<double> V0Rein;  // 0..N, molar volume at T, p (m^3/kmol; a pure phase's own)
    std::vector<double> ErgDeltaRG0;                                // 1..AnzahlReaktionen
    bool operator==(const ReinstoffErgebnisSatz&) const = default;
};

// Values of the last equilibrium run and the totals the result windows derive from them.
struct ErgebnisSatz {
    // state
    double ErgT = 0;
    double ErgP = 0;  // kPa, as the result file writes it
    std::int16_t ErgIVLE = 0;
    double ErgEtaV = 0, ErgPLV = 0, ErgPVL = 0, ErgZeta = 0, ErgXFuLV = 0, ErgTMittel = 0;
    // per reaction, 1..R; the extents as the result file holds them, below the range of a
    // double too (a product formed from nothing at a very small K)
    std::vector<WideReal> ErgXi;
    std::vector<double> ErgDeltaRg;
    // the mass-action products and constants: beyond the range of a double where a trace
    // species has a large stoichiometric number
    std::vector<WideReal> ErgProd1, ErgProd2, ErgProd3, ErgProd4, ErgProd5, ErgProd6, ErgProd7,
        ErgProd8;
    // per substance, 0..N: amounts, fugacities and activities as the result file holds them,
    // below the range of a double too
    std::vector<WideReal> ErgN, ErgNV, ErgNL, ErgFugV, ErgAktL;
    // system functions
    double ErgG_V = 0, ErgG_L = 0, ErgG_HomV = 0, ErgG_HomL = 0, ErgG_Glob = 0, ErgG_oSoL = 0;
    double ErgU_GlobBeg = 0, ErgV_GlobBeg = 0, ErgH_GlobBeg = 0, ErgS_GlobBeg = 0;
    double ErgU_Beg0 = 0, ErgV_Beg0 = 0, ErgH_Beg0 = 0, ErgS_Beg0 = 0;
    double ErgH_Glob = 0, ErgS_Glob = 0, ErgV_Glob = 0;
    // end minus start, below the range of a double too (a reaction that hardly moves)
    WideReal ErgDeltaG = 0, ErgDeltaH = 0, ErgDeltaS = 0, ErgDeltaV = 0, ErgDeltaA = 0, ErgDeltaU = 0;
    bool LaufFehler = false;
    // the lines the solver gave on its standard error in the last run, as it wrote them
    std::vector<std::string> LaufZeilen;
    WideReal ErgKpSumme = 0;                     // sum over j of |ErgProd2(j) ErgProd4(j)|
    std::array<double, 11> ErgProtokollWerte{};  // the protocol block of the result file
    // per chosen reaction 1..12: sum of the stoichiometric numbers of the mixed phases
    std::array<double, projekt::kMaxReaktionen + 1> DeltaNuGemisch{};
    // totals of the final mixture (kmol, kg): whole, vapour, mixed liquid, pure phases
    double SummeN = 0, SummeMasse = 0, SummeNV = 0, SummeMasseV = 0, SummeNL = 0,
           SummeMasseL = 0, SummeNRein = 0, SummeMasseRein = 0;
    bool operator==(const ErgebnisSatz&) const = default;
};

// Protocol table of the recorded calculations: Protokoll[column][row]; a trace's amount and
// shares and an extent below the range of a double too.
struct ProtokollSatz {
    std::vector<std::vector<WideReal>> Protokoll;
    std::int16_t ProtokollSpalten = 0;
    std::int16_t ProtokollZeilen = 0;
    bool ProtokollOffen = false;
    std::string ProtokollPfad;
    bool operator==(const ProtokollSatz&) const = default;
};

struct Laufstand {
    ReinstoffErgebnisSatz Reinstofflauf;
    ErgebnisSatz Ergebnis;
    ProtokollSatz Aufzeichnung;
    // result window: unit of the final-mixture table, 0..4
    std::int16_t AusgabeEinheit = 0;
    bool operator==(const Laufstand&) const = default;
};

// The values a reset project starts with.
inline void LaufWerteZuruecksetzen(Laufstand& l) {
    ErgebnisSatz& e = l.Ergebnis;
    e.ErgT = 0;
    e.ErgP = 0;
    e.ErgG_V = e.ErgG_L = e.ErgG_HomV = e.ErgG_HomL = e.ErgG_oSoL = e.ErgG_Glob = 0;
    e.ErgEtaV = e.ErgPLV = e.ErgPVL = 0;
}

// Per-substance results for n substances, zeroed.
inline void StoffErgebnisseDimensionieren(Laufstand& l, int n) {
    const auto g = static_cast<std::size_t>(n < 0 ? 0 : n) + 1;
    ErgebnisSatz& e = l.Ergebnis;
    ReinstoffErgebnisSatz& r = l.Reinstofflauf;
    for (auto* v : {&e.ErgN, &e.ErgNV, &e.ErgNL, &e.ErgFugV, &e.ErgAktL}) v->assign(g, 0.0);
    for (auto* v : {&r.G0Rein, &r.G0iG, &r.H0iG, &r.G0L, &r.H0L, &r.Cp0iG, &r.Cp0L, &r.V0Rein}) v->assign(g, 0.0);
}

// Per-reaction results for r chosen reactions, zeroed; nothing changes for r < 1.
inline void ReaktionsErgebnisseDimensionieren(Laufstand& l, int r) {
    if (r < 1) return;
    const auto g = static_cast<std::size_t>(r) + 1;
    ErgebnisSatz& e = l.Ergebnis;
    e.ErgDeltaRg.assign(g, 0.0);
    for (auto* v : {&e.ErgXi, &e.ErgProd1, &e.ErgProd2, &e.ErgProd3, &e.ErgProd4, &e.ErgProd5, &e.ErgProd6, &e.ErgProd7,
                    &e.ErgProd8})
        v->assign(g, 0.0);
}

// delta(R)g0 of the pure-substance run for r reaction rows, zeroed.
inline void ReinstoffReaktionenDimensionieren(Laufstand& l, int r) {
    l.Reinstofflauf.ErgDeltaRG0.assign(static_cast<std::size_t>(r < 0 ? 0 : r) + 1, 0.0);
}

// All result fields for the counts of a project (substances, reaction rows, chosen reactions).
inline void LaufstandDimensionieren(Laufstand& l, int stoffe, int reaktionen, int aktiv) {
    StoffErgebnisseDimensionieren(l, stoffe);
    ReaktionsErgebnisseDimensionieren(l, aktiv);
    ReinstoffReaktionenDimensionieren(l, reaktionen);
}

}  // namespace vestral::stand
