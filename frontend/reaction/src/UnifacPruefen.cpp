#include "reaction/UnifacPruefen.hpp"

#include "common/constants.hpp"
#include "platform/UiServices.hpp"
#include "reaction/Unifac.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace vestral::reaction {

namespace {

constexpr float kVorhanden = 1e-6f;      // a stored value counts as present above this magnitude
constexpr double kOriginalAbstand = 10.0;  // K below the smallest critical temperature

float kleinsteTkrit(const shell::Projekt& p) {
    float t = p.Stoffe.at(1).Komponente.Tkrit;
    for (int i = 2; i <= p.AnzahlStoffe; ++i) t = std::min(t, p.Stoffe.at(i).Komponente.Tkrit);
    return t;
}

int mitGruppen(const shell::Projekt& p, std::string shell::KomponentenSatz::*struktur) {
    int k = 0;
    for (int i = 1; i <= p.AnzahlStoffe; ++i)
        if (HatGruppen(p.Stoffe.at(i).Komponente.*struktur)) ++k;
    return k;
}

// Product of the test coefficients 1..N; 0 when one of them is 0 or not finite.
double produkt(const shell::Projekt& p) {
    double prod = 1.0;
    for (int i = 1; i <= p.AnzahlStoffe && i < static_cast<int>(p.UnifacGamma.size()); ++i)
        prod *= p.UnifacGamma[static_cast<std::size_t>(i)];
    if (static_cast<int>(p.UnifacGamma.size()) <= p.AnzahlStoffe || !std::isfinite(prod)) return 0.0;
    return prod;
}

std::vector<double> gleichverteilt(int n) {
    std::vector<double> x(static_cast<std::size_t>(n + 1), 0.0);
    for (int i = 1; i <= n; ++i) x[static_cast<std::size_t>(i)] = 1.0 / n;
    return x;
}

void modifiziertPruefen(shell::UnifacBefundSatz& befund, shell::Projekt& p) {
    const float tmin = kleinsteTkrit(p);
    if (mitGruppen(p, &shell::KomponentenSatz::ModUnifacStruktur) < p.AnzahlStoffe) {
        befund.ModUnifacGruppenKomplett = false;
        return;
    }
    bool fehler = false;
    ModUnifacRechnen(static_cast<double>(tmin) / 2.0, gleichverteilt(p.AnzahlStoffe), p.UnifacGamma, fehler, p);
    const double prod = produkt(p);
    if (prod == 0.0) befund.ModUnifacParameterKomplett = false;
    befund.ModUnifacAnwendbar = prod > 0.0 && !fehler;
}

void originalPruefen(shell::UnifacBefundSatz& befund, shell::Projekt& p) {
    const float tmin = kleinsteTkrit(p);
    std::vector<std::string> gruppen(static_cast<std::size_t>(p.AnzahlStoffe + 1));
    for (int i = 1; i <= p.AnzahlStoffe; ++i)
        gruppen[static_cast<std::size_t>(i)] = p.Stoffe.at(i).Komponente.UnifacStruktur;
    if (mitGruppen(p, &shell::KomponentenSatz::UnifacStruktur) < p.AnzahlStoffe) {
        befund.OUnifacGruppenKomplett = false;
        return;
    }
    // Without a critical temperature the test runs at the reference temperature, not below 0 K.
    const float T = std::fabs(tmin) > kVorhanden ? static_cast<float>(tmin - kOriginalAbstand)
                                                 : static_cast<float>(vestral::kReferenceTemperature);
    std::vector<double> x = gleichverteilt(p.AnzahlStoffe);
    if (static_cast<int>(p.UnifacGamma.size()) <= p.AnzahlStoffe)
        p.UnifacGamma.resize(static_cast<std::size_t>(p.AnzahlStoffe + 1), 0.0);
    bool fehler = false;
    OUnifacGamma(gruppen, T, x, p.UnifacGamma, fehler, p);
    const double prod = produkt(p);
    if (prod == 0.0 || fehler) befund.OUnifacParameterKomplett = false;
    befund.OUnifacAnwendbar = prod > 0.0 && !fehler;
}

}  // namespace

void UnifacPruefen(shell::UnifacBefundSatz& befund, shell::Projekt& p, platform::UiServices& ui) {
    befund = shell::UnifacBefundSatz{false, false, true, true, true, true};
    std::string meldung;
    const bool stoffe = p.AnzahlStoffe >= 1 && p.Stoffe.size() >= p.AnzahlStoffe;

    p.UnifacOK = true;
    if (p.ModUnifacDatei == kUnifacDateiFehlt)
        meldung += "Modified-UNIFAC-Parameterfile fehlt\r\n";
    else if (stoffe)
        modifiziertPruefen(befund, p);

    p.UnifacOK = true;
    if (p.OUnifacDatei == kUnifacDateiFehlt)
        meldung += "Original-UNIFAC-Parameterfile fehlt\r\n";
    else if (stoffe)
        originalPruefen(befund, p);

    if (!meldung.empty()) ui.meldung(QStringLiteral("Warnung"), QString::fromStdString(meldung), platform::Symbol::Ausruf);
}

}  // namespace vestral::reaction
