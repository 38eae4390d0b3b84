#pragma once

// Records of a project: substance data from the bank, temperature-function parameter sets,
// interaction parameters and the fixed text widths of the project file.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vestral::projekt {

inline constexpr int kMaxStoffe = 12;
inline constexpr int kMaxReaktionen = 12;

// Widths of the fixed text fields.
inline constexpr int kNameLaenge = 107;
inline constexpr int kFormelLaenge = 16;
inline constexpr int kCasLaenge = 12;  // up to seven digits, a dash, two digits, a dash, the check digit
inline constexpr int kStrukturLaenge = 41;

// Empty coefficient of banks and editor boxes; "present" means magnitude above 1e-6.
inline constexpr float kLeererWert = 1e-37f;
inline constexpr double kKeinWert = -9999.0;

// Pads or cuts a UTF-8 text to exactly n characters.
std::string FesterText(const std::string& s, int n);

// ---- records -------------------------------------------------------------------------

struct KomponentenSatz {
    std::int16_t VdbNr = 0;
    std::string Name = std::string(kNameLaenge, ' ');
    std::string Formel = std::string(kFormelLaenge, ' ');
    std::string Name2 = std::string(kNameLaenge, ' ');
    std::string CAS = std::string(kCasLaenge, ' ');
    std::string ModUnifacStruktur = std::string(kStrukturLaenge, ' ');
    std::string UnifacStruktur = std::string(kStrukturLaenge, ' ');
    float TschmelzZ07 = 0;
    float Molmasse = 0;
    float Tkrit = 0;
    float pkrit = 0;
    float Omega = 0;
    float KritWert3 = 0;
    float Tsiede = 0;
    float Tschmelz = 0;
    float BankWert12 = 0;
    float BildungHIG = 0;
    float BildungGIG = 0;
    float EntropieIG = 0;
    float BildungGReal = 0;
    float BildungHReal = 0;
    float EntropieReal = 0;
    float ExergieIG = 0;
    float ExergieReal = 0;
    float ElementEntropieSumme = 0;
    float ElementExergieSumme1 = 0;
    float ElementExergieSumme2 = 0;
    float ElementExergieSumme3 = 0;
    std::int16_t Zustand = 0;
    float UniquacR = 0;
    float UniquacQ = 0;
    bool operator==(const KomponentenSatz&) const = default;
};

// Temperature-function parameter sets (coefficients single precision).
struct PLV3Satz {  // ANTOINE
    float A = 0, B = 0, C = 0;
    std::int16_t TLo = 0, THi = 0;
    bool operator==(const PLV3Satz&) const = default;
};
struct PLVAugustSatz {  // correlated AUGUST set
    float A = 0, B = 0;
    float TLo = 0, THi = 0;
    bool operator==(const PLVAugustSatz&) const = default;
};
struct PLVFrostSatz {  // FROST/KALKWARF
    float A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0, H = 0, I = 0;
    std::int16_t TLo = 0, THi = 0;
    bool operator==(const PLVFrostSatz&) const = default;
};
struct PLVWagnerSatz {
    float W1 = 0, W2 = 0, W3 = 0, W4 = 0, W5 = 0, W6 = 0, W7 = 0, W8 = 0, W9 = 0, W10 = 0;
    std::int16_t TLo = 0, THi = 0;
    bool operator==(const PLVWagnerSatz&) const = default;
};
struct CpSatz {
    float C0 = 0, C1 = 0, C2 = 0, C3 = 0, C4 = 0;
    std::int16_t TLo = 0, THi = 0;
    bool operator==(const CpSatz&) const = default;
};
struct Par40Satz {  // liquid and solid density
    std::array<float, 8> K{};  // K[1..7]
    float Tcr = 0;
    std::int16_t TLo = 0, THi = 0;
    float GlCode = 0;
    bool operator==(const Par40Satz&) const = default;
};
struct HLVParSatz {  // enthalpy of vaporisation
    std::array<float, 7> K{};  // K[1..6]
    float K7 = 0;
    float TLo = 0, THi = 0;
    bool operator==(const HLVParSatz&) const = default;
};

// Binary interaction parameters WWParameter(k, i, j), k = 0..10, i, j = 0..N.
class WWFeld {
public:
    void dimensionieren(int n) {
        n_ = n;
        werte_.assign(static_cast<std::size_t>(11 * (n + 1) * (n + 1)), 0.0f);
    }
    int n() const { return n_; }
    float& operator()(int k, int i, int j) { return werte_.at(index(k, i, j)); }
    float operator()(int k, int i, int j) const { return werte_.at(index(k, i, j)); }
    bool operator==(const WWFeld&) const = default;

private:
    std::size_t index(int k, int i, int j) const {
        return static_cast<std::size_t>((k * (n_ + 1) + i) * (n_ + 1) + j);
    }
    int n_ = 0;
    std::vector<float> werte_;
};

using Matrix12 = std::array<std::array<double, kMaxReaktionen + 1>, kMaxStoffe + 1>;

// Findings of the UNIFAC check, in this order.
struct UnifacBefundSatz {
    bool ModUnifacAnwendbar = false;
    bool OUnifacAnwendbar = false;
    bool OUnifacGruppenKomplett = false;
    bool OUnifacParameterKomplett = false;
    bool ModUnifacGruppenKomplett = false;
    bool ModUnifacParameterKomplett = false;
    bool operator==(const UnifacBefundSatz&) const = default;
};

}  // namespace vestral::projekt
