/*
 * Tests the synonym-file check: `CASPruefziffer` and `CASGueltig` on single registry lines,
 * `SynonymePruefen` on file text held in memory, and `SynonymDateiPruefen` on files in a temporary
 * folder. The helpers `datei`, `schluss` and `cas` build the input text, the closing part of the
 * report and registry numbers that pass the check digit. Most tests compare the whole report
 * string and count the messages, so any change to wording, order or line ends shows up here. One
 * test also ties each kind of report entry to the help page.
 */
#include "synonymcheck/Synonympruefung.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace vestral::synonymcheck {
namespace {

namespace fs = std::filesystem;

// Each line gets the terminator, the last one too, so the text always ends with a line end unless
// the vector is empty, which gives an empty string. CR LF is the default, which is the line end
// the checker asks for.
std::string datei(const std::vector<std::string>& zeilen, const std::string& ende = "\r\n") {
    std::string s;
    for (const auto& z : zeilen) s += z + ende;
    return s;
}

// The closing part of every report: the duplicates and the block count.
std::string schluss(const std::string& doppelte, int bloecke) {
    // `doppelte` is either the duplicated registry lines, each with its own CR LF, or "keine\r\n"
    // when there are none.
    return "\r\n\r\ndoppelte CAS-RN:\r\n" + doppelte + "\r\n\r\n" + std::to_string(bloecke) + " stoffe enthalten";
}

// The report begins with this line when the text runs out before an END line.
const std::string kOhneEnde = "Dateiende ohne END erreicht\r\n";

// The cases cover numbers of 1 to 7 leading digits, blanks around a number, a wrong check digit,
// input too short to split, and empty or blank lines. The expected values are the checker's
// answers as they stand.
TEST(CASPruefziffer, Tabelle) {
    struct Fall {
        const char* zeile;
        bool gueltig;
    };
    // 7732-18-5: 8x1 + 1x2 + 2x3 + 3x4 + 7x5 + 7x6 = 105, last digit 5.
    const Fall faelle[] = {{"7732-18-5", true},   {"64-17-5", true},     {"67-56-1", true},
                           {"50-00-0", true},     {"7440-59-7", true},   {"1333-74-0", true},
                           {" 7732-18-5 ", true}, {"7732-18-6", false},  {"5", false},
                           {"11", false},         {"1234567-89-0", false}, {"0", true},
                           {"10", true},          {"", true},            {"   ", true}};
    // The line is quoted in the failure output so that empty and blank cases can be told apart.
    for (const Fall& f : faelle) EXPECT_EQ(CASGueltig(f.zeile), f.gueltig) << '"' << f.zeile << '"';
    // This line is 19 characters long and sets `zuLang`. The 18-character line in the next check
    // does not.
    const CASBefund lang = CASPruefziffer("12345678901234-56-7");
    EXPECT_TRUE(lang.zuLang);
    EXPECT_FALSE(lang.gueltig);
    EXPECT_FALSE(CASPruefziffer("1234567890123-56-7").zuLang);  // 18 characters still fit
}

const std::vector<std::string> kBeispiel = {"",        "64-17-5",    "*Ethanol", "Ethylalkohol", "",  "67-56-1",
                                            "*Methanol", "",         "64-17-5",  "Ethanol",      "Wein geist", "",
                                            "7732-18-6", "*Wasser",   "",        "END"};

TEST(SynonymePruefen, BerichtEinerDatei) {
    // The "leerzeichen" entry has no blank before the line number. Other tests and the help-page
    // test expect it in this form.
    const std::string erwartet = "kleinbuchstaben in zeile 4\r\nkein * in zeile 10\r\nleerzeichen in zeile11\r\n"
                                 "kleinbuchstaben in zeile 11\r\nfehlerhaft 7732-18-6\r\n"
                                 "Dateiende regulär erreicht\r\n" +
                                 schluss("64-17-5\r\n", 4);
    // LF-only line ends must give the same report as CR LF, with no message.
    for (const char* ende : {"\r\n", "\n"}) {
        const Pruefergebnis e = SynonymePruefen(datei(kBeispiel, ende), "x");
        EXPECT_EQ(e.Pruefbericht, erwartet);
        EXPECT_TRUE(e.meldungen.empty());
    }
}

// The help page names every kind of entry the report writes, in the report's words: a file with
// every fault, one with a UTF-8 mark and one without "END", each entry reduced to its kind (line
// numbers and the count N, a byte 0x.., the registry line after "fehlerhaft" and after the form an
// ellipsis; the registry numbers listed as duplicates left out).
TEST(SynonymePruefen, HilfeseiteNenntJedenEintrag) {
    // One fault per kind: a blank in "AQUA DEST", lower case, byte 0x81, a wrong check digit,
    // doubled empty lines, a missing '*' line, a missing empty line, an ill-formed "+64-17-5", and
    // a duplicate 7732-18-5.
    const std::vector<std::string> fehler = {"",         "7732-18-5", "*Wasser", "AQUA DEST", "wasser", "H\x81O",
                                             "64-17-5",  "*Ethanol",  "",        "7732-18-6", "*X",     "",
                                             "",         "*Y",        "",        "67-56-1",   "METHANOL", "",
                                             "7732-18-5", "*W",       "",        "+64-17-5",  "*E",     "",
                                             "END"};
    // The set keeps each kind once, however often the files produce it.
    std::set<std::string> arten;
    // The second text opens with a UTF-8 byte-order mark. The third ends without END.
    for (const std::string& text : {datei(fehler), "\xEF\xBB\xBF" + datei({"", "64-17-5", "*Ethanol", "", "END"}),
                                    datei({"", "64-17-5", "*Ethanol"})}) {
        std::string bericht = SynonymePruefen(text, "x").Pruefbericht;
        std::istringstream zeilen(bericht);
        for (std::string z; std::getline(zeilen, z);) {
            if (!z.empty() && z.back() == '\r') z.pop_back();
            // Lines of only digits and hyphens are the duplicate listing and are skipped.
            if (z.empty() || std::regex_match(z, std::regex(R"([0-9-]+)"))) continue;
            // The registry line after "fehlerhaft" varies with the fixture, so only the kind is
            // kept.
            if (z.rfind("fehlerhaft ", 0) == 0) z = "fehlerhaft …";
            z = std::regex_replace(z, std::regex("(ziffern-ziffern-ziffer: ).*"), "$1…");
            z = std::regex_replace(z, std::regex("0x[0-9A-F]+"), "0x..");
            z = std::regex_replace(z, std::regex("^[0-9]+ stoffe"), "N stoffe");
            // a UTF-8 mark stands in line 1 always
            if (z.rfind("utf-8-kennung", 0) != 0) z = std::regex_replace(z, std::regex("(zeile ?)[0-9]+"), "$1N");
            arten.insert(z);
        }
    }
    // the entries this test means to see, so that a fixture that stops producing one fails here
    EXPECT_EQ(arten.size(), 15u);
    // The page is read in binary mode. Tags and runs of whitespace both become a single blank, so
    // a kind split over lines or wrapped in markup still matches.
    std::ifstream in(vestral::test::sourceDir() / "data" / "help" / "92000.html", std::ios::binary);
    const std::string seite{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string text = std::regex_replace(seite, std::regex("<[^>]*>|\\s+"), " ");
    // Each kind must appear inside „…“ quotes, with the ellipsis and N as the page writes them.
    for (const std::string& art : arten) EXPECT_NE(text.find("„" + art + "“"), std::string::npos) << art;
}

// Each case gives the lines, the whole expected report and the number of messages.
TEST(SynonymePruefen, Sonderfaelle) {
    struct Fall {
        const char* name;
        std::vector<std::string> zeilen;
        std::string bericht;
        int meldungen;
    };
    // A number listed as a duplicate appears once for each block that carries it, three times in
    // the second case. Cases that end right after an empty line or a registry line also raise one
    // message.
    const Fall faelle[] = {
        {"doubled empty line before a duplicated number",
         {"", "64-17-5", "*Ethanol", "", "", "*Leer", "", "64-17-5", "*Ethylalkohol", "", "END"},
         "2 leerzeilen (zeile 5)\r\nDateiende regulär erreicht\r\n" + schluss("64-17-5\r\n", 3), 0},
        {"a number in three blocks",
         {"", "50-00-0", "*A", "", "50-00-0", "*B", "", "67-56-1", "*C", "", "50-00-0", "*D", "", "END"},
         "Dateiende regulär erreicht\r\n" + schluss("50-00-0\r\n50-00-0\r\n50-00-0\r\n", 4), 0},
        {"no END", {"", "64-17-5", "*Ethanol", "ETHANOL"}, kOhneEnde + schluss("keine\r\n", 1), 0},
        {"ends right after an empty line", {"", "64-17-5", "*Ethanol", ""}, kOhneEnde + schluss("keine\r\n", 1), 1},
        {"ends right after a registry line", {"", "64-17-5", "*Ethanol", "", "64-17-5"},
         kOhneEnde + schluss("64-17-5\r\n", 2), 1},
        {"no END after a first block without an empty line", {"64-17-5", "*Ethanol"},
         kOhneEnde + schluss("keine\r\n", 1), 0},
        {"empty line before a main name missing",
         {"", "64-17-5", "*Ethanol", "ETHANOL", "67-56-1", "*Methanol", "", "END"},
         "CAS-RN in zeile 5 ohne leerzeile davor\r\n* in zeile 6 ohne leerzeile davor\r\n"
         "Dateiende regulär erreicht\r\n" + schluss("keine\r\n", 1), 0},
        // the count is of blocks: a block after an empty line counts whatever its first line, which
        // is checked as its registry number
        {"block without its registry line: counted, its first line reported",
         {"", "64-17-5", "*Ethanol", "", "*Methanol", "METHANOL", "", "END"},
         "kein * in zeile 6\r\nCAS-RN in zeile 5 nicht in der form ziffern-ziffern-ziffer: *Methanol\r\n"
         "fehlerhaft *Methanol\r\nDateiende regulär erreicht\r\n" + schluss("keine\r\n", 2), 0},
        {"main name without its registry line",
         {"", "64-17-5", "*Ethanol", "*Methanol", "", "END"},
         "* in zeile 4 ohne leerzeile davor\r\nDateiende regulär erreicht\r\n" + schluss("keine\r\n", 1), 0},
        {"names that only resemble a registry number",
         {"", "106-99-0", "*1,3-Butadien", "1,3-BUTADIEN", "1-3-5", "12-345-6", "DIVINYL", "", "END"},
         "Dateiende regulär erreicht\r\n" + schluss("keine\r\n", 1), 0},
        {"file layout beginning with a registry line",
         {"64-17-5", "Ethanol", "ETHANOL", "", "7732-18-6", "*Wasser", "", "64-17-5", "*Ethylalkohol", "", "END"},
         "kein * in zeile 2\r\nfehlerhaft 7732-18-6\r\nDateiende regulär erreicht\r\n" + schluss("64-17-5\r\n", 3), 0},
        {"bad check digit in the first block of that layout", {"7732-18-6", "*Wasser", "", "END"},
         "fehlerhaft 7732-18-6\r\nDateiende regulär erreicht\r\n" + schluss("keine\r\n", 1), 0},
        {"only END", {"END"}, "Dateiende regulär erreicht\r\n" + schluss("keine\r\n", 0), 0},
        // Windows-1252: the search upper-cases what is typed, so these two lines are never found;
        // the main name and the upper-case forms with "Ä" or "ß" are in order.
        {"synonyms with lower-case letters",
         {"", "64-19-7", "*Essigs\xE4ure", "ESSIGS\xC4URE", "essigsaeure", "ESSIGS\xE4URE", "STRA\xDF" "E", "", "END"},
         "kleinbuchstaben in zeile 5\r\nkleinbuchstaben in zeile 6\r\nDateiende regulär erreicht\r\n" +
             schluss("keine\r\n", 1),
         0},
        {"empty file", {}, kOhneEnde + schluss("keine\r\n", 0), 1},
        // bytes the substance search refuses, each line named in file order, behind END too
        {"bytes Windows-1252 leaves unassigned",
         {"", "1333-74-0", "*Wasserstoff", "WASSER STOFF", "HYDROGEN\x81", "", "7727-37-9", "*Stickstoff\x9D", "", "END",
          "X\x90"},
         "leerzeichen in zeile4\r\nbyte 0x81 in zeile 5: in windows-1252 nicht belegt\r\n"
         "byte 0x9D in zeile 8: in windows-1252 nicht belegt\r\nbyte 0x90 in zeile 11: in windows-1252 nicht belegt\r\n"
         "Dateiende regulär erreicht\r\n" + schluss("keine\r\n", 2),
         0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The file name is passed so that each message can be checked for it.
        const Pruefergebnis e = SynonymePruefen(datei(f.zeilen), "SYN.TXT");
        EXPECT_EQ(e.Pruefbericht, f.bericht);
        // ASSERT, so that a wrong count stops the case before its messages are looped over.
        ASSERT_EQ(static_cast<int>(e.meldungen.size()), f.meldungen);
        for (const auto& m : e.meldungen) EXPECT_NE(m.text.find("SYN.TXT"), std::string::npos) << m.text;
    }
    const auto e = SynonymePruefen(datei({"", "64-17-5", "*Ethanol", ""}), "SYN.TXT");
    EXPECT_NE(e.meldungen[0].text.find("nach Zeile 4"), std::string::npos) << e.meldungen[0].text;
}

// Registry numbers with their check digit computed here: digit i from the right (without the
// check digit) weighted by i.
std::string cas(int n) {
    // For n from 1 to 9000 this is "100001" to "109000". For example, n = 1 gives 1x6 + 0 + 0 + 0
    // + 0 + 1x1 = 7 and so "1000-01-7". Each n gives a distinct number.
    const std::string d = std::to_string(100000 + n);
    int summe = 0;
    for (std::size_t i = 0; i < d.size(); ++i) summe += static_cast<int>(d.size() - i) * (d[i] - '0');
    return d.substr(0, d.size() - 2) + "-" + d.substr(d.size() - 2) + "-" + std::to_string(summe % 10);
}

// 9000 blocks without faults plus one block that repeats `cas(1)`, so the count is 9001 with a
// single duplicate.
TEST(SynonymePruefen, NeuntausendBloecke) {
    std::vector<std::string> z;
    for (int n = 1; n <= 9000; ++n) z.insert(z.end(), {"", cas(n), "*Stoff" + std::to_string(n), "NAME"});
    z.insert(z.end(), {"", cas(1), "*Doppelt", "", "END"});
    const Pruefergebnis e = SynonymePruefen(datei(z), "x");
    EXPECT_EQ(e.Pruefbericht, "Dateiende regulär erreicht\r\n" + schluss(cas(1) + "\r\n", 9001));
}

// The same registry number with blanks or a tab around it is the same number: listed as a
// duplicate like one written alike.
TEST(SynonymePruefen, DoppelteNummerMitLeerzeichenDrumherum) {
    // Leading blank, trailing blank, and a tab with two trailing blanks. Each must still match
    // "64-17-5".
    for (const char* zweite : {" 64-17-5", "64-17-5 ", "\t64-17-5  "}) {
        const Pruefergebnis e = SynonymePruefen(datei({"", "64-17-5", "*Ethanol", "", zweite, "*Alkohol", "", "END"}), "x");
        EXPECT_TRUE(e.Pruefbericht.ends_with(schluss("64-17-5\r\n", 2))) << e.Pruefbericht;
    }
}

// Line ends of CR alone would make the file one line: the check names the first and checks nothing.
TEST(SynonymePruefen, ZeilenendeNurCr) {
    for (const auto& [inhalt, zeile] : {std::pair<std::string, int>{datei(kBeispiel, "\r"), 1},
                                        {datei({"", "64-17-5", "*Ethanol"}) + "ETHANOL\rWEINGEIST\r\n", 4}}) {
        const Pruefergebnis e = SynonymePruefen(inhalt, "x");
        const std::string z = std::to_string(zeile);
        // Nothing is checked, so no blocks are counted and the count is 0.
        EXPECT_EQ(e.Pruefbericht, "zeile " + z + " endet mit cr ohne lf: datei nicht geprüft\r\n" + schluss("keine\r\n", 0));
        ASSERT_EQ(e.meldungen.size(), 1u);
        EXPECT_EQ(e.meldungen[0].titel, "Ausführung nicht möglich");
        EXPECT_EQ(e.meldungen[0].text, "Die Datei x hat in Zeile " + z +
                                           " ein Zeilenende CR ohne LF; sie braucht CR LF als Zeilenende.\r\n\r\n"
                                           "Nach Korrektur bitte noch einen Prüfungslauf");
    }
}

TEST(SynonymePruefen, LangeRegisterzeilen) {
    const std::string lang(25, '1');
    // Three registry lines out of form: 25 digits, 26 digits, and one ending in byte 0xE4. The
    // report shows that byte as "ä".
    const Pruefergebnis e =
        SynonymePruefen(datei({"", lang, "*A", "", lang + "2", "*B", "", "50-00-\xE4", "*C", "", "END"}), "x");
    const std::string form = "nicht in der form ziffern-ziffern-ziffer: ";
    EXPECT_EQ(e.Pruefbericht, "CAS-RN in zeile 2 " + form + lang + "\r\nfehlerhaft " + lang + "\r\nCAS-RN in zeile 5 " +
                                  form + lang + "2\r\nfehlerhaft " + lang + "2\r\nCAS-RN in zeile 8 " + form +
                                  "50-00-ä\r\nfehlerhaft 50-00-ä\r\nDateiende regulär erreicht\r\n" +
                                  schluss("keine\r\n", 3));
    // Three faulty blocks still give one message. It names the block of the first one.
    ASSERT_EQ(e.meldungen.size(), 1u);  // one message per check
    EXPECT_EQ(e.meldungen[0].titel, "Ausführung nicht möglich");
    EXPECT_EQ(e.meldungen[0].text,
              "Fehler (Leerzeile?) im Block " + lang + "\r\n\r\nNach Korrektur bitte noch einen Prüfungslauf");
}

TEST(SynonymePruefen, UnsinnigeEingaben) {
    // The fixed seed makes the 200000 random bytes the same on every run. Only the end of the
    // report is checked.
    std::mt19937 zufall(7);
    std::string muell(200000, '\0');
    for (char& c : muell) c = static_cast<char>(zufall() & 0xFF);
    const Pruefergebnis m = SynonymePruefen(muell, "x");
    EXPECT_NE(m.Pruefbericht.find(" stoffe enthalten"), std::string::npos);

    const std::string zeile(10000, 'A');
    // Lines of 10000 characters: a registry line out of form, a main name, and a synonym with a
    // blank. The expected report names the blank and both registry entries, and there is one
    // message.
    const Pruefergebnis l = SynonymePruefen(datei({"", zeile, "*" + zeile, zeile + " " + zeile, "", "END"}), "x");
    EXPECT_EQ(l.Pruefbericht, "CAS-RN in zeile 2 nicht in der form ziffern-ziffern-ziffer: " + zeile + "\r\nfehlerhaft " +
                                  zeile + "\r\nleerzeichen in zeile4\r\nDateiende regulär erreicht\r\n" +
                                  schluss("keine\r\n", 1));
    EXPECT_EQ(l.meldungen.size(), 1u);
}

class SynonymDateiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs and the tests apart. `remove_all`
        // clears anything left by an earlier run.
        ordner = fs::temp_directory_path() / ("aliaschk_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner / "Unter");
    }
    void TearDown() override { fs::remove_all(ordner); }
    // Binary mode writes the line ends exactly as given.
    void schreiben(const fs::path& pfad, const std::string& text) { std::ofstream(pfad, std::ios::binary) << text; }
    fs::path ordner;
};

TEST_F(SynonymDateiTest, NamenUndFehlendeDateien) {
    schreiben(ordner / "SYNOM7.TXT", datei(kBeispiel));
    schreiben(ordner / "Unter" / "b.txt", datei({"", "50-00-0", "*F", "", "END"}));
    const auto zeit = fs::last_write_time(ordner / "SYNOM7.TXT");

    // The file is "SYNOM7.TXT" on disk, asked for in lower case.
    const Pruefergebnis e = SynonymDateiPruefen("synom7.txt", ordner);  // any letter case
    EXPECT_EQ(e.Pruefbericht, SynonymePruefen(datei(kBeispiel), "").Pruefbericht);
    // Checking must leave the file's write time as it was.
    EXPECT_EQ(fs::last_write_time(ordner / "SYNOM7.TXT"), zeit);

    const std::string unter = (ordner / "Unter").string();
    // An absolute name with '/' or '\' is found whatever folder is passed.
    for (const std::string& name : {unter + "/b.txt", unter + "\\b.txt"})
        EXPECT_EQ(SynonymDateiPruefen(name, "/").Pruefbericht,
                  "Dateiende regulär erreicht\r\n" + schluss("keine\r\n", 1));

    // A missing file, a folder, an empty name, and "B.TXT" with a folder part where only "b.txt"
    // exists. Each gives an empty report with count 0 and one message.
    for (const std::string& name : {std::string("fehlt.txt"), unter, std::string(), unter + "/B.TXT"}) {
        SCOPED_TRACE(name);
        const Pruefergebnis f = SynonymDateiPruefen(name, ordner);
        EXPECT_EQ(f.Pruefbericht, schluss("keine\r\n", 0));
        ASSERT_EQ(f.meldungen.size(), 1u);
        EXPECT_EQ(f.meldungen[0].titel, "Ausführung nicht möglich");
        EXPECT_NE(f.meldungen[0].text.find("lässt sich nicht öffnen"), std::string::npos);
    }
    // The message names the full path built from the folder and the name.
    EXPECT_NE(SynonymDateiPruefen("fehlt.txt", ordner).meldungen[0].text.find((ordner / "fehlt.txt").string()),
              std::string::npos);
}

// The shipped file has no faults: only the end, no duplicates and one block per substance.
TEST(SynonymePruefen, AusgelieferteDatei) {
    const fs::path pfad = vestral::test::sourceDir() / "data" / "SYNOM7.TXT";
    ASSERT_TRUE(fs::exists(pfad)) << "no shipped synonym file";
    std::ifstream in(pfad, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int stoffe = 0;  // main-name lines
    // Counts lines that start with '*', moving from one line start to the next.
    for (std::size_t a = 0; a < text.size();) {
        if (text[a] == '*') ++stoffe;
        const auto e = text.find('\n', a);
        a = e == std::string::npos ? text.size() : e + 1;
    }
    const Pruefergebnis e = SynonymePruefen(text, "SYNOM7.TXT");
    EXPECT_EQ(e.Pruefbericht, "Dateiende regulär erreicht\r\n" + schluss("keine\r\n", stoffe));
    EXPECT_TRUE(e.meldungen.empty());
    // an empty line before the first block starts no substance of its own
    EXPECT_EQ(SynonymePruefen("\r\n" + text, "SYNOM7.TXT").Pruefbericht, e.Pruefbericht);

    // One empty line deleted merges 2,2,3,3-tetramethylpentane into the block before it; its
    // registry line and main-name line are named by their line numbers.
    const std::string fuge = "\r\n\r\n7154-79-2\r\n*2,2,3,3-tetramethylpentane";
    const auto stelle = text.find(fuge);
    ASSERT_NE(stelle, std::string::npos);
    // Dropping the first CR LF of `fuge` removes one of the two empty lines.
    const std::string verschmolzen = text.substr(0, stelle) + text.substr(stelle + 2);
    // `stelle` ends line k + 1, where k is the number of '\n' before it, so after the removal the
    // registry line is k + 2 and its main name k + 3.
    int zeile = 2;  // the registry line follows the line that ends at `stelle`
    for (std::size_t k = 0; k < stelle; ++k) zeile += text[k] == '\n';
    const Pruefergebnis v = SynonymePruefen(verschmolzen, "SYNOM7.TXT");
    EXPECT_EQ(v.Pruefbericht, "CAS-RN in zeile " + std::to_string(zeile) + " ohne leerzeile davor\r\n* in zeile " +
                                  std::to_string(zeile + 1) + " ohne leerzeile davor\r\nDateiende regulär erreicht\r\n" +
                                  schluss("keine\r\n", stoffe - 1));

    // Without its END line the report says so.
    const auto ende = text.rfind("END");
    ASSERT_NE(ende, std::string::npos);
    EXPECT_EQ(SynonymePruefen(text.substr(0, ende), "SYNOM7.TXT").Pruefbericht,
              kOhneEnde + schluss("keine\r\n", stoffe));
}

}  // namespace
}  // namespace vestral::synonymcheck
