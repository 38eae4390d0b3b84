#include "common/constants.hpp"

namespace vestral {
static_assert(kGasConstant > 0.0);
}  // namespace vestral
