// Diagram templates (*.oc2).

#include <QString>

#include "diagrams/Diagrammvorlage.hpp"
#include "support.hpp"

// VorlageLaden reads from a path, so each input is first written as the file Vorlage.oc2.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = vestral::fuzz::put("Vorlage.oc2", data, size);
    vestral::diagrams::VorlageLaden(QString::fromStdString(file.string()));
    return 0;
}
