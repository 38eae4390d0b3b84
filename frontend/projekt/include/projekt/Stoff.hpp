#pragma once

// One substance of a project and the list of them.

#include "projekt/Bedingungscodes.hpp"
#include "projekt/Datensaetze.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace vestral::projekt {

// The calculation parameter sets of one substance.
struct Parametersaetze {
    PLV3Satz PLVSatzAntoineN, PLVSatzAntoineH;
    PLVAugustSatz PLVSatzAugust;
    PLVFrostSatz PLVSatzFrost;
    PLVWagnerSatz PLVSatzWagner;
    CpSatz CpSatzIGPoly, CpSatzIGSinh, CpSatzS, CpSatzL;
    Par40Satz RhoLSatz, RhoSSatz;
    HLVParSatz HLVSatz;

    bool operator==(const Parametersaetze&) const = default;
};

struct Stoff : Parametersaetze {
    Parametersaetze& saetze() { return *this; }
    const Parametersaetze& saetze() const { return *this; }

    KomponentenSatz Komponente;  // the bank record
    std::int16_t BankSatzNr = 0;  // entry in the open bank

    std::int16_t DampfdruckGl = 0;  // vapour-pressure equation 0..6
    std::int16_t CpGl = CpGleichungen::Keine;  // heat-capacity function (CpGleichungen)
    double DampfdruckT = 0;
    double MolvolumenL = 0;
    double WilsonVolumen = 0;
    bool ReinphaseS = false;
    bool ReinphaseL = false;
    bool HenryKonst = false;
    double Anfangsmenge = 0;
    std::array<bool, 7> DampfdruckGlDa{};  // by equation code 0..6
    bool HatCpIGPoly = false, HatCpIGSinh = false, HatCpS = false, HatCpL = false;
    bool HatRhoS = false;
    bool HatRealBildung1 = false, HatRealBildung2 = false, HatRealBildung3 = false;

    bool operator==(const Stoff&) const = default;
};

// The substances 1..N, and the preview: the substance looked at in the choice before it is
// taken into the project.
class Stoffliste {
public:
    // N fresh substances and a fresh preview.
    void dimensionieren(int n);

    // Sized at least once (a fresh project's list is not).
    bool dimensioniert() const { return dimensioniert_; }
    int size() const { return static_cast<int>(stoffe_.size()); }
    bool empty() const { return stoffe_.empty(); }

    // Substance i, 1..N; anything else throws std::out_of_range.
    Stoff& at(int i);
    const Stoff& at(int i) const;
    bool hat(int i) const { return i >= 1 && i <= size(); }

    // Substance i for reading: the preview for 0, an empty substance outside 0..N.
    const Stoff& oderLeer(int i) const;
    bool hatMitVorschau(int i) const { return i == 0 || hat(i); }
    // The molar mass of substance i (the preview for 0) as the project writes it (28.014), not
    // the binary single behind it; 0 outside 0..N.
    double molmasse(int i) const;

    Stoff& vorschau() { return vorschau_; }
    const Stoff& vorschau() const { return vorschau_; }
    // Substance i, or the preview for i = 0.
    Stoff& mitVorschau(int i) { return i == 0 ? vorschau_ : at(i); }
    const Stoff& mitVorschau(int i) const { return i == 0 ? vorschau_ : at(i); }

    auto begin() { return stoffe_.begin(); }
    auto end() { return stoffe_.end(); }
    auto begin() const { return stoffe_.begin(); }
    auto end() const { return stoffe_.end(); }

    // The parameter sets of the preview and substances 1..N, indexed 0..N.
    std::vector<Parametersaetze> parametersaetze() const;

    bool operator==(const Stoffliste&) const = default;

private:
    Stoff vorschau_;
    std::vector<Stoff> stoffe_;
    bool dimensioniert_ = false;
};

}  // namespace vestral::projekt
