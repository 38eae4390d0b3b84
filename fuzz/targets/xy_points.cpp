// Point files of the XY editor (*.XY, *.LRG).

#include "diagrams/XYPunktdatei.hpp"
#include "support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vestral::diagrams::readXYText(vestral::fuzz::text(data, size));
    return 0;
}
