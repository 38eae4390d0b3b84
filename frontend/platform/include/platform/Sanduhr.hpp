#pragma once

// Nested busy cursor around long work: the first SanduhrAn keeps the mouse pointer shown before,
// the last SanduhrAus puts it back.

namespace vestral::platform {

void SanduhrAn();
void SanduhrAus();

// The nesting depth; SanduhrBis ends the busy cursors started above a depth (the handler guard
// does so for a failed handler).
int SanduhrTiefe();
void SanduhrBis(int tiefe);

}  // namespace vestral::platform
