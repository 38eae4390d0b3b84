// The run-file reader on refused counts and on the run files the front end writes.

#include "fixture.hpp"
#include "purefn/purefn.hpp"
#include "program_run.hpp"
#include "test_paths.hpp"

namespace {

using namespace vestral::purefn::test;
using vestral::thermo::KOEF;

// Run files written by the front end's own writer, kept with its tests.
fs::path frontEndGolden(const char* name) {
    return vestral::test::sourceDir() / "frontend" / "conditions" / "tests" / "golden" / name;
}

// A count outside 0..21 is refused and leaves no count behind that could size a loop over the
// run data (the main sequence counts the condensed components right after reading).
TEST(RunFileReader, RefusedCountsAreNotKept) {
    struct Count {
        const char* name;
        int komp, nrr;
    };
    for (const Count& c : {Count{"22 components", 22, -1}, Count{"999 components", 999, -1},
                           Count{"negative components", -4, -1}, Count{"22 reactions", -1, 22},
                           Count{"negative reactions", -1, -2}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        RunFile rf(2);
        rf.rny = {{-1, 1}};
        rf.nOverride = c.komp;
        rf.nrrOverride = c.nrr;
        rf.write(dir.path);
        vestral::purefn::RunData run;
        EXPECT_EQ(vestral::purefn::INFILE(dir.path, run), 1);
        EXPECT_GE(run.KOMP_ZAHL, 0);
        EXPECT_LE(run.KOMP_ZAHL, vestral::purefn::kMax);
        EXPECT_GE(run.NRR, 0);
        EXPECT_LE(run.NRR, vestral::purefn::kMax);
    }
}

// A front-end run file that ends early or holds a value that does not read: PUREFN ends with
// status 2 and names the record on standard error, which the front end shows under the status.
// The result file holds only what was read before: the data form's status, N codes, 7 N values,
// R values, T, p and N triples (3 + 9 N + R records). A count whose record does not read as a
// whole is no count: nothing is kept of it.
TEST(RunFileReader, RefusalNamesTheRecord) {
    struct Case {
        const char* name;
        std::size_t keep;     // records kept
        std::size_t replace;  // record replaced by `text` (1-based; 0: none)
        std::string text, error;
        std::size_t resultRecords;
    };
    // to_dal1_2stoffe.dat: record 2 counts the 2 components, record 7 is the Cp reference
    // temperature .2981500E+03, record 17 counts the 1 reaction.
    const std::size_t twoComponents = 3 + 9 * 2;
    for (const Case& c : {Case{"ends after 12 records", 12, 0, "", "PUREFN: TO_DAL1.DAT, Satz 13: fehlt (Datei zu kurz)\n", twoComponents},
                          Case{"text for a number", 100, 7, "abc", "PUREFN: TO_DAL1.DAT, Satz 7: Wert \"abc\" nicht lesbar\n", twoComponents},
                          Case{"component count with a letter", 100, 2, " 25x", "PUREFN: TO_DAL1.DAT, Satz 2: Wert \"25x\" nicht lesbar\n", 3},
                          Case{"component count beyond its field", 100, 2, " 32768", "PUREFN: TO_DAL1.DAT, Satz 2: Wert \"32768\" nicht lesbar\n", 3},
                          Case{"reaction count with a letter", 100, 17, " 25x", "PUREFN: TO_DAL1.DAT, Satz 17: Wert \"25x\" nicht lesbar\n", twoComponents}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeBank(dir.path, {gas(kH2), gas(kN2)});
        std::vector<std::string> records = lines(frontEndGolden("to_dal1_2stoffe.dat"));
        if (c.keep < records.size()) records.resize(c.keep);
        if (c.replace > 0) records.at(c.replace - 1) = c.text;
        {
            std::ofstream f(dir.path / "TO_DAL1.DAT", std::ios::binary);
            for (const std::string& r : records) f << r << "\r\n";
        }
        const vestral::test::ProgramRun run = vestral::test::runProgram(vestral::test::binDir() / "PUREFN", dir.path);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.errors, c.error);
        EXPECT_EQ(readResult(dir.path, 2, 1).status, 2);  // reading a record failed
        EXPECT_EQ(lines(dir.path / "FROM_DL1.DAT").size(), c.resultRecords);
        EXPECT_TRUE(fs::exists(dir.path / "WRITEEND.END"));
    }
}

// Expected run input of a front-end run file, from the record list of that file.
struct Expected {
    const char* file;
    int N, iRef;
    std::vector<int> iCp;
    int iUlich;
    double tCp;
    int ivle, igas;
    std::vector<double> poLv;
    std::vector<int> iptLv;
    int ihlv;
    std::vector<double> voL;
    std::vector<std::vector<double>> rny; // [reaction][component]
    double T, P;
};

std::vector<Expected> frontEndFiles() {
    // Two substances: ideal gas at 298.15 K and 101.325 kPa, one reaction 1 -> 2.
    Expected two{"to_dal1_2stoffe.dat", 2, 1, {1, 2}, 0, 298.15, 1, 0, {101.325, 3.169}, {1, 3}, 2,
                 {0.018068, 0.0587}, {{-1, 1}}, 298.15, 101.325};
    // Twelve substances, virial equation (mixing rule 3), the last one by Henry's law; reaction j
    // turns substance j into j + 1 (the last one back into substance 1); 500 K, 1000 kPa.
    Expected twelve{"to_dal1_12stoffe.dat", 12, 2, std::vector<int>(12, 1), 0, 298.15, 1, 3,
                    std::vector<double>(12, 100.0), std::vector<int>(12, 1), 1, std::vector<double>(12, 0.05),
                    {}, 500.0, 1000.0};
    twelve.iptLv[11] = -2;
    for (int j = 0; j < 12; ++j) {
        std::vector<double> r(12, 0.0);
        r[static_cast<std::size_t>(j)] = -1;
        r[static_cast<std::size_t>((j + 1) % 12)] = 1;
        twelve.rny.push_back(r);
    }
    return {two, twelve};
}

TEST(FrontEndRunFile, ReadRecordByRecord) {
    for (const Expected& e : frontEndFiles()) {
        SCOPED_TRACE(e.file);
        ASSERT_TRUE(fs::exists(frontEndGolden(e.file)));
        TempDir dir;
        fs::copy_file(frontEndGolden(e.file), dir.path / "TO_DAL1.DAT");
        vestral::purefn::RunData run;
        ASSERT_EQ(vestral::purefn::INFILE(dir.path, run), 0);
        EXPECT_EQ(run.TO_DAL1_MODE, 0);
        ASSERT_EQ(run.KOMP_ZAHL, e.N);
        EXPECT_EQ(run.I_REF_ZUST, e.iRef);
        EXPECT_EQ(run.I_ULICH, e.iUlich);
        EXPECT_DOUBLE_EQ(run.T_CP, e.tCp);
        EXPECT_EQ(run.IVLE, e.ivle);
        EXPECT_EQ(run.IGAS, e.igas);
        EXPECT_EQ(run.IHLV, e.ihlv);
        for (int i = 0; i < e.N; ++i) {
            const auto a = static_cast<std::size_t>(i);
            EXPECT_EQ(run.I_Cp[a], e.iCp[a]) << i;
            EXPECT_DOUBLE_EQ(run.PO_LV[a], e.poLv[a]) << i;
            EXPECT_EQ(run.IPT_LV[a], e.iptLv[a]) << i;
            EXPECT_DOUBLE_EQ(run.VO_L[a], e.voL[a]) << i;
        }
        ASSERT_EQ(run.NRR, static_cast<int>(e.rny.size()));
        for (std::size_t j = 0; j < e.rny.size(); ++j)
            for (std::size_t i = 0; i < e.rny[j].size(); ++i)
                EXPECT_EQ(run.RNY(i + 1, j + 1), e.rny[j][i]) << i << "," << j;
        EXPECT_DOUBLE_EQ(run.T, e.T);
        EXPECT_DOUBLE_EQ(run.P, e.P);
        // The empty project line asks for no tables.
        EXPECT_EQ(run.IFILE, 0);
        EXPECT_EQ(run.projectField, std::string(10, ' '));
    }
}

// The built program on the front end's run files with a bank of matching substances.
TEST(FrontEndRunFile, ProgramRunsWithoutAReaderStatus) {
    {
        SCOPED_TRACE("two substances");
        TempDir dir;
        const Substance water = gas(kH2O), co2 = gas(kCO2);
        writeBank(dir.path, {water, co2});
        fs::copy_file(frontEndGolden("to_dal1_2stoffe.dat"), dir.path / "TO_DAL1.DAT");
        ASSERT_TRUE(runPurefn(dir.path));
        const Result r = readResult(dir.path, 2, 1);
        EXPECT_EQ(r.raw.size(), 1u + 8u * 2u + 1u + 2u + 2u);
        EXPECT_EQ(r.status, 0);
        // At 298.15 K and 101.325 kPa the ideal-gas Gibbs energies are the formation values.
        EXPECT_NEAR(r.DRG0[0], co2.at(KOEF::GF_IG) - water.at(KOEF::GF_IG), 1e-6 * 165793.1);
        EXPECT_DOUBLE_EQ(r.T, 298.15);
        EXPECT_DOUBLE_EQ(r.P, 101.325);
        EXPECT_FALSE(fs::exists(dir.path / "TO_DAL1.MOD"));
        EXPECT_TRUE(fs::exists(dir.path / "WRITEEND.END"));
    }
    {
        SCOPED_TRACE("twelve substances");
        TempDir dir;
        const GasData* d[] = {&kN2, &kH2, &kNH3, &kNO2, &kN2O4, &kCO, &kCO2, &kH2O, &kN2, &kCO, &kCO2, &kH2O};
        std::vector<Substance> bank;
        for (const GasData* g : d) bank.push_back(gas(*g));
        writeBank(dir.path, bank);
        fs::copy_file(frontEndGolden("to_dal1_12stoffe.dat"), dir.path / "TO_DAL1.DAT");
        ASSERT_TRUE(runPurefn(dir.path));
        const Result r = readResult(dir.path, 12, 12);
        EXPECT_EQ(r.raw.size(), 1u + 8u * 12u + 12u + 2u + 12u);
        EXPECT_EQ(r.status, 0);
        EXPECT_DOUBLE_EQ(r.T, 500.0);
        EXPECT_DOUBLE_EQ(r.P, 1000.0);
        // Reaction j turns substance j into the next one.
        for (std::size_t j = 0; j < 12; ++j)
            EXPECT_NEAR(r.DRG0[j], r.G0[(j + 1) % 12] - r.G0[j], 1e-6 * (std::fabs(r.DRG0[j]) + 1.0)) << j;
    }
}

} // namespace
