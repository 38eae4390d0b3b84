#pragma once

#include "platform/HelpWindow.hpp"
#include "platform/UiServices.hpp"

#include <QPointer>

namespace vestral::platform {

// Qt's own texts (standard buttons, file chooser) in German, from Qt's translation folder;
// false when those translations are not installed. Call once, after the application exists.
bool QtTexteAufDeutsch();

// The desktop implementation on Qt Widgets.
class QtUiServices : public UiServices {
public:
    // helpFolder holds one HTML page per topic id ("80090.html").
    explicit QtUiServices(QString helpFolder = {});
    ~QtUiServices() override;

    void meldung(const QString& titel, const QString& text, Symbol symbol) override;
    bool frage(const QString& titel, const QString& text) override;
    Antwort frageMitAbbruch(const QString& titel, const QString& text, Symbol symbol) override;
    std::optional<QString> eingabe(const QString& titel, const QString& aufforderung,
                                   const QString& vorgabe) override;
    std::optional<QString> dateiOeffnen(const DateiFilter& f) override;
    std::optional<QString> dateiSpeichern(const DateiFilter& f) override;
    std::optional<QColor> farbeWaehlen(const QColor& vorgabe) override;
    std::optional<QFont> schriftWaehlen(const QFont& vorgabe) override;
    bool druckerWaehlen(const QString& titel, QPrinter& drucker) override;
    bool standardDrucker(QPrinter& drucker) override;
    void hilfe(int themaId) override;
    void hilfeAlleSchliessen() override;
    bool programmStarten(const QString& programm, const QStringList& argumente) override;
    bool webseiteOeffnen(const QString& adresse) override;
    void piep() override;
    int mauszeiger() const override;
    void mauszeigerSetzen(int form) override;

    void setHelpFolder(const QString& folder) { helpFolder_ = folder; }
    HelpWindow* helpWindow() const { return help_; }

private:
    QString helpFolder_;
    QPointer<HelpWindow> help_;
    int zeiger_ = kZeigerStandard;
};

}  // namespace vestral::platform
