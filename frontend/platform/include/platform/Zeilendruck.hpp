#pragma once

// Printing lines of text in a fixed-pitch font ("Courier New", 10 points), one page after the
// other, and the check for the default printer that every print command makes first.

#include <QStringList>

class QPrinter;

namespace vestral::platform {

// Sets `drucker` to the default printer; false, with the message "Kein Drucker verfügbar.",
// when there is none.
bool druckerBereit(QPrinter& drucker);

// Prints `leerzeilen` empty lines and then the lines, a new page whenever one is full; each of
// `kopien` copies starts on a page of its own. False, with a message, when the printer cannot
// be used or the job cannot be finished.
bool ZeilenDrucken(QPrinter& drucker, const QStringList& zeilen, int leerzeilen = 0, int kopien = 1);

}  // namespace vestral::platform
