#pragma once

#include <QString>
#include <QStringList>

namespace vestral::platform {

struct ProzessErgebnis {
    bool gestartet = false;   // a process was started
    bool beendet = false;     // it ended within the time
    bool zeitUeberschritten = false;  // killed after the time-out
    int exitCode = -1;
    QString fehlerAusgabe;    // the program's standard error, trimmed (standard output is discarded)
};

// Starts `programm` (an absolute path, never a shell) with the argument list in `arbeitsordner`
// and waits at most `zeitMs` milliseconds; after the time-out the process is killed and
// waited for, so it cannot write files afterwards. Standard input is empty.
ProzessErgebnis programmAusfuehren(const QString& programm, const QStringList& argumente,
                                   const QString& arbeitsordner, int zeitMs);

}  // namespace vestral::platform
