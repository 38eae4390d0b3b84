#pragma once

// Everything a window needs of the desktop: dialogs, help, program start, beep, busy cursor.
// Windows reach dialogs only through this interface, so tests can answer them from a script.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

namespace vestral::platform {

enum class Symbol { Keins, Information, Ausruf, Fehler, Frage };
// Answer of a question with Yes, No and Cancel.
enum class Antwort { Ja, Nein, Abbrechen };

// Mouse pointer shapes (the busy cursor saves and restores them).
inline constexpr int kZeigerStandard = 0;
inline constexpr int kZeigerSanduhr = 11;

struct DateiFilter {
    QString titel;
    QString ordner;
    QString dateiname;       // preset file name or path
    QString filter;          // "VESTRAL-Projektdatei (*.PJ6)"
    QString standardEndung;  // without the point, e.g. "PJ6"
};

class UiServices {
public:
    virtual ~UiServices() = default;

    virtual void meldung(const QString& titel, const QString& text, Symbol symbol) = 0;
    // true for yes.
    virtual bool frage(const QString& titel, const QString& text) = 0;
    // Yes, No and Cancel; closing the box is Cancel.
    virtual Antwort frageMitAbbruch(const QString& titel, const QString& text, Symbol symbol) = 0;
    // nullopt when cancelled.
    virtual std::optional<QString> eingabe(const QString& titel, const QString& aufforderung,
                                           const QString& vorgabe) = 0;
    virtual std::optional<QString> dateiOeffnen(const DateiFilter& f) = 0;
    // Asks before overwriting an existing file.
    virtual std::optional<QString> dateiSpeichern(const DateiFilter& f) = 0;
    virtual std::optional<QColor> farbeWaehlen(const QColor& vorgabe) = 0;
    virtual std::optional<QFont> schriftWaehlen(const QFont& vorgabe) = 0;
    // Printer dialog: chooses the printer, orientation and number of copies of `drucker`;
    // false when cancelled.
    virtual bool druckerWaehlen(const QString& titel, QPrinter& drucker) = 0;
    // Sets `drucker` to the system's default printer without a dialog; false when there is none.
    virtual bool standardDrucker(QPrinter& drucker) = 0;

    // Help page of a topic id; closing all help windows.
    virtual void hilfe(int themaId) = 0;
    virtual void hilfeAlleSchliessen() = 0;

    // Starts a program (absolute path, argument list, no shell) without waiting; false when no
    // process was started.
    virtual bool programmStarten(const QString& programm, const QStringList& argumente) = 0;
    // Opens a web address (http or https only) in the user's browser; false when not opened.
    virtual bool webseiteOeffnen(const QString& adresse) = 0;

    virtual void piep() = 0;
    virtual int mauszeiger() const = 0;
    virtual void mauszeigerSetzen(int form) = 0;

    // Parent widget for the modal dialogs (may stay null).
    void setzeElternfenster(QWidget* w) { eltern_ = w; }
    QWidget* elternfenster() const { return eltern_; }

private:
    QWidget* eltern_ = nullptr;
};

// The services of the running program (the Qt implementation unless a test sets its double).
UiServices& ui();
void uiSetzen(UiServices* dienste);

}  // namespace vestral::platform
