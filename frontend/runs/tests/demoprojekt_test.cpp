// The shipped demo project data/demo/Ammoniak.PJ6 is what the project writer writes for the demo
// project (the result window's test loads it and runs it). To write it anew after a change of the project
// file layout, run this test with VESTRAL_DEMO_NEU set.

#include "shell/ProjektDatei.hpp"

#include "Demoprojekt.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace vestral::runs {
namespace {

const char* const kDatum = "12.12.2026";

std::string demoText() {
    shell::Projekt p;
    databank::OffeneBank bank;
    test::demoProjektBauen(p, bank);
    p.BankDateiZ07 = "BEISPIEL.Z07";
    p.ProjektKommentar = "Ammoniaksynthese N2 + 3 H2 = 2 NH3, ideales Gas, 700 K, 101.325 kPa";
    return shell::ProjektDateiText(p, kDatum);
}

TEST(Demoprojekt, ShippedFileIsWhatTheWriterWrites) {
    const std::string quelle = std::string(VESTRAL_SOURCE_DIR) + "/data/demo/Ammoniak.PJ6";
    const std::string text = demoText();
    if (std::getenv("VESTRAL_DEMO_NEU")) std::ofstream(quelle, std::ios::binary) << text;
    EXPECT_EQ(test::dateiLesen(quelle), text);
}

}  // namespace
}  // namespace vestral::runs
