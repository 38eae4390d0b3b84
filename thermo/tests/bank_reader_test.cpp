/*
 * Checks BINDAT_F, which reads a binary substance bank of fixed-size records into a KOEF
 * coefficient table and a BankGroup of text fields. For model codes 5 and 6 it also reads a group
 * parameter file into UNIF_PAR and writes UNIFAC.INP and a STRUKTUR protocol. Each test builds its
 * files byte by byte in a TempFolder, so every expected value is known exactly. It then calls
 * BINDAT_F with a bank name in a different letter case, a model code and a component count. The
 * status is 0 on success, 92 for a faulty bank, and 93 for a group failure.
 */
#include "thermo/bank_reader.hpp"

#include <gtest/gtest.h>

#include "temp_folder.hpp"

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "thermo/unifac_data.hpp"

namespace fs = std::filesystem;

namespace {

using vestral::thermo::KOEF;

using vestral::thermo::test::TempFolder;

// rec[k - 1] holds REC number k, for k = 1..141.
struct Substance {
    std::string formel, nameE, nameD, cas, modunif, unifac;
    std::int16_t vdb = 0;
    std::vector<float> rec = std::vector<float>(141, 0.0f);
};

// One 776-byte record in the layout of the bank: texts, 16-bit number, 141 little-endian floats.
std::string record(const Substance& s) {
    // The text widths 16 + 50 + 50 + 12 + 41 + 41 make 210 bytes. Adding 2 for the number and 141
    // × 4 for the floats gives 776.
    std::string r;
    auto text = [&r](const std::string& t, std::size_t n) {
        std::string f = t.substr(0, n);
        // Each text is truncated or space-padded to exactly its field width.
        f.resize(n, ' ');
        r += f;
    };
    text(s.formel, 16);
    text(s.nameE, 50);
    text(s.nameD, 50);
    text(s.cas, 12);
    text(s.modunif, 41);
    text(s.unifac, 41);
    // Going through uint16 keeps negative numbers: -1 is written as two 0xff bytes, low byte
    // first.
    const auto v = static_cast<std::uint16_t>(s.vdb);
    r += static_cast<char>(v & 0xff);
    r += static_cast<char>(v >> 8);
    for (float f : s.rec) {
        // The bytes are emitted least significant first, so the file is little-endian on any host.
        const auto u = std::bit_cast<std::uint32_t>(f);
        for (int b = 0; b < 4; ++b) r += static_cast<char>((u >> (8 * b)) & 0xff);
    }
    return r;
}

// The first record is a header whose 16-bit field carries the count. headerCount may differ from
// subs.size(), and dropBytes trims the tail, so the tests can build inconsistent banks.
void writeBank(const fs::path& file, const std::vector<Substance>& subs, int headerCount, std::size_t dropBytes = 0) {
    Substance head;
    head.vdb = static_cast<std::int16_t>(headerCount);
    std::string bytes = record(head);
    for (const auto& s : subs) bytes += record(s);
    bytes.resize(bytes.size() - dropBytes);
    std::ofstream(file, std::ios::binary) << bytes;
}

// Distinct REC values: REC(k) of substance i = 1000 i + k + 0.5 (exact in single precision).
Substance numbered(int i) {
    Substance s;
    s.formel = "C" + std::to_string(i) + "H" + std::to_string(2 * i);
    // The English name is longer than 20 characters, so it shows the reader cutting it to 20.
    s.nameE = "Substance number " + std::to_string(i) + " with a name longer than twenty";
    s.nameD = "Stoff Nummer " + std::to_string(i);
    s.cas = std::to_string(100 + i) + "-00-0";
    s.modunif = "01001 01002";
    s.unifac = "02001 01014";
    s.vdb = static_cast<std::int16_t>(10 + i);
    for (int k = 1; k <= 141; ++k) s.rec[static_cast<std::size_t>(k - 1)] = static_cast<float>(1000 * i + k) + 0.5f;
    return s;
}

// The slot map as the data model lists it: first slot, first REC number, count.
struct MapRow {
    // Slots slot..slot+count-1 of a KOEF column receive REC numbers rec..rec+count-1; the test
    // checks that the distinct slots number 128.
    int slot, rec, count;
};
const MapRow kMap[] = {
    {1, 1, 1},     {2, 7, 1},     {3, 8, 1},     {4, 9, 1},      {5, 10, 1},    {6, 88, 1},    {7, 86, 1},
    {8, 62, 5},    {13, 2, 1},    {14, 3, 2},    {16, 14, 8},    {24, 37, 3},   {27, 43, 3},   {30, 97, 7},
    {37, 78, 5},   {42, 25, 9},   {51, 49, 10},  {61, 70, 5},    {66, 11, 1},   {67, 12, 1},   {68, 87, 1},
    {69, 85, 1},   {70, 89, 1},   {71, 90, 1},   {72, 91, 1},    {73, 92, 1},   {74, 93, 1},   {75, 94, 1},
    {76, 95, 1},   {77, 111, 5},  {82, 119, 6},  {88, 22, 2},    {90, 34, 2},   {92, 40, 2},   {94, 46, 2},
    {96, 59, 2},   {98, 67, 2},   {100, 75, 2},  {102, 83, 2},   {104, 104, 2}, {106, 116, 2}, {111, 125, 7},
    {118, 132, 1}, {119, 133, 3}, {122, 136, 1}, {123, 137, 5},  {135, 106, 4},
};

std::unique_ptr<vestral::thermo::UNIF_PAR> unif() { return std::make_unique<vestral::thermo::UNIF_PAR>(); }

TEST(BankReader, FillsKoefThroughTheSlotMap) {
    // Every slot of columns 1 to 4 starts at -7. Unmapped slots, and column 4 beyond the three
    // components, must keep that value.
    TempFolder dir;
    writeBank(dir.path() / "VESTDA00.Z06", {numbered(1), numbered(2), numbered(3)}, 3);
    KOEF k;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 150; ++j) k(j, i) = -7.0; // what the caller left
    vestral::thermo::BankGroup bank;
    auto u = unif();
    int status = -1;
    vestral::thermo::BINDAT_F(dir.path(), "vestda00.z06", 0, 3, bank, k, *u, status);
    ASSERT_EQ(status, 0);
    std::set<int> mapped;
    for (int i = 1; i <= 3; ++i) {
        for (const MapRow& row : kMap) {
            for (int n = 0; n < row.count; ++n) {
                SCOPED_TRACE("component " + std::to_string(i) + " slot " + std::to_string(row.slot + n));
                // For example, component 2 at slot 8 maps to REC 62, giving 2062.5.
                EXPECT_EQ(k(row.slot + n, i), 1000.0 * i + row.rec + n + 0.5);
                mapped.insert(row.slot + n);
            }
        }
        for (int j = 1; j <= 150; ++j) {
            if (!mapped.count(j)) {
                EXPECT_EQ(k(j, i), -7.0) << "slot " << j;
            }
        }
    }
    EXPECT_EQ(mapped.size(), 128u);
    for (int j = 1; j <= 150; ++j) EXPECT_EQ(k(j, 4), -7.0); // beyond KOMP_ZAHL
    // Bank group.
    EXPECT_EQ(bank.FORMEL[1], "C2H4            ");
    EXPECT_EQ(bank.KOMP_NAME_E[0], "Substance number 1 w");
    EXPECT_EQ(bank.KOMP_NAME_D[2], "Stoff Nummer 3      ");
    EXPECT_EQ(bank.CAS_NR[0], "101-00-0    ");
    EXPECT_EQ(bank.MODUNIF_STRUKTUR[0].size(), 41u);
    EXPECT_EQ(bank.UNIFAC_STRUKTUR[0].substr(0, 11), "02001 01014");
    EXPECT_EQ(bank.VDB_NR[2], 13);
    // No UNIFAC file for the other liquid models.
    EXPECT_EQ(dir.files(), std::set<std::string>{"VESTDA00.Z06"});
}

TEST(BankReader, ValuesAndNumbersAsStored) {
    TempFolder dir;
    Substance s = numbered(1);
    // A negative number must come back with its sign.
    s.vdb = -1;
    // The stored 1e-37 marks a value present but zero. It must not read as missing, and it must
    // come out below 1e-37.
    s.rec[6] = 1e-37f;  // REC 7 -> Tc: present-zero marker
    s.rec[7] = 0.0f;    // REC 8 -> pc: missing
    s.rec[0] = 44.0095f; // REC 1 -> molar mass, single precision widened
    // The file is written as "vestda00.Z06" and asked for as "VESTDA00.Z06", so the lookup must
    // ignore letter case.
    writeBank(dir.path() / "vestda00.Z06", {s}, 1);
    KOEF k;
    vestral::thermo::BankGroup bank;
    auto u = unif();
    int status = -1;
    vestral::thermo::BINDAT_F(dir.path(), "VESTDA00.Z06", 1, 1, bank, k, *u, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(bank.VDB_NR[0], -1);
    EXPECT_FALSE(vestral::thermo::isMissing(k(KOEF::TC, 1)));
    EXPECT_LT(k(KOEF::TC, 1), 1e-37);
    EXPECT_TRUE(vestral::thermo::isMissing(k(KOEF::PC, 1)));
    // The molar mass is the single-precision value widened to double, not the decimal 44.0095.
    EXPECT_EQ(k(KOEF::M, 1), static_cast<double>(44.0095f));
}

TEST(BankReader, BadBanksGiveStatus92AndChangeNothing) {
    const struct {
        const char* name;
        int subs, header, komp;
        std::size_t drop;
        bool write;
    } cases[] = {
        {"missing bank", 2, 2, 2, 0, false},
        {"header count one more", 3, 3, 2, 0, true},
        {"header count one less", 2, 1, 2, 0, true},
        {"bank shorter than its header promises", 2, 2, 2, 1, true},
        {"last record missing", 1, 2, 2, 0, true},
        {"no component", 2, 0, 0, 0, true},
        {"more components than the arrays hold", 2, 22, 22, 0, true},
    };
    // Each failure must leave the caller's data as it was: TC stays 123, PC keeps its default 0,
    // and FORMEL[0] stays "kept".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        std::vector<Substance> subs;
        for (int i = 1; i <= c.subs; ++i) subs.push_back(numbered(i));
        if (c.write) writeBank(dir.path() / "VESTDA00.Z06", subs, c.header, c.drop);
        KOEF k;
        k(KOEF::TC, 1) = 123.0;
        vestral::thermo::BankGroup bank;
        bank.FORMEL[0] = "kept";
        auto u = unif();
        int status = -1;
        vestral::thermo::BINDAT_F(dir.path(), "vestda00.z06", 0, c.komp, bank, k, *u, status);
        EXPECT_EQ(status, 92);
        EXPECT_EQ(k(KOEF::TC, 1), 123.0);
        EXPECT_EQ(k(KOEF::PC, 1), 0.0);
        EXPECT_EQ(bank.FORMEL[0], "kept");
    }
}

// A parameter file covering main groups 1 (CH2), 5 (OH) and 7 (H2O).
const char* const kPar =
    "   2\r\n"
    " 1, 5,        986.5,           0,         0,      156.4,           0,             0\r\n"
    " 1, 7,       1318.0,           0,         0,      300.0,           0,             0\r\n"
    "   4\r\n"
    "    1 CH3          0.9011    0.8480  1 CH2\r\n"
    "    2 CH2          0.6744    0.5400  1 CH2\r\n"
    "   14 OH           1.0000    1.2000  5 OH\r\n"
    "   16 H2O          0.9200    1.4000  7 H2O\r\n";

// Read in binary so that the line endings are compared exactly.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BankReader, UnifacRunPreparesStructureFileTablesAndProtocol) {
    // Code 5 reads the UNIFAC field with OUNIF1.PAR, and code 6 reads the Mod.-UNIFAC field with
    // MODUNIF4B.PAR; the same parameter text serves both.
    for (int igl : {5, 6}) {
        SCOPED_TRACE(igl);
        TempFolder dir;
        Substance a = numbered(1), b = numbered(2);
        a.unifac = "01001 01002 01014";
        b.unifac = "01016";
        a.modunif = "02001";
        b.modunif = "01001 01016";
        writeBank(dir.path() / "VESTDA00.Z06", {a, b}, 2);
        std::ofstream(dir.path() / (igl == 5 ? "OUNIF1.PAR" : "MODUNIF4B.PAR"), std::ios::binary) << kPar;
        KOEF k;
        vestral::thermo::BankGroup bank;
        auto u = unif();
        int status = -1;
        vestral::thermo::BINDAT_F(dir.path(), "vestda00.z06", igl, 2, bank, k, *u, status);
        ASSERT_EQ(status, 0);
        const std::string inp = readAll(dir.path() / "UNIFAC.INP");
        if (igl == 5) {
            // UNIFAC.INP gives the component count, then per component its number of codes and the
            // codes, each right-aligned in six columns.
            EXPECT_EQ(inp, "     2\n     3  1001  1002  1014\n     1  1016\n");
            // grp(i, 0) holds the number of groups of component i, and grp(i, n) holds its nth
            // code.
            EXPECT_EQ(u->grp(1, 0), 3);
            EXPECT_EQ(u->grp(1, 3), 1014);
        } else {
            EXPECT_EQ(inp, "     2\n     1  2001\n     2  1001  1016\n");
            EXPECT_EQ(u->grp(2, 2), 1016);
        }
        EXPECT_EQ(u->a(1, 7), 1318.0);
        // Subgroup 16 of the parameter file lands at index 15.
        EXPECT_EQ(u->RK[15], 0.92);
        // The protocol is the one the protocol writer gives for these tables.
        std::ostringstream prot;
        vestral::thermo::PAROUT(2, prot, *u);
        EXPECT_EQ(readAll(dir.path() / "STRUKTUR"), prot.str());
        // The folder holds exactly the bank, the parameter file, UNIFAC.INP and STRUKTUR, and its
        // parent holds only the folder, so nothing is written outside it.
        EXPECT_EQ(dir.files().size(), 4u);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.parent()), fs::directory_iterator()), 1);
    }
}

TEST(BankReader, UnifacFailuresGiveStatus93) {
    struct Case {
        const char* name;
        const char* par;       // parameter file text, or null: none
        std::string secondGroups;
        int igl, komp;
        bool bank;
        bool inpWritten;
    };
    // inpWritten shows at which stage each failure stops: faults in the parameter file come after
    // UNIFAC.INP is written, while faults in the group strings stop before it. A case without a
    // bank also gives 93 under code 5.
    const std::vector<Case> cases = {
        {"parameter file missing", nullptr, "01016", 5, 2, true, true},
        {"component without groups", kPar, "     ", 5, 2, true, false},
        {"malformed parameter line", "   1\r\n 1, 5,        98x.5,\r\n   0\r\n", "01016", 5, 2, true, true},
        {"group beyond the tables", "   1\r\n 1,70,        986.5,\r\n   0\r\n", "01016", 5, 2, true, true},
        {"structure code beyond the tables", kPar, "01150", 5, 2, true, false},
        {"more than ten components", kPar, "01016", 5, 11, false, false},
        {"failed bank: no group strings", kPar, "01016", 5, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        Substance a = numbered(1), b = numbered(2);
        a.unifac = "01001 01014";
        b.unifac = c.secondGroups;
        if (c.bank) writeBank(dir.path() / "VESTDA00.Z06", {a, b}, 2);
        if (c.par) std::ofstream(dir.path() / "OUNIF1.PAR", std::ios::binary) << c.par;
        KOEF k;
        vestral::thermo::BankGroup bank;
        auto u = unif();
        int status = -1;
        vestral::thermo::BINDAT_F(dir.path(), "VESTDA00.Z06", c.igl, c.komp, bank, k, *u, status);
        EXPECT_EQ(status, 93);
        EXPECT_EQ(fs::exists(dir.path() / "UNIFAC.INP"), c.inpWritten);
        // No failure leaves a STRUKTUR protocol behind.
        EXPECT_FALSE(fs::exists(dir.path() / "STRUKTUR"));
    }
}

// A group code whose subgroup the tables do not hold is the bank record's: the refusal names the
// bank, the record, the substance, the string and the field, not the solver's intermediate file.
TEST(BankReader, UnknownSubgroupIsNamedByItsBankRecord) {
    for (int igl : {5, 6}) {
        SCOPED_TRACE(igl);
        TempFolder dir;
        Substance a = numbered(1), b = numbered(2);
        // Both fields start valid; only the field the model code reads gets the refused code,
        // while the other field's code is never checked.
        a.unifac = b.unifac = a.modunif = b.modunif = "01001 01014";
        (igl == 5 ? b.unifac : b.modunif) = "01001 02150";
        (igl == 5 ? b.modunif : b.unifac) = "01001 02121";  // the other string is not read
        writeBank(dir.path() / "VESTDA00.Z06", {a, b}, 2);
        std::ofstream(dir.path() / (igl == 5 ? "OUNIF1.PAR" : "MODUNIF4B.PAR"), std::ios::binary) << kPar;
        KOEF k;
        vestral::thermo::BankGroup bank;
        auto u = unif();
        int status = -1;
        std::string refusal;
        // The optional last argument receives the refusal text.
        vestral::thermo::BINDAT_F(dir.path(), "vestda00.z06", igl, 2, bank, k, *u, status, &refusal);
        EXPECT_EQ(status, 93);
        // The header is record 1, so substance 2 is record 3. The message names the bank in upper
        // case, the German name, the field read and the position of the refused code within it.
        EXPECT_EQ(refusal, std::string("VESTDA00.Z06, Satz 3 (Stoff Nummer 2, ") +
                               (igl == 5 ? "UNIFAC-Gruppen" : "Mod.-UNIFAC-Gruppen") + ", Feld 2): Untergruppe 150 nicht zulässig");
        // The refusal comes before UNIFAC.INP is written.
        EXPECT_FALSE(fs::exists(dir.path() / "UNIFAC.INP"));
    }
}

} // namespace
