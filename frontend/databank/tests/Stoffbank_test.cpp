// The large shipped bank STOFFBANK.Z07: every record read back through the front end's and the
// console programs' readers, the ranges of its constants, the vapour pressure at the boiling
// point, and the ideal-gas functions against the NASA Glenn polynomials written out below.

#include "databank/BankDatei.hpp"
#include "databank/KomponentenUebernahme.hpp"
#include "databank/Stoffsuche.hpp"
#include "databank/Temperaturfunktionen.hpp"

#include "BankFixture.hpp"
#include "shell/Platz.hpp"
#include "shell/Routinen.hpp"
#include "thermo/bank_reader.hpp"
#include "thermo/condensed.hpp"
#include "thermo/ideal_gas.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace vestral::databank {
namespace {

using shell::platz;

using vestral::databank::test::kR;
using vestral::databank::test::kT0;
constexpr double kRNasa = 8.314462618;  // J/(mol K), the constant of the NASA coefficients
const std::string kBank = vestral::test::sourcePath("data/STOFFBANK.Z07");

// NASA Glenn 7-coefficient polynomials of ideal gases (McBride, Gordon, Reno, NASA TM-4513,
// 1993; Cantera's nasa_gas.yaml): cp/R = a1 + a2 T + a3 T^2 + a4 T^3 + a5 T^4,
// H/RT = a1 + a2 T/2 + .. + a6/T, S/R = a1 ln T + a2 T + .. + a7, at 100 kPa; the first set
// from tlo to tmid, the second above.
struct Nasa {
    const char* cas;
    const char* formel;
    double tlo, tmid;
    std::array<double, 7> lo, hi;

    const std::array<double, 7>& a(double T) const { return T <= tmid ? lo : hi; }
    double cp(double T) const {  // kJ/(kmol K)
        const auto& c = a(T);
        return kRNasa * (c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * c[4]))));
    }
    double h(double T) const {  // kJ/kmol
        const auto& c = a(T);
        return kRNasa * (T * (c[0] + T * (c[1] / 2 + T * (c[2] / 3 + T * (c[3] / 4 + T * c[4] / 5)))) + c[5]);
    }
    double s(double T) const {  // kJ/(kmol K), 100 kPa
        const auto& c = a(T);
        return kRNasa * (c[0] * std::log(T) + T * (c[1] + T * (c[2] / 2 + T * (c[3] / 3 + T * c[4] / 4))) + c[6]);
    }
};

// clang-format off
const std::vector<Nasa> kNasa = {
    {"1333-74-0", "H2", 200, 1000,
     {2.34433112, 0.00798052075, -1.9478151e-05, 2.01572094e-08, -7.37611761e-12, -917.935173, 0.683010238},
     {2.93286579, 0.000826607967, -1.46402335e-07, 1.54100359e-11, -6.88804432e-16, -813.065597, -1.02432887}},
    {"7782-44-7", "O2", 200, 1000,
     {3.78245636, -0.00299673415, 9.847302e-06, -9.68129508e-09, 3.24372836e-12, -1063.94356, 3.65767573},
     {3.66096083, 0.000656365523, -1.41149485e-07, 2.05797658e-11, -1.29913248e-15, -1215.97725, 3.41536184}},
    {"7727-37-9", "N2", 200, 1000,
     {3.53100528, -0.000123660987, -5.02999437e-07, 2.43530612e-09, -1.40881235e-12, -1046.97628, 2.96747468},
     {2.95257626, 0.00139690057, -4.92631691e-07, 7.86010367e-11, -4.60755321e-15, -923.948645, 5.87189252}},
    {"7732-18-5", "H2O", 200, 1000,
     {4.19864056, -0.0020364341, 6.52040211e-06, -5.48797062e-09, 1.77197817e-12, -30293.7267, -0.849032208},
     {2.67703787, 0.00297318329, -7.7376969e-07, 9.44336689e-11, -4.26900959e-15, -29885.8938, 6.88255571}},
    {"630-08-0", "CO", 200, 1000,
     {3.57953347, -0.00061035368, 1.01681433e-06, 9.07005884e-10, -9.04424499e-13, -14344.086, 3.50840928},
     {3.04848583, 0.00135172818, -4.85794075e-07, 7.88536486e-11, -4.69807489e-15, -14266.1171, 6.0170979}},
    {"124-38-9", "CO2", 200, 1000,
     {2.35677352, 0.00898459677, -7.12356269e-06, 2.45919022e-09, -1.43699548e-13, -48371.9697, 9.90105222},
     {4.63659493, 0.00274131991, -9.95828531e-07, 1.60373011e-10, -9.16103468e-15, -49024.9341, -1.93534855}},
    {"74-82-8", "CH4", 200, 1000,
     {5.14987613, -0.0136709788, 4.91800599e-05, -4.84743026e-08, 1.66693956e-11, -10246.6476, -4.64130376},
     {1.63552643, 0.0100842795, -3.36916254e-06, 5.34958667e-10, -3.15518833e-14, -10005.6455, 9.99313326}},
    {"67-56-1", "CH3OH", 200, 1000,
     {5.71539582, -0.0152309129, 6.52441155e-05, -7.10806889e-08, 2.61352698e-11, -25642.7656, -1.50409823},
     {3.60134486, 0.0102430954, -3.59985517e-06, 5.72505986e-10, -3.3911764e-14, -25997.191, 4.70512253}},
    {"7664-41-7", "NH3", 200, 1000,
     {4.30177808, -0.0047712733, 2.19341619e-05, -2.29856489e-08, 8.28992268e-12, -6748.06394, -0.690644393},
     {2.71709692, 0.00556856338, -1.76886396e-06, 2.6741726e-10, -1.52731419e-14, -6584.51989, 6.09289837}},
    {"7446-09-5", "SO2", 300, 1000,
     {3.2665338, 0.0053237902, 6.8437552e-07, -5.2810047e-09, 2.5590454e-12, -36908.148, 9.66465108},
     {5.2451364, 0.0019704204, -8.0375769e-07, 1.5149969e-10, -1.0558004e-14, -37558.227, -1.07404892}},
    {"7446-11-9", "SO3", 300, 1000,
     {2.5780385, 0.014556335, -9.1764173e-06, -7.9203022e-10, 1.9709473e-12, -48931.753, 12.2651384},
     {7.0757376, 0.0031763387, -1.353576e-06, 2.5630912e-10, -1.7936044e-14, -50211.376, -11.1875176}},
    {"7647-01-0", "HCL", 300, 1000,
     {3.5248171, 2.9984862e-05, -8.6221891e-07, 2.0979721e-09, -9.8658191e-13, -12150.509, 2.40892359},
     {2.7665884, 0.0014381883, -4.6993e-07, 7.3499408e-11, -4.3731106e-15, -11917.468, 6.47150629}},
    {"7782-50-5", "CL2", 200, 1000,
     {2.73638114, 0.007835257, -1.45104963e-05, 1.25730834e-08, -4.13247145e-12, -1058.80114, 9.44555879},
     {4.74727508, -0.00048858171, 2.68444871e-07, -2.43476083e-11, -1.03683148e-15, -1511.01862, -0.344551305}},
    {"74-85-1", "C2H4", 200, 1000,
     {3.95920148, -0.00757052247, 5.70990292e-05, -6.91588753e-08, 2.69884373e-11, 5089.77593, 4.09733096},
     {3.99182761, 0.010483391, -3.71721385e-06, 5.94628514e-10, -3.53630526e-14, 4268.65819, -0.269052151}},
    {"64-17-5", "C2H5OH", 200, 1000,
     {4.85868178, -0.0037400674, 6.95550267e-05, -8.86541147e-08, 3.5168443e-11, -29996.1309, 4.80192294},
     {6.5628977, 0.0152034264, -5.38922247e-06, 8.62150224e-10, -5.12824683e-14, -31525.7984, -9.47557644}},
    {"74-84-0", "C2H6", 200, 1000,
     {4.29142492, -0.0055015427, 5.99438288e-05, -7.08466285e-08, 2.68685771e-11, -11522.2055, 2.66682316},
     {4.04666674, 0.0153538766, -5.47039321e-06, 8.77826228e-10, -5.23167305e-14, -12447.3512, -0.968683607}},
    {"74-98-6", "C3H8", 200, 1000,
     {4.2110262, 0.00171599803, 7.06183472e-05, -9.19594116e-08, 3.64421372e-11, -14381.2106, 5.60930491},
     {6.66789363, 0.0206120214, -7.36553027e-06, 1.18440761e-09, -7.0695321e-14, -16274.8521, -13.1859503}},
    {"115-07-1", "C3H6", 200, 1000,
     {3.83464524, 0.00329078405, 5.05228184e-05, -6.66251418e-08, 2.63707585e-11, 753.838295, 7.53410995},
     {6.03870499, 0.0162963895, -5.82130624e-06, 9.35936483e-10, -5.58602903e-14, -776.595092, -8.43824322}},
    {"7783-06-4", "H2S", 300, 1000,
     {3.9323476, -0.00050260905, 4.5928473e-06, -3.1807214e-09, 6.6497561e-13, -3650.5359, 2.3157905},
     {2.7452199, 0.0040434607, -1.538451e-06, 2.7520249e-10, -1.8592095e-14, -3419.9444, 8.0546745}},
    {"23550-45-0", "S2", 300, 1000,
     {2.8585754, 0.0051758355, -6.5493434e-06, 3.3998643e-09, -4.0156766e-13, 14412.402, 9.89127849},
     {3.9886069, 0.00055775051, -5.0189278e-08, -1.5470319e-11, 2.6661771e-15, 14198.015, 4.49119159}},
    {"10102-43-9", "NO", 200, 1000,
     {4.21859896, -0.00463988124, 1.10443049e-05, -9.34055507e-09, 2.80554874e-12, 9845.09964, 2.28061001},
     {3.26071234, 0.00119101135, -4.29122646e-07, 6.94481463e-11, -4.03295681e-15, 9921.43132, 6.36900518}},
    {"10102-44-0", "NO2", 200, 1000,
     {3.94403907, -0.00158547444, 1.66578984e-05, -2.04754478e-08, 7.83503265e-12, 2896.59865, 6.31196225},
     {4.88474429, 0.00217241639, -8.2807902e-07, 1.57477293e-10, -1.05110549e-14, 2316.48462, -0.117357075}},
    {"10544-72-6", "N2O4", 200, 1000,
     {3.02002308, 0.0295904321, -3.01342458e-05, 1.42360407e-08, -2.44100049e-12, -640.040162, 11.8059606},
     {11.5752899, 0.00401616086, -1.57178323e-06, 2.68274309e-10, -1.66922019e-14, -2921.91226, -31.9488439}},
    {"463-58-1", "COS", 300, 1000,
     {2.4625321, 0.011947992, -1.379437e-05, 8.0707736e-09, -1.8327653e-12, -17803.987, 10.8058688},
     {5.2392, 0.0024100584, -9.6064522e-07, 1.7778347e-10, -1.2235704e-14, -18480.455, -3.07773889}},
    {"75-15-0", "CS2", 300, 1000,
     {2.8326013, 0.013290791, -1.8144694e-05, 1.2831681e-08, -3.6800609e-12, 12766.782, 9.22219411},
     {5.925261, 0.0018252996, -7.558538e-07, 1.4605073e-10, -1.0438595e-14, 12048.071, -6.05893229}},
    {"110-82-7", "C6H12", 200, 1000,
     {4.04348764, -0.00619527424, 0.000176621086, -2.22967809e-07, 8.6366739e-11, -16920.2872, 8.52566766},
     {13.2147562, 0.035824241, -1.32110595e-05, 2.17202254e-09, -1.3173054e-13, -22809.1954, -55.3526464}},
    {"71-43-2", "C6H6", 200, 1000,
     {0.503469664, 0.0185142363, 7.37864409e-05, -1.18106127e-07, 5.07182527e-11, 8552.66293, 21.6481796},
     {11.0771708, 0.0207067895, -7.516251e-06, 1.22209416e-09, -7.35312513e-14, 4309.88395, -40.011695}},
    {"106-97-8", "C4H10", 200, 1000,
     {6.14746806, 0.000155947389, 9.67913517e-05, -1.2548391e-07, 4.97816555e-11, -17599.4402, -1.09409879},
     {9.44535834, 0.0257858073, -9.23619122e-06, 1.48632755e-09, -8.87897158e-14, -20138.2165, -26.3470076}},
    {"75-28-5", "C4H10", 200, 1000,
     {4.45479276, 0.00826057985, 8.29886664e-05, -1.14647642e-07, 4.64570101e-11, -18459.3931, 4.92743175},
     {9.76991245, 0.025499721, -9.14142932e-06, 1.47328271e-09, -8.80800188e-14, -21405.2647, -30.0329101}},
    {"50-00-0", "HCHO", 200, 1000,
     {4.79372315, -0.00990833369, 3.73220008e-05, -3.79285261e-08, 1.31772652e-11, -14308.9567, 0.6028129},
     {3.16952654, 0.00619320583, -2.25056377e-06, 3.6597568e-10, -2.2014947e-14, -14478.4444, 6.04209449}},
    {"75-07-0", "CH3CHO", 200, 1000,
     {4.72947627, -0.00319343161, 4.75353505e-05, -5.74590474e-08, 2.19312619e-11, -21572.8799, 4.10295455},
     {5.40417899, 0.0117229675, -4.2262683e-06, 6.83715733e-10, -4.09842676e-14, -22593.1508, -3.48117593}},
    {"75-44-5", "COCL2", 200, 1000,
     {1.7078791, 0.0289369464, -4.93289116e-05, 4.16910139e-08, -1.37057391e-11, -27835.0932, 17.6202114},
     {7.86018378, 0.002132715, -8.22077158e-07, 1.38951133e-10, -8.58406653e-15, -29105.6423, -11.9011907}},
    {"74-90-8", "HCN", 200, 1000,
     {2.25901123, 0.0100510591, -1.33514911e-05, 1.00920882e-08, -3.00882048e-12, 15215.8495, 8.9163459},
     {3.80231733, 0.00314630009, -1.06315698e-06, 1.66185395e-10, -9.79891789e-15, 14910.4829, 1.57503584}},
    {"3352-57-6", "OH", 200, 1000,
     {3.99201543, -0.00240131752, 4.61793841e-06, -3.88113333e-09, 1.3641147e-12, 3615.08056, -0.103925458},
     {2.83864607, 0.00110725586, -2.93914978e-07, 4.20524247e-11, -2.42169092e-15, 3943.95852, 5.84452662}},
    {"12385-13-6", "H", 200, 1000,
     {2.5, 0, 0, 0, 0, 25473.6599, -0.446682853},
     {2.50000286, -5.65334214e-09, 3.63251723e-12, -9.1994972e-16, 7.95260746e-20, 25473.6589, -0.446698494}},
};
// clang-format on

const Nasa& nasa(const std::string& cas) {
    for (const auto& n : kNasa)
        if (cas == n.cas) return n;
    throw std::runtime_error("no NASA set for " + cas);
}

// Textbook gas reactions: CAS numbers with their stoichiometric factors.
struct Reaktion {
    const char* name;
    std::vector<std::pair<const char*, double>> stoffe;
};

const char* const H2 = "1333-74-0";
const char* const O2 = "7782-44-7";
const char* const N2 = "7727-37-9";
const char* const H2O = "7732-18-5";
const char* const CO = "630-08-0";
const char* const CO2 = "124-38-9";
const char* const CH4 = "74-82-8";
const char* const MeOH = "67-56-1";
const char* const NH3 = "7664-41-7";
const char* const SO2 = "7446-09-5";
const char* const SO3 = "7446-11-9";
const char* const HCl = "7647-01-0";
const char* const Cl2 = "7782-50-5";
const char* const C2H4 = "74-85-1";
const char* const EtOH = "64-17-5";
const char* const C2H6 = "74-84-0";
const char* const C3H8 = "74-98-6";
const char* const C3H6 = "115-07-1";
const char* const H2S = "7783-06-4";
const char* const S2 = "23550-45-0";
const char* const NO = "10102-43-9";
const char* const NO2 = "10102-44-0";
const char* const N2O4 = "10544-72-6";
const char* const COS = "463-58-1";
const char* const CS2 = "75-15-0";
const char* const cC6 = "110-82-7";
const char* const Bz = "71-43-2";
const char* const nC4 = "106-97-8";
const char* const iC4 = "75-28-5";
const char* const HCHO = "50-00-0";
const char* const MeCHO = "75-07-0";
const char* const COCl2 = "75-44-5";
const char* const HCN = "74-90-8";
const char* const OH = "3352-57-6";
const char* const H = "12385-13-6";

const std::vector<Reaktion> kReaktionen = {
    {"water-gas shift", {{CO, -1}, {H2O, -1}, {CO2, 1}, {H2, 1}}},
    {"steam reforming", {{CH4, -1}, {H2O, -1}, {CO, 1}, {H2, 3}}},
    {"dry reforming", {{CH4, -1}, {CO2, -1}, {CO, 2}, {H2, 2}}},
    {"methanol from CO", {{CO, -1}, {H2, -2}, {MeOH, 1}}},
    {"methanol from CO2", {{CO2, -1}, {H2, -3}, {MeOH, 1}, {H2O, 1}}},
    {"ammonia synthesis", {{N2, -1}, {H2, -3}, {NH3, 2}}},
    {"SO2 oxidation", {{SO2, -2}, {O2, -1}, {SO3, 2}}},
    {"Deacon", {{HCl, -4}, {O2, -1}, {Cl2, 2}, {H2O, 2}}},
    {"ethylene hydration", {{C2H4, -1}, {H2O, -1}, {EtOH, 1}}},
    {"ethane dehydrogenation", {{C2H6, -1}, {C2H4, 1}, {H2, 1}}},
    {"propane dehydrogenation", {{C3H8, -1}, {C3H6, 1}, {H2, 1}}},
    {"nitric oxide from air", {{N2, -1}, {O2, -1}, {NO, 2}}},
    {"NO oxidation", {{NO, -2}, {O2, -1}, {NO2, 2}}},
    {"NO2 dimerisation", {{NO2, -2}, {N2O4, 1}}},
    {"ammonia oxidation", {{NH3, -4}, {O2, -5}, {NO, 4}, {H2O, 6}}},
    {"Claus (S2 vapour)", {{H2S, -4}, {SO2, -2}, {S2, 3}, {H2O, 4}}},
    {"COS hydrolysis", {{COS, -1}, {H2O, -1}, {CO2, 1}, {H2S, 1}}},
    {"CS2 hydrolysis", {{CS2, -1}, {H2O, -2}, {CO2, 1}, {H2S, 2}}},
    {"cyclohexane dehydrogenation", {{cC6, -1}, {Bz, 1}, {H2, 3}}},
    {"butane isomerisation", {{nC4, -1}, {iC4, 1}}},
    {"methanol dehydrogenation", {{MeOH, -1}, {HCHO, 1}, {H2, 1}}},
    {"ethanol dehydrogenation", {{EtOH, -1}, {MeCHO, 1}, {H2, 1}}},
    {"hydrogen chloride synthesis", {{H2, -1}, {Cl2, -1}, {HCl, 2}}},
    {"phosgene synthesis", {{CO, -1}, {Cl2, -1}, {COCl2, 1}}},
    {"HCN hydrogenation", {{HCN, -1}, {H2, -3}, {CH4, 1}, {NH3, 1}}},
    {"water dissociation", {{H2O, -2}, {H2, 2}, {O2, 1}}},
    {"water to H and OH", {{H2O, -1}, {H, 1}, {OH, 1}}},
};

// Element counts of a sum formula as the bank stores it (no parentheses).
std::map<std::string, int> atome(const std::string& formel) {
    std::map<std::string, int> a;
    for (std::size_t k = 0; k < formel.size();) {
        if (!std::isupper(static_cast<unsigned char>(formel[k]))) {
            ++k;
            continue;
        }
        std::string el(1, formel[k++]);
        if (k < formel.size() && std::islower(static_cast<unsigned char>(formel[k]))) el += formel[k++];
        int n = 0;
        while (k < formel.size() && std::isdigit(static_cast<unsigned char>(formel[k]))) n = 10 * n + (formel[k++] - '0');
        a[el] += n == 0 ? 1 : n;
    }
    return a;
}

// The whole bank as the console programs read it: the records carried into *.Z06 records
// (as the project bank is written), in banks of at most 21 that the console reader reads.
class KonsolenBank {
public:
    explicit KonsolenBank(const OffeneBank& bank, int n) {
        test::TempOrdner ordner;
        for (int erster = 1; erster <= n; erster += thermo::kMaxComp) {
            const int zahl = std::min(thermo::kMaxComp, n - erster + 1);
            std::vector<StoffSatzZ06> saetze;
            for (int i = erster; i < erster + zahl; ++i) saetze.push_back(NachZ06(*bank.EintragZ07(i)));
            test::dateiSchreiben(ordner / "VESTDA00.Z06", test::bankBytes(6, saetze));
            Teil t;
            ok_ = ok_ && thermo::readBankRecords(ordner.pfad(), "vestda00.z06", zahl, t.gruppe, t.koef);
            teile_.push_back(std::move(t));
        }
    }
    bool ok() const { return ok_; }
    // Slot j of entry i (1..n).
    double koef(int j, int i) const { return teil(i).koef(j, stelle(i)); }
    std::string cas(int i) const { return Trimmen(teil(i).gruppe.CAS_NR[static_cast<std::size_t>(stelle(i) - 1)]); }

    // The ideal-gas functions at T and 101.325 kPa of entry i with its cp set of code iCp (1
    // polynomial, 2 sinh/cosh), status out.
    thermo::IdgResult idealgas(int i, double T, int iCp, int& status) const {
        const bool hyp = iCp == 2;
        thermo::CP_KOEF cp;
        for (int k = 0; k < 5; ++k) cp(k + 1) = koef((hyp ? thermo::KOEF::CP_IG_HYP : thermo::KOEF::CP_IG) + k, i);
        const int grenzen = hyp ? thermo::KOEF::CP_IG_HYP_TLO : thermo::KOEF::CP_IG_TLO;
        cp(7) = koef(grenzen, i);
        cp(8) = koef(grenzen + 1, i);
        thermo::TDREF tdref;
        tdref.GRENZ_C3 = thermo::kGrenzC3;
        thermo::IdgResult r;
        thermo::IDG_FU0I(i, iCp, 0, 0.0, cp, kT0, T, 101.325, koef(thermo::KOEF::HF_IG, i) / (kR * kT0),
                         koef(thermo::KOEF::GF_IG, i) / (kR * kT0), koef(thermo::KOEF::S_IG, i) / kR, tdref, r,
                         status);
        return r;
    }
    // g/(RT) at T and 101.325 kPa of entry i as an ideal gas (polynomial cp set), status out.
    double gIdealgas(int i, double T, int& status) const { return idealgas(i, T, 1, status).g_RT0; }
    // Solid (or, with fest false, liquid) cp of entry i at T as the console library computes it.
    double cpFest(int i, double T, int& status, bool fest = true) const {
        thermo::TDREF tdref;
        tdref.GRENZ_C3 = thermo::kGrenzC3;
        tdref.GRENZ_C5 = thermo::kGrenzC5;
        thermo::CompArray c{};
        int st = 0;
        (fest ? thermo::CPSOI : thermo::CPLOI)(thermo::kMaxComp, T, teil(i).koef, 0, tdref, c, st);
        status = std::max(status, st);
        return c[static_cast<std::size_t>(stelle(i) - 1)];
    }
    // g/(RT) at T of entry i as a pure solid: its real-state data and its solid cp set, the
    // integrals by Simpson's rule over the console library's solid cp.
    double gFest(int i, double T, int& status) const {
        auto cp = [&](double x) { return cpFest(i, x, status); };
        double dh = 0, ds = 0;
        const int m = 200;
        const double d = (T - kT0) / m;
        for (int j = 0; j <= m; ++j) {
            const double x = kT0 + j * d;
            const double w = (j == 0 || j == m) ? 1 : (j % 2 ? 4 : 2);
            dh += w * cp(x);
            ds += w * cp(x) / x;
        }
        dh *= d / 3;
        ds *= d / 3;
        const double h = koef(thermo::KOEF::HF_COND, i) + dh;
        const double s = koef(thermo::KOEF::S_COND, i) + ds;
        return (h - T * s) / (kR * T);
    }

private:
    struct Teil {
        thermo::BankGroup gruppe;
        thermo::KOEF koef;
    };
    const Teil& teil(int i) const { return teile_[static_cast<std::size_t>((i - 1) / thermo::kMaxComp)]; }
    static int stelle(int i) { return (i - 1) % thermo::kMaxComp + 1; }
    std::vector<Teil> teile_;
    bool ok_ = true;
};

class Stoffbank : public ::testing::Test {
protected:
    void SetUp() override {
        bool fehlt = false, fehler = false;
        ASSERT_TRUE(DatenbankLesen(p.bankliste, p.umgebung, bank, 7, kBank, fehlt, fehler));
        n = p.bankliste.BankAnzahl;
    }
    int eintrag(const char* cas) {
        std::string c = cas;
        return shell::IndexVonCAS(c, p.bankliste);
    }
    // Every entry taken over as a project substance of the front end.
    void alleUebernehmen() {
        projekt::KomponentenFelderDimensionieren(p.komponenten, p.modelle, n);
        p.komponenten.AnzahlStoffe = static_cast<std::int16_t>(n);
        p.bankliste.BankTyp = 7;
        for (int i = 1; i <= n; ++i) p.komponenten.Stoffe.at(i).BankSatzNr = static_cast<std::int16_t>(i);
        KomponentenUebernehmen(p.komponenten, p.umgebung, p.bankliste, bank, [&](const Meldung& m) { gemeldet.push_back(m.text); });
    }
    projekt::Projekt p = test::neuesProjekt(0);
    OffeneBank bank;
    int n = 0;
    std::vector<std::string> gemeldet;
};

// The front end takes every record over without a message; the search finds each entry by its
// registry number and by its name; the constants lie in physical ranges (no unit slip) and
// every substance has what an ideal-gas equilibrium needs, or no formation data at all (the
// records whose sources contradict each other; BankAgainstPublished names them).
TEST_F(Stoffbank, EveryRecordReadsBackThroughTheFrontEnd) {
    ASSERT_GE(n, 400);
    alleUebernehmen();
    EXPECT_TRUE(gemeldet.empty()) << (gemeldet.empty() ? "" : gemeldet.front());
    std::set<std::string> cas;
    int mitKrit = 0;
    for (int i = 1; i <= n; ++i) {
        const auto& k = p.komponenten.Stoffe.at(i).Komponente;
        SCOPED_TRACE(Trimmen(k.Name) + " " + Trimmen(k.CAS));
        EXPECT_TRUE(cas.insert(Trimmen(k.CAS)).second) << "registry number twice";
        EXPECT_EQ(p.bankliste.BankNr[platz(i)], i);
        EXPECT_GT(k.Molmasse, 1.0f);
        if (k.Tkrit > 1e-6f) {
            ++mitKrit;
            EXPECT_GT(k.Tkrit, 2.0f);
            EXPECT_LT(k.Tkrit, 1500.0f);
            EXPECT_GT(k.pkrit, 100.0f);  // kPa: 0.1 MPa < pc < 30 MPa
            EXPECT_LT(k.pkrit, 30000.0f);
            EXPECT_GT(k.Omega, -0.5f);
            EXPECT_LT(k.Omega, 2.0f);
        }
        if (k.Zustand == 5 && !p.komponenten.Stoffe.at(i).HatCpIGPoly) {
            // a solid of the NASA condensed set: its real state and solid cp
            EXPECT_TRUE(p.komponenten.Stoffe.at(i).HatCpS);
            EXPECT_TRUE(p.komponenten.Stoffe.at(i).HatRealBildung1 && p.komponenten.Stoffe.at(i).HatRealBildung3);
        } else if (k.BildungHIG == 0.0f && k.BildungGIG == 0.0f) {
            EXPECT_TRUE(p.komponenten.Stoffe.at(i).HatCpIGPoly);
            EXPECT_EQ(k.EntropieIG, 0.0f);
        } else {
            EXPECT_TRUE(p.komponenten.Stoffe.at(i).HatCpIGPoly);
            EXPECT_GT(std::fabs(k.EntropieIG), 1.0f);
            EXPECT_NE(k.BildungHIG, 0.0f);
            EXPECT_NE(k.BildungGIG, 0.0f);
        }
        const std::string c = Trimmen(k.CAS);
        for (const std::string& gesucht : {c, Trimmen(p.bankliste.BankName2[platz(i)])}) {
            const SuchErgebnis e = StoffSuchen(p.bankliste, p.umgebung, gesucht, 0, SynonymDateiPfad());
            EXPECT_TRUE(e.Gefunden) << gesucht;
            EXPECT_EQ(Trimmen(p.bankliste.BankCAS[platz(e.Eintrag)]), c) << gesucht;
        }
    }
    EXPECT_GE(mitKrit, 400);
}

// The search of the substance choice finds entries of the large bank by English name and by
// formula through the shipped synonym file.
TEST_F(Stoffbank, SearchFindsEntriesByNameAndFormula) {
    const std::filesystem::path synonyme = vestral::test::sourcePath("data/SYNOM7.TXT");
    for (const auto& [text, cas] : std::vector<std::pair<std::string, std::string>>{
             {"Sulfur trioxide", "7446-11-9"}, {"Carbonyl sulfide", "463-58-1"}, {"Cyclohexane", "110-82-7"},
             {"Hydrogen peroxide", "7722-84-1"}, {"CS2", "75-15-0"}, {"H2O2", "7722-84-1"},
             {"Acrylnitril", "107-13-1"}, {"Trichloroethylene", "79-01-6"}}) {
        SCOPED_TRACE(text);
        const SuchErgebnis e = StoffSuchen(p.bankliste, p.umgebung, text, 0, synonyme);
        ASSERT_TRUE(e.Gefunden);
        EXPECT_EQ(Trimmen(p.bankliste.BankCAS[platz(e.Eintrag)]), cas);
    }
}

// At the boiling point the source states, the vapour-pressure equation the front end chooses
// gives 101.325 kPa within 10 %: no unit slip. The bank keeps a set where it meets the published
// sets within 4 % at their boiling point, which may lie up to 2 K from the source's (about 6 %
// in p); BankAgainstPublished checks the sets against the published ones.
TEST_F(Stoffbank, VapourPressureMeetsTheBoilingPoint) {
    alleUebernehmen();
    int geprueft = 0;
    for (int i = 1; i <= n; ++i) {
        const auto& k = p.komponenten.Stoffe.at(i).Komponente;
        const int gl = p.komponenten.Stoffe.at(i).DampfdruckGl;
        if (k.Tsiede < 1e-6f || gl == kKeineGl || gl == kAugust) continue;
        SCOPED_TRACE(Trimmen(k.Name));
        int abstand = 0;
        bool fehler = true;
        const double p0 = DampfdruckP0(p.komponenten, i, k.Tsiede, gl, false, abstand, fehler);
        if (abstand != 0) continue;  // the boiling point lies outside the set's range
        ++geprueft;
        EXPECT_FALSE(fehler);
        EXPECT_NEAR(p0, 101.325, 0.1 * 101.325);
    }
    EXPECT_GE(geprueft, 400);
}

// Where the bank keeps a published Wagner set in place of its source's sets, the front end takes
// it as the substance's vapour-pressure equation (WAGNER, code 5) and gives the published set's p:
// aniline's, the VDI Heat Atlas's PPDS set (2nd ed. 2010, part D3.1) written out here,
// ln(p/pc) = (Tc/T)(A tau + B tau^1.5 + C tau^2.5 + D tau^5), tau = 1 - T/Tc, at 298.15 K.
TEST_F(Stoffbank, PublishedWagnerSetIsTheChosenEquation) {
    alleUebernehmen();
    int i = 1;
    while (i < n && Trimmen(p.komponenten.Stoffe.at(i).Komponente.CAS) != "62-53-3") ++i;
    ASSERT_EQ(Trimmen(p.komponenten.Stoffe.at(i).Komponente.CAS), "62-53-3");
    const int gl = p.komponenten.Stoffe.at(i).DampfdruckGl;
    EXPECT_EQ(gl, kWagner);
    const double Tc = 699.05, pc = 5310.0, tau = 1.0 - kT0 / Tc;
    const double published = pc * std::exp(Tc / kT0 * (-7.86006 * tau + 1.96206 * std::pow(tau, 1.5) -
                                                       3.65571 * std::pow(tau, 2.5) - 2.00622 * std::pow(tau, 5)));
    int abstand = 1;
    bool fehler = true;
    EXPECT_NEAR(DampfdruckP0(p.komponenten, i, kT0, gl, false, abstand, fehler) / published, 1.0, 1e-5);
    EXPECT_EQ(abstand, 0);
    EXPECT_FALSE(fehler);
}

// Every record read by the console programs' reader carries the front end's values, and its
// formation reaction from the bank's own element records gives an ideal-gas K at 298.15 K
// equal to exp(-Gf / R T0) and at 600 and 1200 K without a status.
TEST_F(Stoffbank, EveryRecordComputesItsFormationReactionInTheConsoleLibrary) {
    const KonsolenBank k(bank, n);
    ASSERT_TRUE(k.ok());
    // reference species of the elements, and whether they are gases
    const std::map<std::string, std::pair<const char*, bool>> referenz = {
        {"H", {"1333-74-0", true}},  {"N", {"7727-37-9", true}},  {"O", {"7782-44-7", true}},
        {"F", {"7782-41-4", true}},  {"Cl", {"7782-50-5", true}}, {"He", {"7440-59-7", true}},
        {"Ne", {"7440-01-9", true}}, {"Ar", {"7440-37-1", true}}, {"Kr", {"7439-90-9", true}},
        {"Xe", {"7440-63-3", true}}, {"C", {"7782-42-5", false}}, {"S", {"7704-34-9", false}},
        {"Ca", {"7440-70-2", false}}, {"Mg", {"7439-95-4", false}}, {"Fe", {"7439-89-6", false}},
        {"Na", {"7440-23-5", false}},
    };
    const std::map<std::string, int> atomeProReferenz = {{"H", 2}, {"N", 2}, {"O", 2}, {"F", 2}, {"Cl", 2}};
    int gerechnet = 0;
    for (int i = 1; i <= n; ++i) {
        const auto s = bank.EintragZ07(i);
        ASSERT_TRUE(s.has_value());
        SCOPED_TRACE(Trimmen(s->NAME_E));
        ASSERT_EQ(k.cas(i), Trimmen(s->CAS_NR));
        for (const auto& m : thermo::kRecToKoef)
            EXPECT_EQ(k.koef(m.slot, i), static_cast<double>(s->REC(m.rec))) << "REC " << m.rec;
        if (std::fabs(s->REC(86)) < 1e-30f && s->REC(62) < 1e-6f) continue;  // a solid without gas data
        if (s->REC(86) == 0.0f && s->REC(88) == 0.0f) continue;  // no formation data
        const auto a = atome(Trimmen(s->FORMEL));
        bool alle = true;
        for (const auto& [el, _] : a) alle = alle && referenz.count(el);
        if (!alle) continue;  // bromine and iodine compounds: no reference record with cp
        for (double T : {kT0, 600.0, 1200.0}) {
            int status = 0;
            double lnK = -k.gIdealgas(i, T, status);
            EXPECT_EQ(status, 0) << T;
            for (const auto& [el, zahl] : a) {
                const auto [rc, gas] = referenz.at(el);
                const int r = eintrag(rc);
                ASSERT_GT(r, 0) << el;
                const double nu = double(zahl) / (atomeProReferenz.count(el) ? atomeProReferenz.at(el) : 1);
                int st = 0;
                lnK += nu * (gas ? k.gIdealgas(r, T, st) : k.gFest(r, T, st));
                EXPECT_EQ(st, 0) << el << " " << T;
            }
            ASSERT_TRUE(std::isfinite(lnK)) << T;
            if (T == kT0) {
                const double erwartet = -s->REC(88) / (kR * kT0);
                EXPECT_NEAR(lnK, erwartet, 2e-3 + 1e-6 * std::fabs(erwartet));
            }
        }
        ++gerechnet;
    }
    EXPECT_GE(gerechnet, 400);
}

// Formation enthalpies are ATcT's where it has the species (values of ATcT 1.112, J/mol),
// else JANAF's (SO2, SO3: Chase 1998). The real state is the liquid at 298.15 K wherever it
// exists there; the enthalpy it takes up to the ideal gas, H(ig) - H(real), against published
// values (kJ/mol): water 44.004 (CODATA key values, Cox, Wagman, Medvedev 1989: -241.826 and
// -285.830), methanol 37.7 (ATcT 1.112: -200.7 and -238.4), SO2 23.67 and SO3 45.32 (NBS tables,
// Wagman et al. 1982: gas and liquid), ammonia 19.86 (heat of vaporisation at 25 degC, NIST
// Chemistry WebBook fluid properties) plus the saturated vapour's residual enthalpy at its 1 MPa
// (about 0.9 kJ/mol, taken as 0.75 +- 0.75), HCN 26.23 (NBS tables: gas 135.1, liquid 108.87; the
// bank's liquid stands on ATcT's gas, 129.3, with this enthalpy of vaporisation). Within 4 %: the
// bank takes them from the DIPPR heats of vaporisation (SO3 3.7 % below; water 0.03 %). Gases
// without a liquid at 298.15 K (CO, CH4, ethylene: critical temperature below it), CO2 and HCl, too
// near their critical point for a liquid that meets both their heat of vaporisation and their
// vapour pressure, hold none (0).
TEST_F(Stoffbank, FormationEnthalpiesComeFromTheThermochemicalTables) {
    constexpr double keine = 0.0;
    const std::vector<std::tuple<const char*, double, double, double>> zeilen = {
        {H2O, -241822, 44004, 0.04}, {CO, -110525, keine, 0},     {CO2, -393474, keine, 0}, {CH4, -74534, keine, 0},
        {NH3, -45558, 20610, 0.04},  {MeOH, -200700, 37700, 0.04}, {C2H4, 52560, keine, 0},  {HCl, -92173, keine, 0},
        {HCN, 129291, 26230, 0.04},     {SO2, -296842, 23670, 0.04},  {SO3, -395765, 45320, 0.04},
    };
    for (const auto& [cas, hf, verdampfung, toleranz] : zeilen) {
        SCOPED_TRACE(cas);
        const auto s = bank.EintragZ07(eintrag(cas));
        ASSERT_TRUE(s.has_value());
        EXPECT_NEAR(s->REC(86), hf, 1e-6 * std::fabs(hf));
        if (verdampfung == keine) {
            EXPECT_EQ(s->REC(85), 0.0f);
            EXPECT_EQ(s->REC(87), 0.0f);
            continue;
        }
        EXPECT_NEAR(s->REC(86) - s->REC(85), verdampfung, toleranz * verdampfung);
    }
}

// cp of the polynomial sets at 300, 600 and 1000 K within 1 % of NASA's; the sinh/cosh sets,
// which hold to flame temperatures, within 2 % from 298.15 to 3000 K in the front end and the
// console library, with the enthalpy taken up from 298.15 K, which fixes a flame's temperature,
// within 0.2 % of NASA's from 1000 to 3000 K; and the K of textbook gas reactions at 500, 800
// and 1200 K within 2 % of the K from the NASA polynomials with the bank's formation enthalpies
// at 298.15 K (so the temperature functions and the units are checked) and NASA's entropies,
// moved from 100 kPa to the bank's 101.325 kPa.
TEST_F(Stoffbank, IdealGasFunctionsAgreeWithNasa) {
    alleUebernehmen();
    const auto edit = p.komponenten.Stoffe.parametersaetze();
    const KonsolenBank k(bank, n);
    ASSERT_TRUE(k.ok());
    for (const auto& ns : kNasa) {
        SCOPED_TRACE(ns.formel);
        const int i = eintrag(ns.cas);
        ASSERT_GT(i, 0);
        for (double T : {300.0, 600.0, 1000.0}) {
            EXPECT_NEAR(CpFunktion(edit, i, 1, T, p.modelle.CpDipprGrenze), ns.cp(T), 0.01 * ns.cp(T)) << T;
        }
        const auto& stoff = p.komponenten.Stoffe.at(i);
        EXPECT_TRUE(stoff.HatCpIGSinh);
        EXPECT_EQ(stoff.CpSatzIGSinh.TLo, 298);
        EXPECT_EQ(stoff.CpSatzIGSinh.THi, 3000);
        const double hf = k.koef(thermo::KOEF::HF_IG, i);
        for (double T : {298.15, 400.0, 600.0, 800.0, 1000.0, 1250.0, 1500.0, 1750.0, 2000.0, 2250.0, 2500.0, 2750.0,
                         3000.0}) {
            const double fe = CpFunktion(edit, i, 2, T, p.modelle.CpDipprGrenze);
            EXPECT_NEAR(fe / ns.cp(T), 1.0, 0.02) << T << " K";
            int status = 0;
            const thermo::IdgResult r = k.idealgas(i, T, 2, status);
            ASSERT_EQ(status, 0) << T;
            EXPECT_NEAR(r.cp_R * kR / fe, 1.0, 1e-5) << T << " K";
            if (T < 1000.0) continue;
            const double dh = r.h_RT * kR * T - hf, dhNasa = ns.h(T) - ns.h(kT0);
            EXPECT_NEAR(dh / dhNasa, 1.0, 0.002) << T << " K: " << dh << " against " << dhNasa << " kJ/kmol";
        }
    }
    ASSERT_GE(kReaktionen.size(), 20u);
    for (const auto& r : kReaktionen) {
        SCOPED_TRACE(r.name);
        for (double T : {500.0, 800.0, 1200.0}) {
            double lnKBank = 0, lnKNasa = 0, dn = 0;
            for (const auto& [cas, nu] : r.stoffe) {
                const int i = eintrag(cas);
                ASSERT_GT(i, 0) << cas;
                int status = 0;
                lnKBank -= nu * k.gIdealgas(i, T, status);
                ASSERT_EQ(status, 0);
                const Nasa& ns = nasa(cas);
                const double hf = bank.EintragZ07(i)->REC(86);
                const double g = hf + ns.h(T) - ns.h(kT0) - T * ns.s(T);
                lnKNasa -= nu * g / (kRNasa * T);
                dn += nu;
            }
            // K at 100 kPa to K at 101.325 kPa: times (100 / 101.325)^dn
            lnKNasa -= dn * std::log(101.325 / 100.0);
            EXPECT_NEAR(std::exp(lnKBank - lnKNasa), 1.0, 0.02) << T << " K: ln K " << lnKBank << " / " << lnKNasa;
        }
    }
}

// ---- stored functions against the source equations kept in the sources table ------------------

// The sources table data/stoffbank_quellen.csv (written with the bank): per registry number and
// quantity the numbers of the value column.
std::map<std::string, std::map<std::string, std::vector<double>>> quellenTabelle() {
    std::ifstream in(vestral::test::sourcePath("data/stoffbank_quellen.csv"), std::ios::binary);
    std::map<std::string, std::map<std::string, std::vector<double>>> t;
    std::string zeile;
    std::getline(in, zeile);  // header
    while (std::getline(in, zeile)) {
        std::vector<std::string> felder(1);
        bool zitat = false;
        for (char c : zeile) {
            if (c == '"') zitat = !zitat;
            else if (c == ',' && !zitat) felder.emplace_back();
            else felder.back() += c;
        }
        if (felder.size() < 4) continue;
        std::vector<double> werte;
        std::istringstream zahlen(felder[3]);
        for (double x; zahlen >> x;) werte.push_back(x);
        t[felder[0]][felder[2]] = werte;
    }
    return t;
}

// A NASA polynomial as the sources table keeps it: number of ranges m, the m + 1 limits, then
// a1..a7 of each range; cp/R = a1 + a2 T + a3 T^2 + a4 T^3 + a5 T^4, H/RT and S/R as above.
struct NasaQuelle {
    std::vector<double> grenzen;
    std::vector<std::array<double, 7>> a;

    explicit NasaQuelle(const std::vector<double>& v) {
        const auto m = static_cast<std::size_t>(v.at(0));
        grenzen.assign(v.begin() + 1, v.begin() + 2 + static_cast<long>(m));
        for (std::size_t r = 0; r < m; ++r) {
            std::array<double, 7> k{};
            for (std::size_t j = 0; j < 7; ++j) k[j] = v.at(2 + m + 7 * r + j);
            a.push_back(k);
        }
    }
    const std::array<double, 7>& satz(double T) const {
        for (std::size_t r = 0; r + 1 < a.size(); ++r)
            if (T <= grenzen[r + 1]) return a[r];
        return a.back();
    }
    double cp(double T) const {
        const auto& c = satz(T);
        return kRNasa * (c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * c[4]))));
    }
    double g(double T) const {  // (H - T S) in kJ/kmol, H on the formation scale, S at 100 kPa
        const auto& c = satz(T);
        const double h = kRNasa * (T * (c[0] + T * (c[1] / 2 + T * (c[2] / 3 + T * (c[3] / 4 + T * c[4] / 5)))) + c[5]);
        const double s =
            kRNasa * (c[0] * std::log(T) + T * (c[1] + T * (c[2] / 2 + T * (c[3] / 3 + T * c[4] / 4))) + c[6]);
        return h - T * s;
    }
};

std::vector<double> stuetzstellen(double von, double bis, int n) {
    std::vector<double> t;
    for (int k = 0; k <= n; ++k) t.push_back(von + (bis - von) * k / n);
    return t;
}

// Liquid density of a ChemSep equation (kmol/m3): DIPPR 105 A / B^(1 + (1 - T/C)^D), DIPPR 106
// A (1 - Tr)^(B + C Tr + D Tr^2 + E Tr^3) with Tr = T / Tc.
double dichteQuelle(const std::vector<double>& v, double tc, double T) {
    if (v[0] == 105) return v[1] / std::pow(v[2], 1 + std::pow(1 - T / v[3], v[4]));
    const double tr = T / tc;
    return v[1] * std::pow(1 - tr, v[2] + tr * (v[3] + tr * (v[4] + tr * v[5])));
}

// Liquid cp of a ChemSep equation (J/(kmol K)) as the sources table keeps it: the equation
// number, A..E, the limits. 3, 4, 100: polynomials of degree 2, 3, 4; 16: A + exp(B/T + C + D T + E T^2).
double cpFluessigQuelle(const std::vector<double>& v, double T) {
    const int eq = static_cast<int>(v[0]);
    if (eq == 16) return v[1] + std::exp(v[2] / T + v[3] + v[4] * T + v[5] * T * T);
    const int grad = eq == 3 ? 2 : eq == 4 ? 3 : 4;
    double y = 0;
    for (int k = grad; k >= 0; --k) y = y * T + v[static_cast<std::size_t>(1 + k)];
    return y;
}

// Every record against the equations of its sources at sample points, through the front end's
// functions and the console library: the liquid density wherever the source has one (DIPPR 105
// as it stands, water's DIPPR 106 refitted within 1 %), the liquid cp wherever the bank holds
// one (ChemSep's polynomials as they stand, the fits of its equation 16 within the largest
// deviation the sources table quotes, which is at most 1 %; a cp refitted to the record's vapour
// pressure as below), the solids' cp within 2 % of NASA from
// 298.15 K to the end of their NASA range or 2000 K, the ideal-gas cp within 1 % of NASA over
// the fitted range or as ChemSep's polynomial.
TEST_F(Stoffbank, EveryRecordMeetsItsSourceEquationsAtSamplePoints) {
    alleUebernehmen();
    const auto edit = p.komponenten.Stoffe.parametersaetze();
    const KonsolenBank k(bank, n);
    ASSERT_TRUE(k.ok());
    const auto quellen = quellenTabelle();
    // Solids whose NASA cp has the lambda peak of a magnetic transition (Fe 1042 K, Fe3O4 848 K,
    // Fe2O3 956 K): held to their Gibbs energy instead of cp.
    const std::set<std::string> lambda = {"7439-89-6", "1317-61-9", "1309-37-1"};
    int dichten = 0, feste = 0, gase = 0, sinh = 0, fluessig = 0;
    for (int i = 1; i <= n; ++i) {
        const auto& komp = p.komponenten.Stoffe.at(i).Komponente;
        const std::string cas = Trimmen(komp.CAS);
        SCOPED_TRACE(Trimmen(komp.Name) + " " + cas);
        ASSERT_TRUE(quellen.count(cas));
        const auto& q = quellen.at(cas);
        bool geprueft = false;

        if (q.count("rho_L") && !q.at("rho_L").empty()) {
            const auto& v = q.at("rho_L");
            const double tmin = v[v.size() - 2], tmax = v.back();
            const double tc = komp.Tkrit;
            const double bis = std::min({tmax, tc - 0.14, v[0] == 105 ? v[3] - 0.14 : tmax});
            const double tol = v[0] == 105 ? 1e-4 : 0.01;  // 105: single-precision evaluation only
            for (double T : stuetzstellen(tmin, bis, 20)) {
                bool fehler = true;
                const double vol = RhoLBerechnen(p.komponenten, i, T, fehler);
                if (fehler) {
                    ADD_FAILURE() << "no liquid density at " << T << " K";
                    break;
                }
                const double rho = komp.Molmasse / vol, soll = komp.Molmasse * dichteQuelle(v, tc, T);
                EXPECT_NEAR(rho / soll, 1.0, tol) << T << " K: " << rho << " kg/m3 against " << soll;
            }
            ++dichten;
        }

        if (q.count("cp_L_bank") && !q.at("cp_L_bank").empty()) {
            const auto& v = q.at("cp_L");
            const auto& fit = q.at("cp_L_bank");  // C0..C4, the fitted range, the deviation in %
            ASSERT_EQ(fit.size(), 8u);
            ASSERT_LE(fit[7], 1.0);
            EXPECT_TRUE(p.komponenten.Stoffe.at(i).HatCpL);
            // A cp refitted to the record's vapour pressure: its coefficients as the sources table
            // gives them, within 3 % of the source's cp below 298.15 K (above it the vapour
            // pressure rules, which PureLiquid checks).
            const bool refit = q.count("cp_L_refit") > 0;
            const auto& c = refit ? q.at("cp_L_refit") : fit;
            for (double T : stuetzstellen(c[5], c[6], 40)) {
                int status = 0;
                const double fe = CpFunktion(edit, i, 5, T, p.modelle.CpDipprGrenze), ko = k.cpFest(i, T, status, false);
                EXPECT_EQ(status, 0);
                EXPECT_NEAR(ko / fe, 1.0, 1e-5) << T;
                const double quelle = cpFluessigQuelle(v, T) / 1000.0;
                if (!refit) {
                    EXPECT_NEAR(fe / quelle, 1.0, fit[7] / 100.0 + 1e-5) << T << " K";
                    continue;
                }
                EXPECT_NEAR(fe / (c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * c[4])))), 1.0, 1e-4) << T << " K";  // 8 digits
                if (T <= kT0) {
                    EXPECT_NEAR(fe / quelle, 1.0, 0.03 + fit[7] / 100.0) << T << " K";
                }
            }
            ++fluessig;
        }

        if (q.count("cp_S_NASA")) {
            const NasaQuelle ns(q.at("cp_S_NASA"));
            const double von = std::max(kT0, ns.grenzen.front()), bis = std::min(2000.0, ns.grenzen.back());
            for (double T : stuetzstellen(von, bis, 40)) {
                int status = 0;
                const double fe = CpFunktion(edit, i, 4, T, p.modelle.CpDipprGrenze), ko = k.cpFest(i, T, status);
                EXPECT_EQ(status, 0);
                EXPECT_NEAR(ko / fe, 1.0, 1e-5) << T;
                if (!lambda.count(cas)) {
                    EXPECT_NEAR(fe / ns.cp(T), 1.0, 0.02) << T << " K";
                }
                int st = 0;
                const double dg = k.gFest(i, T, st) - ns.g(T) / (kR * T);
                EXPECT_LT(std::fabs(dg), lambda.count(cas) ? 0.06 : 0.005) << T << " K";
            }
            ++feste;
            geprueft = true;
        }

        if (q.count("cp_ig_NASA")) {
            const NasaQuelle ns(q.at("cp_ig_NASA"));
            const auto& fit = q.at("cp_ig_polynomial");
            for (double T : stuetzstellen(fit[5], fit[6], 40))
                EXPECT_NEAR(CpFunktion(edit, i, 1, T, p.modelle.CpDipprGrenze) / ns.cp(T), 1.0, 0.01) << T << " K";
            // the sinh/cosh set from 298.15 to 3000 K, within 2 %
            EXPECT_TRUE(p.komponenten.Stoffe.at(i).HatCpIGSinh);
            EXPECT_EQ(p.komponenten.Stoffe.at(i).CpSatzIGSinh.THi, 3000);
            for (double T : stuetzstellen(kT0, 3000.0, 60))
                EXPECT_NEAR(CpFunktion(edit, i, 2, T, p.modelle.CpDipprGrenze) / ns.cp(T), 1.0, 0.02) << T << " K";
            ++sinh;
            ++gase;
            geprueft = true;
        } else if (q.count("cp_ig_polynomial")) {
            const auto& c = q.at("cp_ig_polynomial");  // ChemSep's polynomial as it stands
            for (double T : stuetzstellen(c[5], c[6], 10)) {
                const double soll = c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * c[4])));
                EXPECT_NEAR(CpFunktion(edit, i, 1, T, p.modelle.CpDipprGrenze) / soll, 1.0, 1e-5) << T << " K";
            }
            ++gase;
            geprueft = true;
        }
        EXPECT_TRUE(geprueft) << "no heat capacity checked";
    }
    EXPECT_EQ(dichten, 423);  // every ChemSep substance of the bank with a liquid density
    EXPECT_EQ(feste, 15);
    EXPECT_EQ(fluessig, 420);  // ChemSep's liquid cp but air's (not in the bank) and helium's (no form)
    EXPECT_EQ(sinh, 96);  // every gas of the NASA set
    EXPECT_EQ(feste + gase, n);
}

}  // namespace
}  // namespace vestral::databank
