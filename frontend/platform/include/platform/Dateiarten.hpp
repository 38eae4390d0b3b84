#pragma once

// The type column of the file choosers in German: a file that a pattern of the chooser's filter
// takes gets that filter's description ("Datenbank (*.Z07)" -> "Datenbank"), any other file its
// extension ("TXT-Datei"), a folder "Ordner".

#include <QFileIconProvider>
#include <QList>
#include <QRegularExpression>
#include <QString>

namespace vestral::platform {

class Dateiarten : public QFileIconProvider {
public:
    // filter: descriptions with patterns, several separated by ";;" ("Datenbank (*.Z06 *.Z07)").
    explicit Dateiarten(const QString& filter);
    QString type(const QFileInfo& info) const override;

private:
    struct Art {
        QString name;
        QList<QRegularExpression> muster;
    };
    QList<Art> arten_;
};

}  // namespace vestral::platform
