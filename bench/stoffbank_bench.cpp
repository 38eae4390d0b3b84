// A master bank of 400 and of 2,000 records (the records of STOFFBANK.Z07, repeated with new
// bank numbers): reading its directory into the bank lists, and opening the substance-choice
// window on it.

#include "databank/BankDatei.hpp"
#include "databank/BankSatz.hpp"
#include "databank/frmStoffwahl.hpp"
#include "shell/Declare.hpp"
#include "test_paths.hpp"

#include <QApplication>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

using namespace vestral;
using namespace vestral::databank;

// A bank of n records in the temporary folder, made from the shipped large bank.
std::string bankDatei(int n) {
    // The name carries the process id and the record count, so the two sizes, and benchmarks run
    // at the same time, each get their own file.
    const auto pfad = std::filesystem::temp_directory_path() /
                      ("stoffbank_bench_" + std::to_string(::getpid()) + "_" + std::to_string(n) + ".Z07");
    std::ifstream ein(vestral::test::sourcePath("data/STOFFBANK.Z07"), std::ios::binary);
    // The whole shipped bank is read as raw bytes; its records sit back to back, each kZ07Laenge
    // long.
    const std::string quelle(std::istreambuf_iterator<char>(ein), {});
    // Record 0 is the header, so only records 1 to vorhanden hold substances; a file of 101
    // records gives vorhanden = 100.
    const int vorhanden = static_cast<int>(quelle.size() / kZ07Laenge) - 1;
    // The header states n records, matching the body written below.
    std::string out = KopfSatzKodieren(BankKopfSatz{"12-13-2026", static_cast<std::int16_t>(n)}, 7);
    for (int i = 1; i <= n; ++i) {
        // Source records are reused in turn: with vorhanden = 100, i = 101 takes k = 1 again.
        const auto k = static_cast<std::size_t>((i - 1) % vorhanden + 1);
        StoffSatzZ07 s = Z07Dekodieren(std::string_view(quelle).substr(k * kZ07Laenge, kZ07Laenge));
        // Each copy gets its own bank number i, so repeated records do not share a number.
        s.VDB_NR = static_cast<std::int16_t>(i);
        out += Kodieren(s);
    }
    // The stream is a temporary, so it is flushed and closed before the path is returned.
    std::ofstream(pfad, std::ios::binary) << out;
    return pfad.string();
}

void BM_BankLesen(benchmark::State& state) {
    const std::string datei = bankDatei(static_cast<int>(state.range(0)));
    projekt::Projekt p;
    OffeneBank bank;
    for (auto _ : state) {
        bool fehlt = false, fehler = false;
        // Each iteration reads the whole directory again into the same project and bank, with
        // fresh status flags.
        benchmark::DoNotOptimize(DatenbankLesen(p.bankliste, p.umgebung, bank, 7, datei, fehlt, fehler));
    }
    // After timing, the bank count must equal n, or the run is marked as an error.
    if (p.bankliste.BankAnzahl != state.range(0)) state.SkipWithError("bank not read");
    // The bank is closed before its file is removed.
    bank.schliessen();
    std::filesystem::remove(datei);
}
BENCHMARK(BM_BankLesen)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_StoffwahlOeffnen(benchmark::State& state) {
    const std::string datei = bankDatei(static_cast<int>(state.range(0)));
    projekt::Projekt p;
    OffeneBank bank;
    bool fehlt = false, fehler = false;
    // The directory is read once, outside the timing, so only the window is measured.
    DatenbankLesen(p.bankliste, p.umgebung, bank, 7, datei, fehlt, fehler);
    p.bankliste.BankTyp = 7;
    p.bankliste.BankDateiZ07 = datei;
    stand::Laufstand laeufe;
    shell::Dienste d;
    frmStoffwahl w(p, laeufe, bank, d);
    // Each iteration loads the form, shows it and processes pending events, so filling and drawing
    // the list are timed together.
    for (auto _ : state) {
        w.Form_Load();
        w.show();
        QApplication::processEvents();
    }
    // The list must show one line per record.
    if (w.StoffListe->count() != state.range(0)) state.SkipWithError("list not filled");
    bank.schliessen();
    std::filesystem::remove(datei);
}
BENCHMARK(BM_StoffwahlOeffnen)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Without a display setting, Qt uses the offscreen platform, so the benchmark runs with no
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The QApplication is built first, so Qt can take its own options from argc and argv before
    // the benchmark library reads the rest.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
