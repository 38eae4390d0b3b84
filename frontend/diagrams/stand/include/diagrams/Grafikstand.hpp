#pragma once

// What the diagram and XY-editor windows keep and hand to each other while the program runs;
// not part of the project file.

namespace vestral::diagrams {

struct Grafikstand {};

}  // namespace vestral::diagrams
