#include "runs/Ergebnisdateien.hpp"

#include "common/fixed_format.hpp"
#include "common/text_lines.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace vestral::runs {

namespace Phasenzustaende = projekt::Phasenzustaende;

namespace {

namespace fs = std::filesystem;

// Items of a result file in order; the first failure sticks.
class Leser {
public:
    explicit Leser(std::string_view text) : liste_(text) {}
    bool ok() const { return ok_; }

    double zahl() {
        if (!ok_) return 0.0;
        const auto r = liste_.nextReal();
        if (!r.ok() || !std::isfinite(r.value)) ok_ = false;
        return ok_ ? r.value : 0.0;
    }
    std::int16_t ganzzahl() {
        const double v = zahl();
        if (ok_ && (v != std::trunc(v) || v < -32768.0 || v > 32767.0)) ok_ = false;
        return ok_ ? static_cast<std::int16_t>(v) : 0;
    }
    // Elements 1..n of v (v must have room for them).
    void feld(std::vector<double>& v, int n) {
        if (static_cast<int>(v.size()) <= n) ok_ = false;
        for (int i = 1; i <= n && ok_; ++i) v[static_cast<std::size_t>(i)] = zahl();
    }
    void pruefen(bool bedingung) {
        if (!bedingung) ok_ = false;
    }

private:
    ListReader liste_;
    bool ok_ = true;
};

int anzahl(int n, int grenze) { return n < 0 ? -1 : (n > grenze ? -1 : n); }

}  // namespace

ReinstoffAntwort ReinstoffErgebnisLesen(const projekt::Komponenten& komponenten, projekt::Reaktionen& reaktionen,
                                        projekt::Bedingungen& bedingungen, stand::ReinstoffErgebnisSatz& rl,
                                        const fs::path& datei) {
    ReinstoffAntwort a;
    const auto text = readFileBytes(datei);
    if (!text) {
        a.status = 100;
        return a;
    }
    const int n = anzahl(komponenten.AnzahlStoffe, projekt::kMaxStoffe);
    const int r = anzahl(reaktionen.AnzahlReaktionenAktiv, projekt::kMaxReaktionen);
    Leser l(*text);
    l.pruefen(n >= 0 && r >= 0);
    const std::int16_t status = l.ganzzahl();
    a.codes.assign(static_cast<std::size_t>(std::max(n, 0) + 1), 0);
    for (int i = 1; i <= n && l.ok(); ++i) a.codes[static_cast<std::size_t>(i)] = l.ganzzahl();
    if (!l.ok()) {
        a.status = 99;
        return a;
    }
    a.status = status;
    if (status != 0 && status <= 100) return a;

    // Into copies first; the project takes them over only when the whole file was read.
    const auto un = static_cast<std::size_t>(n + 1);
    std::vector<double> g0(un), g0iG(un), g0L(un), h0iG(un), h0L(un), cp0iG(un), cp0L(un);
    std::vector<double> drg0(static_cast<std::size_t>(r + 1));
    for (auto* v : {&g0, &g0iG, &g0L, &h0iG, &h0L, &cp0iG, &cp0L}) l.feld(*v, n);
    l.feld(drg0, r);
    const double t = l.zahl();
    const double druck = l.zahl();
    a.a.assign(un, 0.0);
    a.b.assign(un, 0.0);
    a.c.assign(un, 0.0);
    for (int i = 1; i <= n && l.ok(); ++i) {
        const auto ix = static_cast<std::size_t>(i);
        a.a[ix] = l.zahl();
        a.b[ix] = l.zahl();
        a.c[ix] = l.zahl();
    }
    auto passt = [&](const std::vector<double>& v, int m) { return static_cast<int>(v.size()) > m; };
    for (const auto* v : {&rl.G0Rein, &rl.G0iG, &rl.G0L, &rl.H0iG, &rl.H0L, &rl.Cp0iG, &rl.Cp0L})
        l.pruefen(passt(*v, n));
    l.pruefen(passt(rl.ErgDeltaRG0, r) && passt(reaktionen.DeltaRG0, r));
    if (!l.ok()) {
        a.status = 99;
        return a;
    }
    auto uebernehmen = [&](std::vector<double>& ziel, const std::vector<double>& quelle, int m) {
        for (int i = 1; i <= m; ++i) ziel[static_cast<std::size_t>(i)] = quelle[static_cast<std::size_t>(i)];
    };
    uebernehmen(rl.G0Rein, g0, n);
    uebernehmen(rl.G0iG, g0iG, n);
    uebernehmen(rl.G0L, g0L, n);
    uebernehmen(rl.H0iG, h0iG, n);
    uebernehmen(rl.H0L, h0L, n);
    uebernehmen(rl.Cp0iG, cp0iG, n);
    uebernehmen(rl.Cp0L, cp0L, n);
    uebernehmen(rl.ErgDeltaRG0, drg0, r);
    uebernehmen(reaktionen.DeltaRG0, drg0, r);
    bedingungen.TSystem = t;
    bedingungen.pSystem = druck;
    return a;
}

std::int16_t GleichgewichtErgebnisLesen(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                                        projekt::Bedingungen& bedingungen, stand::ErgebnisSatz& ergebnis,
                                        const fs::path& datei) {
    const auto text = readFileBytes(datei);
    if (!text) return 100;
    const int n = anzahl(komponenten.AnzahlStoffe, projekt::kMaxStoffe);
    const int r = anzahl(reaktionen.AnzahlReaktionenAktiv, projekt::kMaxReaktionen);
    Leser l(*text);
    l.pruefen(n >= 0 && r >= 0);
    const std::int16_t status = l.ganzzahl();
    if (!l.ok()) return 99;
    if (status >= 2 && status <= 100) return status;

    // The whole value section into a copy of the results.
    stand::ErgebnisSatz e = ergebnis;
    auto pass = [&](std::vector<double>& v, int m) {
        if (static_cast<int>(v.size()) <= m) v.resize(static_cast<std::size_t>(m + 1), 0.0);
    };
    for (auto* v : {&e.ErgXi, &e.ErgDeltaRg, &e.ErgProd1, &e.ErgProd2, &e.ErgProd3, &e.ErgProd4, &e.ErgProd5,
                    &e.ErgProd6, &e.ErgProd7, &e.ErgProd8})
        pass(*v, r);
    for (auto* v : {&e.ErgN, &e.ErgNV, &e.ErgNL, &e.ErgFugV, &e.ErgAktL}) pass(*v, n);
    // Items no window shows are read and dropped.
    double weg = 0.0;
    std::vector<double> wegFeld(static_cast<std::size_t>(std::max(n, 0) + 1), 0.0);

    l.zahl();  // IDAT
    e.ErgIVLE = l.ganzzahl();
    e.ErgT = l.zahl();
    e.ErgP = static_cast<float>(l.zahl());
    l.feld(e.ErgXi, r);
    for (double* x : {&e.ErgZeta, &e.ErgEtaV, &e.ErgPLV, &e.ErgPVL}) *x = l.zahl();
    for (auto* v : {&e.ErgN, &e.ErgNV, &e.ErgNL, &wegFeld, &wegFeld}) l.feld(*v, n);  // n hom V, n hom L dropped
    // G and det G of hom V, hom L, V and L; G(glob)
    for (double* x : {&e.ErgG_HomV, &weg, &e.ErgG_HomL, &weg, &e.ErgG_V, &weg, &e.ErgG_L, &weg, &e.ErgG_Glob})
        *x = l.zahl();
    e.ErgG_oSoL = e.ErgG_Glob - (e.ErgG_L + e.ErgG_V);
    for (double* x : {&weg, &weg,                                             // det G(glob), G(glob)(beg)
                      &weg, &weg, &weg, &weg, &e.ErgH_Glob, &e.ErgH_GlobBeg,  // H: hom V, hom L, V, L, glob, beg
                      &weg, &weg, &weg, &weg, &e.ErgS_Glob, &e.ErgS_GlobBeg,  // S likewise
                      &weg, &weg, &weg, &weg, &e.ErgV_Glob, &e.ErgV_GlobBeg,  // V likewise
                      &weg, &e.ErgU_GlobBeg,                                  // A(glob)(beg), U(glob)(beg)
                      &weg, &e.ErgH_Beg0, &e.ErgS_Beg0, &e.ErgV_Beg0, &weg, &e.ErgU_Beg0})  // G H S V A U (beg)(0)
        *x = l.zahl();
    l.feld(e.ErgDeltaRg, r);
    e.ErgXFuLV = l.zahl();
    e.ErgKpSumme = 0.0;
    for (int j = 1; j <= r && l.ok(); ++j) {
        const auto jx = static_cast<std::size_t>(j);
        for (auto* v : {&e.ErgProd1, &e.ErgProd2, &e.ErgProd3, &e.ErgProd4, &e.ErgProd5, &e.ErgProd6, &e.ErgProd7,
                        &e.ErgProd8})
            (*v)[jx] = l.zahl();
        e.ErgKpSumme += std::fabs(e.ErgProd2[jx] * e.ErgProd4[jx]);
    }
    l.pruefen(std::isfinite(e.ErgG_oSoL) && std::isfinite(e.ErgKpSumme));
    l.feld(e.ErgFugV, n);
    l.feld(e.ErgAktL, n);
    e.ErgTMittel = l.zahl();
    for (double* x : {&e.ErgDeltaG, &e.ErgDeltaH, &e.ErgDeltaS, &e.ErgDeltaV, &e.ErgDeltaA, &e.ErgDeltaU}) *x = l.zahl();
    for (double& x : e.ErgProtokollWerte) x = l.zahl();
    if (!l.ok()) return 99;
    ergebnis = std::move(e);
    if (bedingungen.PhasenZustand == Phasenzustaende::Ungesetzt) bedingungen.PhasenZustand = Phasenzustaende::Gas;
    return status;
}

}  // namespace vestral::runs
