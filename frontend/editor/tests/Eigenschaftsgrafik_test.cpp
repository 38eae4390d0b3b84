// Which property graphs the editor's boxes allow, with the refusal texts.

#include "editor/Eigenschaftsgrafik.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vestral::editor {
namespace {

struct Fall {
    int art;
    std::vector<std::pair<int, const char*>> boxen;  // every other box reads "<>"
    bool dampfdruckDa;
    const char* grund;                               // nullptr: drawn
};

TEST(Eigenschaftsgrafik, CompletenessOfEachKind) {
    const char* unvollstaendig = "kein vollständiger Parametersatz vorhanden";
    const char* keiner = "kein Parametersatz vorhanden";
    const Fall faelle[] = {
        // ideal-gas polynomial: C0 or C1 and both limits
        {101, {{15, "-5"}, {16, " 0"}, {20, "200"}, {21, "1000"}}, false, nullptr},
        {101, {{15, "<>"}, {16, ".1"}, {20, "200"}, {21, "1000"}}, false, nullptr},
        {101, {{15, " 0"}, {16, " 0"}, {20, "200"}, {21, "1000"}}, false, unvollstaendig},
        {101, {{15, "5"}, {16, "1"}, {20, "<>"}, {21, "1000"}}, false, unvollstaendig},
        {101, {{15, "1E-6"}, {20, "200"}, {21, "1000"}}, false, nullptr},
        {101, {{15, "9.9E-7"}, {20, "200"}, {21, "1000"}}, false, unvollstaendig},
        // sinh/cosh: C0, C1 and both limits
        {102, {{22, "33"}, {23, "26"}, {27, "100"}, {28, "2273"}}, false, nullptr},
        {102, {{22, "33"}, {23, " 0"}, {27, "100"}, {28, "2273"}}, false, unvollstaendig},
        // both ideal-gas functions: never refused
        {103, {}, false, nullptr},
        {104, {{39, "20"}, {44, "100"}, {45, "300"}}, false, nullptr},
        {104, {{39, "20"}, {44, "100"}}, false, unvollstaendig},
        {105, {{99, "-2"}, {103, "273"}, {104, "533"}}, false, nullptr},
        {105, {{98, "276"}, {104, "533"}}, false, unvollstaendig},
        // liquid density: a limit above 0; the linear form (both limits 0) is refused
        {106, {{49, "1000"}, {50, "-.5"}, {51, "298"}}, false, keiner},
        {106, {{57, "-5"}}, false, keiner},
        {106, {{57, "273"}, {58, "353"}}, false, nullptr},
        // solid density: A or C in magnitude
        {107, {{59, "-900"}}, false, nullptr},
        {107, {{61, "298"}}, false, nullptr},
        {107, {{60, "2"}, {63, "200"}}, false, keiner},
        // enthalpy of vaporisation: A or T(Lo), signed
        {108, {{89, " 0"}, {96, "200"}}, false, nullptr},
        {108, {{89, "-1"}}, false, keiner},
        {108, {{89, "52053"}}, false, nullptr},
        // vapour pressure: the chosen equation's flag
        {109, {}, true, nullptr},
        {109, {{1, "7"}, {4, "273"}, {5, "473"}}, false, keiner},
    };
    for (const Fall& f : faelle) {
        std::array<std::string, 107> pp;
        pp.fill("<>");
        for (const auto& [k, t] : f.boxen) pp[static_cast<std::size_t>(k)] = t;
        const auto grund = GrafikVerweigert(f.art, pp, f.dampfdruckDa);
        std::string boxen;
        for (const auto& [k, t] : f.boxen) boxen += std::to_string(k) + "=" + t + " ";
        if (f.grund)
            EXPECT_EQ(grund.value_or("drawn"), f.grund) << f.art << " " << boxen;
        else
            EXPECT_FALSE(grund) << f.art << " " << boxen << *grund;
    }
}

}  // namespace
}  // namespace vestral::editor
