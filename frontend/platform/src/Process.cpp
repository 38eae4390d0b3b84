#include "platform/Process.hpp"

#include <QFileInfo>
#include <QProcess>

namespace vestral::platform {

ProzessErgebnis programmAusfuehren(const QString& programm, const QStringList& argumente,
                                   const QString& arbeitsordner, int zeitMs) {
    ProzessErgebnis e;
    const QFileInfo info(programm);
    if (!info.isAbsolute() || !info.isFile()) return e;

    QProcess prozess;
    prozess.setProgram(programm);
    prozess.setArguments(argumente);
    if (!arbeitsordner.isEmpty()) prozess.setWorkingDirectory(arbeitsordner);
    prozess.setProcessChannelMode(QProcess::ForwardedChannels);
    prozess.start(QIODevice::NotOpen);
    if (!prozess.waitForStarted(5000)) return e;
    e.gestartet = true;
    if (prozess.waitForFinished(zeitMs)) {
        e.beendet = true;
        e.exitCode = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
        return e;
    }
    e.zeitUeberschritten = true;
    prozess.kill();
    prozess.waitForFinished(-1);
    return e;
}

}  // namespace vestral::platform
