// Reading the solver's course table of 10,000 data rows: the text alone, and the whole step
// in a folder (file read, rename to ksi_z_dz.csv, table taken over).

#include "diagrams/GrafikDatei.hpp"

#include "eqsolv/core/diagram.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace vestral;

constexpr int kZeilen = 10000;

// The text consists of four empty CRLF lines, then four rows numbered -1 to -4 with 11 values
// each. These are followed by kZeilen rows numbered 1 to kZeilen with 26 values, then an end line.
std::string tabelle() {
    std::string text = "\r\n\r\n\r\n\r\n";
    for (int r = 0; r < 4; ++r) {
        std::vector<double> v = {0.1 * r};
        for (int j = 2; j <= 11; ++j) v.push_back(1000.0 * r + j);
        text += eqsolv::tableRow(-1 - r, v) + "\r\n";
    }
    for (int k = 1; k <= kZeilen; ++k) {
        // The first column runs from -0.9998 at k = 1 to 1.0 at k = 10000.
        std::vector<double> v = {-1.0 + 2.0 * k / kZeilen};
        for (int j = 2; j <= 26; ++j) v.push_back((j - 13.5) * 98.7654321 * k);
        text += eqsolv::tableRow(k, v) + "\r\n";
    }
    return text + "\r\n\r\nEnde File\r\n";
}

// The same table object is filled on every iteration. Xi[0] must equal the row count after each
// read.
void TextLesen(benchmark::State& st) {
    const std::string text = tabelle();
    diagrams::GrafikTabelle t;
    for (auto _ : st) {
        const auto b = diagrams::GrafikTabelleLesen(text, kZeilen, t);
        if (!b.ok() || t.Xi[0] != kZeilen) st.SkipWithError("table not read");
        benchmark::DoNotOptimize(t.Xi.data());
    }
    // The counter reports the text size in megabytes; 1e6 bytes count as 1 MB.
    st.counters["MB"] = double(text.size()) / 1e6;
}
BENCHMARK(TextLesen)->Unit(benchmark::kMillisecond);

void DateiEinlesen(benchmark::State& st) {
    // The process id in the folder name keeps concurrent runs from sharing files. The folder is
    // removed after the loop.
    const fs::path ordner = fs::temp_directory_path() / ("vestral_diagrams_bench_" + std::to_string(::getpid()));
    fs::create_directories(ordner);
    const std::string text = tabelle();
    projekt::Projekt p;
    stand::Grafikstand g;
    p.optionen.PunkteProKurve = kZeilen;
    for (auto _ : st) {
        st.PauseTiming();
        // The file is rewritten untimed before each read, since the step renames it.
        std::ofstream(ordner / diagrams::kGrafikDatei, std::ios::binary) << text;
        st.ResumeTiming();
        const auto b = diagrams::GrafikDateiEinlesen(p.optionen, g, ordner);
        // Reading succeeds only if the result is ok and GrafikXi[0] holds all 10,000 rows.
        if (!b.ok() || g.GrafikXi[0] != kZeilen) st.SkipWithError("table not read");
    }
    fs::remove_all(ordner);
}
BENCHMARK(DateiEinlesen)->Unit(benchmark::kMillisecond);

}  // namespace
