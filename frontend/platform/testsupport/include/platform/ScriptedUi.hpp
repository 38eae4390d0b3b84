#pragma once

// Test double of UiServices: records every call and answers modal steps from a script, so
// windows run without blocking under the offscreen platform.

#include "platform/UiServices.hpp"

#include <deque>
#include <vector>

namespace vestral::platform {

struct UiAufruf {
    QString art;    // "meldung", "frage", "frageMitAbbruch", "eingabe", "oeffnen", "speichern", "farbe", "schrift",
                    // "hilfe", "hilfeSchliessen", "start", "web", "piep", "drucker",
                    // "standarddrucker"
    QString titel;
    QString text;   // message text, prompt, program path, web address or preset file
    Symbol symbol = Symbol::Keins;
    int thema = 0;
    QStringList argumente;
    DateiFilter datei;
};

class ScriptedUi : public UiServices {
public:
    // Scripted answers, used front first; an empty queue answers "no" / cancel.
    std::deque<bool> fragen;
    std::deque<Antwort> antworten;  // Yes/No/Cancel questions; empty answers Cancel
    std::deque<std::optional<QString>> eingaben;
    std::deque<std::optional<QString>> dateien;  // open and save choosers
    std::deque<std::optional<QColor>> farben;
    std::deque<std::optional<QFont>> schriften;
    // Printer dialog and default printer answers: the job goes to a PDF file with the copies and
    // orientation given; an empty queue (or nullopt) is a cancelled dialog or no default printer.
    struct DruckAntwort {
        QString pdfDatei;
        int kopien = 1;
        bool quer = false;
    };
    std::deque<std::optional<DruckAntwort>> drucke;
    bool startGelingt = true;

    std::vector<UiAufruf> aufrufe;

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
    int mauszeiger() const override { return zeiger_; }
    void mauszeigerSetzen(int form) override { zeiger_ = form; zeigerVerlauf.push_back(form); }

    std::vector<int> zeigerVerlauf;

    // Calls of one kind, in order.
    std::vector<UiAufruf> von(const QString& art) const;
    // Messages only.
    std::vector<UiAufruf> meldungen() const { return von("meldung"); }
    void leeren() { aufrufe.clear(); }

private:
    bool druckerBelegen(QPrinter& drucker);
    int zeiger_ = kZeigerStandard;
};

// Sets a double as ui() for the lifetime of the guard and restores the previous one.
class UiTausch {
public:
    explicit UiTausch(UiServices& dienste);
    ~UiTausch();
    UiTausch(const UiTausch&) = delete;
    UiTausch& operator=(const UiTausch&) = delete;

private:
    UiServices* vorher_;
};

}  // namespace vestral::platform
