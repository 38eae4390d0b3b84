// The diagram table the solver writes (ksi_z_dz.gra), for 1..255 points per curve (first byte).

#include "diagrams/GrafikDatei.hpp"
#include "support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int points = 1 + vestral::fuzz::takeCount(data, size, 254);
    vestral::diagrams::GrafikTabelle tabelle;
    vestral::diagrams::GrafikTabelleLesen(vestral::fuzz::text(data, size), points, tabelle);
    return 0;
}
