// The front end's reader of PUREFN's result file FROM_DL1.DAT, for a project of 1..12
// substances and 0..12 active reactions (the first two bytes).

#include "runs/Ergebnisdateien.hpp"
#include "shell/Declare.hpp"
#include "shell/Routinen.hpp"
#include "support.hpp"
#include "ui_double.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vestral::fuzz::quietDialogs();
    const int n = 1 + vestral::fuzz::takeCount(data, size, 11);
    const int r = vestral::fuzz::takeCount(data, size, 12);
    const auto file = vestral::fuzz::put("FROM_DL1.DAT", data, size);
    vestral::projekt::Projekt p;
    vestral::projekt::ProjektDimensionieren(p, n, r, r);
    vestral::stand::Laufstand l;
    vestral::stand::LaufstandDimensionieren(l, n, r, r);
    vestral::runs::ReinstoffErgebnisLesen(p.komponenten, p.reaktionen, p.bedingungen, l.Reinstofflauf, file);
    return 0;
}
