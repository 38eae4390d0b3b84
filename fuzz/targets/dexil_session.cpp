// Dexil's files: the session and project files (*.DX2), read whole and for the start option only.

#include "labtool/Dexil.hpp"
#include "labtool/Sitzungsdatei.hpp"
#include "support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (bool onlyOptions : {false, true}) {
        vestral::labtool::DexilZustand z;
        vestral::labtool::SitzungsTextLesen(z, vestral::fuzz::text(data, size), onlyOptions);
    }
    return 0;
}
