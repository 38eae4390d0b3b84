/*
 * Runs an external program synchronously and reports whether it started, finished or ran out of
 * time, along with what it wrote to standard error. Only absolute paths of existing files are run.
 * Standard input and output go to the null device, so only standard error is collected, cut to
 * kFehlerTextGrenze bytes and trimmed.
 */
#include "platform/Process.hpp"

#include <QFileInfo>
#include <QProcess>

namespace vestral::platform {

namespace {

constexpr qsizetype kFehlerTextGrenze = 4096;  // what is kept of a program's standard error

}  // namespace

ProzessErgebnis programmAusfuehren(const QString& programm, const QStringList& argumente,
                                   const QString& arbeitsordner, int zeitMs) {
    ProzessErgebnis e;
    const QFileInfo info(programm);
    // A relative path or a path that is not a file returns the default result, with gestartet left
    // unset.
    if (!info.isAbsolute() || !info.isFile()) return e;

    QProcess prozess;
    prozess.setProgram(programm);
    prozess.setArguments(argumente);
    if (!arbeitsordner.isEmpty()) prozess.setWorkingDirectory(arbeitsordner);
    // The programs' standard output is not looked at; their standard error names a refused input.
    prozess.setProcessChannelMode(QProcess::SeparateChannels);
    prozess.setStandardInputFile(QProcess::nullDevice());
    prozess.setStandardOutputFile(QProcess::nullDevice());
    prozess.start(QIODevice::ReadOnly);
    if (!prozess.waitForStarted(5000)) return e;
    e.gestartet = true;
    const auto fehlerLesen = [&] {
        e.fehlerAusgabe = QString::fromUtf8(prozess.readAllStandardError().left(kFehlerTextGrenze)).trimmed();
    };
    if (prozess.waitForFinished(zeitMs)) {
        e.beendet = true;
        // A crash reports exit code -1 instead of the process's code.
        e.exitCode = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
        fehlerLesen();
        return e;
    }
    e.zeitUeberschritten = true;
    prozess.kill();
    // After a kill, waiting without limit lets the process end before its standard error is read.
    prozess.waitForFinished(-1);
    fehlerLesen();
    return e;
}

}  // namespace vestral::platform
