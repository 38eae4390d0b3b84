#pragma once

// Nested busy cursor around long work.

namespace vestral::shell {

void SanduhrAn();
void SanduhrAus();

}  // namespace vestral::shell
