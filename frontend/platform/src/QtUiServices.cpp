/*
 * Qt implementation of the application's user services: message boxes and questions, text input,
 * file, printer, colour and font choosers, one shared help window, starting programs and web
 * pages, a beep and an hourglass cursor. Each dialog is parented to elternfenster() and run
 * modally. Cancelling yields std::nullopt or false. The help window is created on demand and
 * deletes itself when closed; the destructor deletes it if it is still open.
 */
#include "platform/QtUiServices.hpp"

#include <QPrintDialog>
#include <QPrinter>

#include "platform/Dateiarten.hpp"
#include "platform/HelpWindow.hpp"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTranslator>
#include <QUrl>

namespace vestral::platform {

bool QtTexteAufDeutsch() {
    // The translator is parented to the application so it lives as long as the application does.
    // If Qt's German texts cannot be loaded, it is deleted and false is returned.
    auto* uebersetzung = new QTranslator(QCoreApplication::instance());
    if (!uebersetzung->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete uebersetzung;
        return false;
    }
    return QCoreApplication::installTranslator(uebersetzung);
}

QtUiServices::QtUiServices(QString helpFolder) : helpFolder_(std::move(helpFolder)) {}

QtUiServices::~QtUiServices() {
    // The help window has no parent, so nothing else deletes it while it stays open.
    if (help_) delete help_.data();
}

namespace {

// Symbol::Keins, and any value not listed, falls through to NoIcon.
QMessageBox::Icon symbolIcon(Symbol symbol) {
    switch (symbol) {
    case Symbol::Information: return QMessageBox::Information;
    case Symbol::Ausruf: return QMessageBox::Warning;
    case Symbol::Fehler: return QMessageBox::Critical;
    case Symbol::Frage: return QMessageBox::Question;
    case Symbol::Keins: break;
    }
    return QMessageBox::NoIcon;
}

QString anzeigeText(const QString& text) {
    QString anzeige = text;
    anzeige.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return anzeige;
}

// A box at least as wide as its title needs in a title bar, in the bold face window managers
// use, beside the bar's icon and its three buttons; a narrower box has its title cut short.
void titelRaumGeben(QMessageBox& box) {
    QFont f = box.font();
    f.setBold(true);
    const QFontMetrics fm(f);
    // The title's advance plus eight line heights leaves room for the bar's icon and buttons. For
    // example, a 200 px title with 16 px lines gives 328 px.
    const int breite = fm.horizontalAdvance(box.windowTitle()) + 8 * fm.height();
    // The spacer is added as a new last row spanning every column. If the box's layout is not a
    // grid, the width is not changed.
    if (auto* raster = qobject_cast<QGridLayout*>(box.layout()))
        raster->addItem(new QSpacerItem(breite, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), raster->rowCount(), 0,
                        1, raster->columnCount());
}

}  // namespace

void QtUiServices::meldung(const QString& titel, const QString& text, Symbol symbol) {
    QMessageBox box(symbolIcon(symbol), titel, anzeigeText(text), QMessageBox::Ok, elternfenster());
    titelRaumGeben(box);
    box.exec();
}

Antwort QtUiServices::frageMitAbbruch(const QString& titel, const QString& text, Symbol symbol) {
    QMessageBox box(symbolIcon(symbol), titel, anzeigeText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, elternfenster());
    // Escape and closing the box both count as Cancel.
    box.setEscapeButton(QMessageBox::Cancel);
    titelRaumGeben(box);
    switch (box.exec()) {
    case QMessageBox::Yes: return Antwort::Ja;
    case QMessageBox::No: return Antwort::Nein;
    // Any result other than Yes or No, including a closed box, is treated as cancelling.
    default: return Antwort::Abbrechen;
    }
}

bool QtUiServices::frage(const QString& titel, const QString& text) {
    QMessageBox box(QMessageBox::Question, titel, text, QMessageBox::Yes | QMessageBox::No, elternfenster());
    titelRaumGeben(box);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtUiServices::eingabe(const QString& titel, const QString& aufforderung,
                                             const QString& vorgabe) {
    bool ok = false;
    const QString text = QInputDialog::getText(elternfenster(), titel, aufforderung,
                                               QLineEdit::Normal, vorgabe, &ok);
    // Only cancelling yields nullopt; an accepted empty text comes back as an empty string.
    if (!ok) return std::nullopt;
    return text;
}

namespace {
QString startPfad(const DateiFilter& f) {
    // For example, folder "/home/x" and name "a.txt" give "/home/x/a.txt". An absolute name, or an
    // empty folder, returns the name as it stands, and an empty name returns the folder alone.
    if (f.dateiname.isEmpty()) return f.ordner;
    const QFileInfo info(f.dateiname);
    if (info.isAbsolute() || f.ordner.isEmpty()) return f.dateiname;
    return f.ordner + QLatin1Char('/') + f.dateiname;
}
}  // namespace

std::optional<QString> QtUiServices::dateiOeffnen(const DateiFilter& f) {
    Dateiarten arten(f.filter);  // outlives the chooser, which reads it from a thread
    QFileDialog dlg(elternfenster(), f.titel, startPfad(f), f.filter);
    dlg.setIconProvider(&arten);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    // Only one existing file can be chosen, and the first selected path is returned.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().front();
}

std::optional<QString> QtUiServices::dateiSpeichern(const DateiFilter& f) {
    Dateiarten arten(f.filter);  // outlives the chooser, which reads it from a thread
    QFileDialog dlg(elternfenster(), f.titel, startPfad(f), f.filter);
    dlg.setIconProvider(&arten);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // The default suffix is appended when the typed name has none.
    if (!f.standardEndung.isEmpty()) dlg.setDefaultSuffix(f.standardEndung);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().front();
}

bool QtUiServices::druckerWaehlen(const QString& titel, QPrinter& drucker) {
    QPrintDialog dlg(&drucker, elternfenster());
    dlg.setWindowTitle(titel);
    // Printing to a file, page ranges and printing a selection are hidden; collating copies is
    // offered.
    dlg.setOption(QAbstractPrintDialog::PrintToFile, false);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    return dlg.exec() == QDialog::Accepted;
}

bool QtUiServices::standardDrucker(QPrinter& drucker) {
    // a printer object starts on the default printer; without one it has no name
    return drucker.isValid() && !drucker.printerName().isEmpty();
}

std::optional<QColor> QtUiServices::farbeWaehlen(const QColor& vorgabe) {
    const QColor c = QColorDialog::getColor(vorgabe, elternfenster());
    // QColorDialog reports cancelling with an invalid colour.
    if (!c.isValid()) return std::nullopt;
    return c;
}

std::optional<QFont> QtUiServices::schriftWaehlen(const QFont& vorgabe) {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, vorgabe, elternfenster());
    if (!ok) return std::nullopt;
    return f;
}

void QtUiServices::hilfe(int themaId) {
    // On the first call, or after a closed window deleted itself, a new parentless help window is
    // created. WA_DeleteOnClose destroys it again on close.
    if (!help_) {
        help_ = new HelpWindow(helpFolder_);
        help_->setAttribute(Qt::WA_DeleteOnClose);
    }
    help_->zeigeThema(themaId);
    // The window is placed only when it is not already visible, so a shown window keeps its
    // position when the topic changes.
    if (!help_->isVisible()) help_->platzieren(elternfenster() ? elternfenster()->window() : QApplication::activeWindow());
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void QtUiServices::hilfeAlleSchliessen() {
    if (help_) help_->close();
}

bool QtUiServices::programmStarten(const QString& programm, const QStringList& argumente) {
    const QFileInfo info(programm);
    // Only absolute paths to executable files are started. They run detached, with their own
    // folder as the working directory, and are not waited for.
    if (!info.isAbsolute() || !info.isFile() || !info.isExecutable()) return false;
    return QProcess::startDetached(programm, argumente, info.absolutePath());
}

bool QtUiServices::webseiteOeffnen(const QString& adresse) {
    // Only well-formed http and https addresses, parsed strictly, are handed to the desktop.
    const QUrl url(adresse, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

void QtUiServices::piep() { QApplication::beep(); }

int QtUiServices::mauszeiger() const { return zeiger_; }

void QtUiServices::mauszeigerSetzen(int form) {
    // Returning early on the same form keeps at most one override cursor pushed from here. Leaving
    // the hourglass pops it, and entering the hourglass pushes a wait cursor.
    if (form == zeiger_) return;
    if (zeiger_ == kZeigerSanduhr) QApplication::restoreOverrideCursor();
    if (form == kZeigerSanduhr) QApplication::setOverrideCursor(Qt::WaitCursor);
    zeiger_ = form;
}

}  // namespace vestral::platform
