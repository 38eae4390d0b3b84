/*
 * Exercises the shell's helper routines through their results: shortening and splitting paths,
 * date text, cutting and upper-casing text, finding files in the program folder, and looking up a
 * CAS number in a bank list. The file tests derive from ProgrammOrdnerTest, whose SetUp makes a
 * fresh program folder and points the program at it, and DateiTest then fills that folder before
 * each test. The time-zone test changes the process's TZ and sets it back at its end, so tests run
 * after it see their usual zone.
 */
#include "ProgrammOrdnerFixture.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Routinen.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace vestral::shell;
using namespace vestral::projekt;

namespace {

// The shortened forms keep the first three characters, then "...", then the last separator and
// file name: both 20-limit cases give 3 + 3 + 9 = 15 characters, a path within the limit comes
// back whole, and with no separator to keep only "C:\..." is left.
TEST(Routinen, PfadKuerzen) {
    struct Fall {
        const char* pfad;
        int n;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        {R"(C:\Programme\Daten\Projekte\Beispiel\test.PJ6)", 20, R"(C:\...\test.PJ6)"},
        {"/home/anna/Projekte/Beispiel/test.PJ6", 20, "/ho.../test.PJ6"},
        {R"(C:\kurz.PJ6)", 36, R"(C:\kurz.PJ6)"},
        {R"(C:\einsehrlangerordnernameohnetrenner.PJ6)", 10, "C:\\..."},
    };
    // Streaming the input path into the failure message names the case that failed.
    for (const auto& f : faelle) EXPECT_EQ(PfadKuerzen(f.pfad, f.n), f.ergebnis) << f.pfad;
}

TEST(Routinen, DateiNameAusPfad) {
    std::string a = R"(C:\a\b.txt)";
    EXPECT_EQ(DateiNameAusPfad(a), "b.txt");
    // The routine cuts its argument down in place as well as returning the name.
    EXPECT_EQ(a, "b.txt");
    std::string b = "/opt/vestral/VESTDA00.Z06";
    EXPECT_EQ(DateiNameAusPfad(b), "VESTDA00.Z06");
    std::string c = "ohne.txt";
    EXPECT_EQ(DateiNameAusPfad(c), "ohne.txt");
}

TEST(Routinen, DatumText) {
    EXPECT_EQ(DatumText(2026, 3, 7), "07.03.2026");
    EXPECT_EQ(DatumText(1999, 12, 31), "31.12.1999");
    const std::string heute = DatumText();
    ASSERT_EQ(heute.size(), 10u);
    EXPECT_EQ(heute[2], '.');
    EXPECT_EQ(heute[5], '.');
}

// The save date is the local calendar date: in a zone 14 hours ahead of UTC and in one 12 hours
// behind, at least one of which is on another day than UTC at any moment.
TEST(Routinen, DatumTextIstOrtsdatum) {
    // The value is copied at once, since the pointer from getenv need not survive the setenv calls
    // below.
    const char* alt = std::getenv("TZ");
    const std::string altWert = alt ? alt : "";
    // In POSIX TZ strings the sign is reversed: "XST-14" is 14 hours ahead of UTC, hence the
    // paired offset of +14.
    const std::pair<const char*, int> zonen[] = {{"XST-14", 14}, {"YST+12", -12}};
    for (const auto& [tz, stunden] : zonen) {
        SCOPED_TRACE(tz);
        ::setenv("TZ", tz, 1);
        ::tzset();
        // The expected date is UTC now moved by the zone's offset and floored to whole days.
        const auto ort = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now() +
                                                               std::chrono::hours(stunden));
        const std::chrono::year_month_day d{ort};
        EXPECT_EQ(DatumText(), DatumText(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                                         static_cast<int>(static_cast<unsigned>(d.day()))));
    }
    // Restore or remove TZ and call tzset again, or later tests would run in the last test zone.
    if (alt)
        ::setenv("TZ", altWert.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(Routinen, TexteOhneTeileUndBlanks) {
    // Positions count from 1: removing 3 characters from position 2 drops "bcd", a count past the
    // end stops at the end, and a count of 0 changes nothing.
    EXPECT_EQ(TextTeilEntfernen("abcdef", 2, 3), "aef");
    EXPECT_EQ(TextTeilEntfernen("abcdef", 5, 10), "abcd");
    EXPECT_EQ(TextTeilEntfernen("abcdef", 1, 0), "abcdef");
    // Only spaces go; the tab stays.
    EXPECT_EQ(LeerzeichenEntfernen(" 1 2\t3 "), "12\t3");
    EXPECT_EQ(LeerzeichenEntfernen(""), "");
    EXPECT_EQ(RTrim("64-17-5   "), "64-17-5");
    EXPECT_EQ(GrossBuchstaben("vestrallastsession.pj6 äöü"), "VESTRALLASTSESSION.PJ6 ÄÖÜ");
}

// A lower-case name, a non-ASCII name and a subfolder let the lookup be checked for case, wildcard
// steps and files-only matching.
class DateiTest : public test::ProgrammOrdnerTest {
protected:
    void SetUp() override {
        ProgrammOrdnerTest::SetUp();
        fs::create_directories(ordner / "sub");
        std::ofstream(ordner / "OUNIF1.PAR") << "x";
        std::ofstream(ordner / "vestda00.z06") << "x";
        std::ofstream(ordner / "Übung.txt") << "x";
    }
};

TEST_F(DateiTest, DateiExistiertImProgrammordner) {
    const fs::path anders = fs::temp_directory_path();
    fs::current_path(anders);  // the current folder is not consulted for bare names
    EXPECT_FALSE(DateiExistiert(""));
    EXPECT_TRUE(DateiExistiert("OUNIF1.PAR"));
    EXPECT_TRUE(DateiExistiert("ounif1.par"));
    EXPECT_TRUE(DateiExistiert("VESTDA00.Z06"));
    EXPECT_FALSE(DateiExistiert("MODUNIF4B.PAR"));
    EXPECT_FALSE(DateiExistiert("sub"));  // folders are not files
    EXPECT_TRUE(DateiExistiert("*.PAR"));
    EXPECT_TRUE(DateiExistiert("vestda0?.Z06"));
    EXPECT_FALSE(DateiExistiert("*.XYZ"));
    // wildcards step by character, and letters beyond ASCII match without case
    EXPECT_TRUE(DateiExistiert("übung.*"));
    EXPECT_TRUE(DateiExistiert("?bung.TXT"));
    EXPECT_FALSE(DateiExistiert("??bung.txt"));
    EXPECT_TRUE(DateiExistiert((ordner / "OUNIF1.PAR").string()));
    EXPECT_FALSE(DateiExistiert((ordner / "fehlt.PAR").string()));
    // A drive that does not exist gives false rather than an error.
    EXPECT_FALSE(DateiExistiert("Q:\\gibt\\es\\nicht.txt"));
}

TEST_F(DateiTest, ProgrammVerzeichnisSetzen) {
    fs::current_path(fs::temp_directory_path());
    EXPECT_TRUE(ProgrammVerzeichnisSetzen());
    // Both sides are made canonical, so the check holds when the temporary folder is reached
    // through a link.
    EXPECT_EQ(fs::current_path(), fs::canonical(ordner));
}

TEST(Routinen, IndexVonCAS) {
    Projekt p;
    p.bankliste.BankAnzahl = 3;
    BankFelderDimensionieren(p.bankliste, 3);
    // Bank fields are used from index 1; entries 2 and 3 share a CAS number to show that the first
    // match wins.
    p.bankliste.BankCAS[1] = FesterText("74-82-8", kCasLaenge);
    p.bankliste.BankCAS[2] = FesterText("7732-18-5", kCasLaenge);
    p.bankliste.BankCAS[3] = FesterText("7732-18-5", kCasLaenge);
    std::string cas = "7732-18-5   ";
    EXPECT_EQ(IndexVonCAS(cas, p.bankliste), 2);
    // The trailing blanks are removed from the argument in place.
    EXPECT_EQ(cas, "7732-18-5");
    std::string fehlt = "50-00-0";
    EXPECT_EQ(IndexVonCAS(fehlt, p.bankliste), 0);
    Projekt leer;
    // An empty bank list gives 0, the same as a number not found.
    EXPECT_EQ(IndexVonCAS(cas, leer.bankliste), 0);
}

}  // namespace
