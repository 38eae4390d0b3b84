// The largest XY point list (32,767 points): its file text written and read, and the stable sort.

#include "diagrams/XYListe.hpp"
#include "diagrams/XYPunktdatei.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

using namespace vestral::diagrams;

XYPunkte liste() {
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> v(-1e6f, 1e6f);
    XYPunkte points(kMaxXYPunkte);
    for (auto& p : points) p = {v(gen), v(gen), 0};
    return points;
}

void BM_Schreiben(benchmark::State& state) {
    auto points = liste();
    auto path = std::filesystem::temp_directory_path() / ("xybench_" + std::to_string(getpid()) + ".XY");
    for (auto _ : state) benchmark::DoNotOptimize(writeXYFile(path, "Kommentar", points, ";"));
    std::filesystem::remove(path);
}
BENCHMARK(BM_Schreiben)->Unit(benchmark::kMillisecond);

void BM_Lesen(benchmark::State& state) {
    auto path = std::filesystem::temp_directory_path() / ("xybench_l_" + std::to_string(getpid()) + ".XY");
    writeXYFile(path, "Kommentar", liste(), ";");
    for (auto _ : state) benchmark::DoNotOptimize(readXYFile(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_Lesen)->Unit(benchmark::kMillisecond);

void BM_Sortieren(benchmark::State& state) {
    auto points = liste();
    for (auto _ : state) {
        auto copy = points;
        sortByX(copy);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_Sortieren)->Unit(benchmark::kMillisecond);

}  // namespace
