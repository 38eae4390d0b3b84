#pragma once

// What the runs of PUREFN and EQSOLV leave behind while the program runs; not part of the
// project file.

namespace vestral::runs {

struct Laufstand {};

}  // namespace vestral::runs
