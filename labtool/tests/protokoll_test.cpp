#include "labtool/Protokoll.hpp"

#include "common/text_lines.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace vestral::labtool;
namespace fs = std::filesystem;

namespace {

const std::string protokoll =
    "\r\n        Dexil-Protokoll vom  07.03.26\r\n"
    "        Umrechnung von Massen in Stoffmengen- und Massenanteile\r\n"
    "        Stoff(1) = H2O    ;M/ (kg/kmol) =  18.01528\r\n"
    "        |-------------|-------------|\r\n"
    "        | x/ %        | w/ %        |\r\n"
    "        ---------------------------\r\n"
    "        | 1.5E-07     |-2.25        |\r\n";

TEST(Protokoll, SpreadsheetCopyInBothNumberFormats) {
    const std::string punkt =
        "\r\n        Dexil-Protokoll vom  07.03.26\r\n"
        "        Umrechnung von Massen in Stoffmengen- und Massenanteile\r\n"
        "        Stoff(1) = H2O    \tM/ (kg/kmol) =  18.01528\r\n"
        "        \t             \t             \t\r\n"
        "        \t x/ %        \t w/ %        \t\r\n"
        "                                   \r\n"
        "        \t 1.5E-07     \t-2.25        \t\r\n";
    EXPECT_EQ(TabellenKopie(protokoll, false), punkt);
    std::string komma = punkt;
    for (char& c : komma) {
        if (c == '.') c = ',';
    }
    EXPECT_EQ(TabellenKopie(protokoll, true), komma);
    EXPECT_EQ(TabellenKopie("", true), "");
    EXPECT_EQ(TabellenKopie("-", false), " ");
    EXPECT_EQ(TabellenKopie("a-b\n-1E-05", false), "a-b\n-1E-05");
}

TEST(Protokoll, SavedWithCrLfInWindows1252AndReplacedInOneStep) {
    const fs::path ordner = fs::temp_directory_path() / ("dexil_prot_" + std::to_string(::getpid()));
    fs::remove_all(ordner);
    fs::create_directories(ordner);
    const fs::path datei = ordner / "Prot1.TXT";
    ASSERT_TRUE(ProtokollSpeichern(datei, "Größe\r\n| 1 |").ok);
    EXPECT_EQ(*vestral::readFileBytes(datei), "Gr\xF6\xDF" "e\r\n| 1 |\r\n");
    ASSERT_TRUE(ProtokollSpeichern(datei, "").ok);
    EXPECT_EQ(*vestral::readFileBytes(datei), "\r\n");
    const auto fehler = ProtokollSpeichern(ordner / "fehlt" / "P.TXT", "x");
    EXPECT_FALSE(fehler.ok);
    EXPECT_FALSE(fehler.error.empty());
    if (::geteuid() != 0) {  // permissions do not bind the superuser
        fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(ProtokollSpeichern(datei, "neu").ok);
        fs::permissions(ordner, fs::perms::owner_all);
        EXPECT_EQ(*vestral::readFileBytes(datei), "\r\n");
    }
    fs::remove_all(ordner);
}

}  // namespace
