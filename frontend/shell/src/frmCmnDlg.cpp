/*
 * A hand-built file-open dialog: a pattern-filtered file list, a folder list, a drive box and a
 * parent-folder button, plus a preview of project files ending in PJ6. The preview shows
 * substances, comment, database and reaction count. DateiDialog creates the dialog, prepares the
 * start folder, embeds it modally and waits in a local event loop until it is hidden or destroyed,
 * then returns the stored choice. Folder changes go through dirOpenList_Change and then
 * dateienFuellen. OK and double-click end in annehmen, which stores the result and hides the
 * dialog, and hideEvent then emits fertig to end the wait. The last folder shown is kept in a
 * function-local static shared by all instances.
 */
#include "shell/frmCmnDlg.hpp"

#include "common/file_lookup.hpp"
#include "platform/UiServices.hpp"
#include "shell/Fenster.hpp"
#include "shell/ProjektDatei.hpp"
#include "shell/ProjektVorschau.hpp"
#include "shell/Routinen.hpp"
#include "platform/QText.hpp"
#include "platform/Twips.hpp"
#include "platform/Fenstertasten.hpp"
#include "platform/Hilfetaste.hpp"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vestral::shell {

namespace {

using platform::Symbol;
using platform::ui;

using vestral::platform::q;

// The folder of the lists between calls (the window itself goes when it is hidden).
QString& letzterOrdner() {
    // Created on first use and shared by every dialog, so a later call can start where the
    // previous one ended.
    static QString ordner;
    return ordner;
}

// True when the text holds either wildcard, * or ?.
bool hatJoker(const QString& s) { return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?')); }

}  // namespace

// Only references to status, bank list, environment and services are kept; all four must outlive
// the dialog.
frmCmnDlg::frmCmnDlg(const projekt::Projektstatus& status, const projekt::Bankliste& bankliste,
                     const projekt::Arbeitsumgebung& umgebung, const Dienste& dienste, QWidget* parent)
    : QWidget(parent), status_(status), bankliste_(bankliste), umgebung_(umgebung), dienste_(dienste) {
    setObjectName(QStringLiteral("frmCmnDlg"));
    aufbauen();
}

void frmCmnDlg::aufbauen() {
    Label1 = new QLabel(QStringLiteral("Pfad:"), this);
    lblOpenPath = new QLabel(this);
    lblOpenPath->setObjectName(QStringLiteral("lblOpenPath"));
    lblOpenFile = new QLabel(QStringLiteral("Dateiname:"), this);
    lblOpenFile->setObjectName(QStringLiteral("lblOpenFile"));
    txtOpenFile = new QLineEdit(this);
    txtOpenFile->setObjectName(QStringLiteral("txtOpenFile"));
    lblOpenFile->setBuddy(txtOpenFile);
    lblDatum = new QLabel(this);
    lblDatum->setObjectName(QStringLiteral("lblDatum"));
    cmdOpenOK = new QPushButton(QStringLiteral("OK, Laden"), this);
    cmdOpenOK->setObjectName(QStringLiteral("cmdOpenOK"));
    cmdOpenCancel = new QPushButton(QStringLiteral("Abbrechen <Esc>"), this);
    cmdOpenCancel->setObjectName(QStringLiteral("cmdOpenCancel"));
    platform::EscapeKnopf(cmdOpenCancel);
    cmdHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    pctFileOpen = new QWidget(this);
    pctFileOpen->setObjectName(QStringLiteral("pctFileOpen"));
    filOpenList = new QListWidget(pctFileOpen);
    filOpenList->setObjectName(QStringLiteral("filOpenList"));
    dirOpenList = new QListWidget(pctFileOpen);
    dirOpenList->setObjectName(QStringLiteral("dirOpenList"));
    drvOpenList = new QComboBox(pctFileOpen);
    drvOpenList->setObjectName(QStringLiteral("drvOpenList"));
    // One entry per drive root in native separators; dirOpenList_Change later finds the current
    // root by this same text.
    for (const QFileInfo& d : QDir::drives()) drvOpenList->addItem(QDir::toNativeSeparators(d.absolutePath()));
    cmdReturn = new QPushButton(QStringLiteral(" übergeordnetes Verzeichnis"), pctFileOpen);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    auto* listen = new QHBoxLayout(pctFileOpen);
    listen->setContentsMargins(0, 0, 0, 0);
    listen->addWidget(filOpenList, 1);
    auto* ordnerSpalte = new QVBoxLayout;
    ordnerSpalte->addWidget(dirOpenList, 1);
    ordnerSpalte->addWidget(drvOpenList);
    ordnerSpalte->addWidget(cmdReturn);
    listen->addLayout(ordnerSpalte, 1);

    fraViewStoff = new QGroupBox(QStringLiteral(" Projektinformation:"), this);
    fraViewStoff->setObjectName(QStringLiteral("fraViewStoff"));
    Label3 = new QLabel(QStringLiteral("Stoffe dieses Projekts:"), fraViewStoff);
    Text1 = new QPlainTextEdit(fraViewStoff);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Label3->setBuddy(Text1);
    Label2 = new QLabel(QStringLiteral("Dateikommentar"), fraViewStoff);
    Text2 = new QPlainTextEdit(fraViewStoff);
    Text2->setObjectName(QStringLiteral("Text2"));
    // three lines, or what the box needs for its frame and scroll bars
    Text2->setMaximumHeight(std::max(60, Text2->minimumSizeHint().height()));
    Label2->setBuddy(Text2);
    Label4 = new QLabel(QStringLiteral("Datenbank"), fraViewStoff);
    Label5 = new QLabel(fraViewStoff);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6 = new QLabel(QStringLiteral("Zahl der Reaktionen:"), fraViewStoff);
    Label7 = new QLabel(fraViewStoff);
    Label7->setObjectName(QStringLiteral("Label7"));
    chkNotProjectBank = new QCheckBox(
        QStringLiteral("Projekt-Datenbank nicht laden, stattdessen aktive Datenbank verwenden"), fraViewStoff);
    chkNotProjectBank->setObjectName(QStringLiteral("chkNotProjectBank"));
    auto* vorschau = new QGridLayout(fraViewStoff);
    vorschau->addWidget(Label3, 0, 0, 1, 2);
    vorschau->addWidget(Text1, 1, 0, 1, 2);
    vorschau->addWidget(Label2, 2, 0, 1, 2);
    vorschau->addWidget(Text2, 3, 0, 1, 2);
    vorschau->addWidget(Label4, 4, 0);
    vorschau->addWidget(Label5, 4, 1);
    vorschau->addWidget(Label6, 5, 0);
    vorschau->addWidget(Label7, 5, 1);
    vorschau->addWidget(chkNotProjectBank, 6, 0, 1, 2);
    vorschau->setColumnStretch(1, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* kopf = new QGridLayout;
    kopf->addWidget(Label1, 0, 0);
    kopf->addWidget(lblOpenPath, 0, 1, 1, 2);
    kopf->addWidget(lblOpenFile, 1, 0);
    kopf->addWidget(txtOpenFile, 1, 1);
    kopf->addWidget(lblDatum, 1, 2);
    kopf->setColumnStretch(1, 1);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(cmdOpenOK);
    knoepfe->addWidget(cmdOpenCancel);
    knoepfe->addWidget(cmdHelp);
    knoepfe->addStretch(1);
    auto* oben = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addLayout(kopf);
    links->addWidget(pctFileOpen, 1);
    oben->addLayout(links, 1);
    oben->addLayout(knoepfe);
    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(oben, 1);
    aussen->addWidget(fraViewStoff);
    aussen->addWidget(StatusBar1);
    setMinimumWidth(platform::px(4000));
    resize(platform::px(7200), platform::px(9000));

    // The filter catches the Delete key in the file list (see eventFilter).
    filOpenList->installEventFilter(this);
    // currentRowChanged also fires on keyboard moves, so arrow keys update the name and preview
    // too; dateienFuellen blocks these signals while refilling.
    connect(filOpenList, &QListWidget::currentRowChanged, this, [this] { filOpenList_Click(); });
    connect(filOpenList, &QListWidget::itemDoubleClicked, this, [this] { filOpenList_DblClick(); });
    // Folder entries hold bare names, so they are joined to the current folder to form the target
    // path.
    connect(dirOpenList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        dirOpenList_Change(QDir(ordner_).absoluteFilePath(item->text()));
    });
    // The drive text is turned back into forward slashes before it is used as a folder.
    connect(drvOpenList, &QComboBox::activated, this,
            [this](int i) { dirOpenList_Change(QDir::fromNativeSeparators(drvOpenList->itemText(i))); });
    connect(cmdOpenOK, &QPushButton::clicked, this, [this] { cmdOpenOK_Click(); });
    // a typed name, path or pattern can be confirmed with OK or Enter
    connect(txtOpenFile, &QLineEdit::textEdited, this, [this] { okNachEingabe(); });
    // Enter acts only when OK is enabled, so okNachEingabe's rule also governs the keyboard.
    connect(txtOpenFile, &QLineEdit::returnPressed, this, [this] {
        if (cmdOpenOK->isEnabled()) cmdOpenOK_Click();
    });
    connect(cmdOpenCancel, &QPushButton::clicked, this, [this] { cmdOpenCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    platform::HilfeTaste(this, 7015);
    connect(cmdReturn, &QPushButton::clicked, this, [this] { cmdReturn_Click(); });
}

// OK starts disabled until a file is highlighted or text is typed.
void frmCmnDlg::Form_Load() {
    lblDatum->clear();
    cmdOpenOK->setEnabled(false);
}

// An empty pattern becomes "*.*"; any other is uppercased. The start folder falls back from the
// given one to the last used one and then to the program directory. For example, an empty ordner
// on the first call starts in the program directory.
void frmCmnDlg::vorbereiten(const std::string& vorgabe, const std::string& ordner, const std::string& muster,
                            const std::string& titel) {
    setWindowTitle(q(titel));
    muster_ = muster.empty() ? QStringLiteral("*.*") : q(muster).toUpper();
    QString start = q(ordner);
    if (start.isEmpty() || !QFileInfo(start).isDir()) start = letzterOrdner();
    if (start.isEmpty() || !QFileInfo(start).isDir()) start = q(ProgrammVerzeichnis());
    dirOpenList_Change(start);
    std::string name = vorgabe;
    // This has to come after dirOpenList_Change, which resets the text to the pattern; a given
    // default shows only its file-name part.
    txtOpenFile->setText(vorgabe.empty() ? muster_ : q(DateiNameAusPfad(name)));
}

// The database checkbox is enabled only when the bank list has a project bank entry. The file
// matching the project path's name, in any case, is highlighted; since signals are live here, this
// runs filOpenList_Click and loads its preview.
void frmCmnDlg::Form_Activate() {
    StatusBar1->showMessage(q(AktiveBankZeile(bankliste_)));
    chkNotProjectBank->setEnabled(!ProjektBankEintrag(bankliste_).empty());
    std::string pfad = umgebung_.ProjektPfad;  // copied: the project's path stays as it is
    const QString name = q(DateiNameAusPfad(pfad));
    if (name.isEmpty()) return;
    for (int i = 0; i < filOpenList->count(); ++i)
        if (filOpenList->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            filOpenList->setCurrentRow(i);
            return;
        }
}

std::optional<DateiWahl> frmCmnDlg::DateiDialog(const Dienste& d, const projekt::Projektstatus& status,
                                                const projekt::Bankliste& bankliste,
                                                const projekt::Arbeitsumgebung& umgebung, const std::string& vorgabe,
                                                const std::string& ordner, const std::string& muster,
                                                const std::string& titel) {
    // Kept in a QPointer so a dialog destroyed while waiting is detected afterwards;
    // WA_DeleteOnClose is off, so closing only hides it.
    QPointer<frmCmnDlg> dlg = new frmCmnDlg(status, bankliste, umgebung, d);
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    dlg->Form_Load();
    dlg->vorbereiten(vorgabe, ordner, muster, titel);
    QEventLoop warten;
    // Both hiding (through fertig) and destruction end the wait.
    connect(dlg, &frmCmnDlg::fertig, &warten, &QEventLoop::quit);
    connect(dlg, &QObject::destroyed, &warten, &QEventLoop::quit);
    FensterModalEinbetten(d, dlg);
    dlg->Form_Activate();
    // The loop runs only if the dialog is still visible after embedding; otherwise the result is
    // read at once.
    if (!dlg->isHidden()) warten.exec();
    // Stays empty on cancel or when the dialog was destroyed, because ergebnis_ is reset on cancel
    // and never read from a deleted dialog.
    std::optional<DateiWahl> e;
    if (dlg) {
        e = dlg->ergebnis();
        dlg->hide();
        dlg->deleteLater();
    }
    return e;
}

void frmCmnDlg::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // isHidden is true only when this widget itself was hidden, not when it merely vanished with
    // an ancestor, so fertig reports an actual end of the dialog.
    if (isHidden()) emit fertig();
}

void frmCmnDlg::dateienFuellen() {
    // Signals are blocked so that clearing and refilling do not run filOpenList_Click for rows
    // that are about to change.
    filOpenList->blockSignals(true);
    filOpenList->clear();
    const QDir d(ordner_);
    // Entries are sorted by name, ignoring case; without a case-sensitive flag the pattern also
    // matches lowercase names.
    for (const QString& f : d.entryList(QStringList{muster_}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        filOpenList->addItem(f);
    filOpenList->setCurrentRow(-1);
    filOpenList->blockSignals(false);
    // nothing is highlighted now: a preview shown would speak of a file that may have gone
    if (!vorschauDatei_.isEmpty()) {
        vorschauLeeren();
        // The loadable flag is reset so a stale preview no longer keeps OK disabled; okNachEingabe
        // then recomputes the button from the current text.
        vorschauLadbar_ = true;
        okNachEingabe();
    }
}

void frmCmnDlg::dirOpenList_Change(const QString& ordner) {
    const QFileInfo info(ordner);
    // A path that is not a folder only reports an error; the current folder and lists stay as they
    // were.
    if (!info.isDir()) {
        fehler(QStringLiteral("Pfad nicht gefunden: ") + QDir::toNativeSeparators(ordner));
        return;
    }
    // Cleaned and absolute, so the comparison in cmdOpenOK_Click and the root lookup below work on
    // one form of the path.
    ordner_ = QDir::cleanPath(info.absoluteFilePath());
    letzterOrdner() = ordner_;
    dirOpenList->clear();
    for (const QString& sub : QDir(ordner_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        dirOpenList->addItem(sub);
    const QString wurzel = QDir::toNativeSeparators(QFileInfo(ordner_).absoluteDir().rootPath());
    const int laufwerk = drvOpenList->findText(wurzel);
    // The drive box follows only when the root's text is one of its entries; otherwise it keeps
    // its old selection.
    if (laufwerk >= 0) drvOpenList->setCurrentIndex(laufwerk);
    // The label shows the path shortened by PfadKuerzen with a limit of 50.
    lblOpenPath->setText(q(PfadKuerzen(QDir::toNativeSeparators(ordner_).toStdString(), 50)));
    // Every folder change puts the pattern back into the name field before the file list is
    // refilled.
    txtOpenFile->setText(muster_);
    dateienFuellen();
}

void frmCmnDlg::cmdReturn_Click() {
    QDir d(ordner_);
    // cdUp fails at a root, and then nothing changes.
    if (d.cdUp()) dirOpenList_Change(d.absolutePath());
}

void frmCmnDlg::cmdHelp_Click() { ui().hilfe(7015); }

void frmCmnDlg::cmdOpenCancel_Click() {
    txtOpenFile->setFocus();
    // Clearing the result makes DateiDialog return an empty optional.
    ergebnis_.reset();
    hide();
}

void frmCmnDlg::vorschauLeeren() {
    vorschauDatei_.clear();
    Text1->clear();
    Text2->clear();
    Label7->clear();
    Label5->clear();
    lblDatum->clear();
}

void frmCmnDlg::vorschauZeigen(const QString& name) {
    const QString pfad = QDir(ordner_).filePath(name);
    // The header is read from the file in the current folder, and the preview is built with the
    // knowledge of whether a database is loaded.
    const ProjektKopf kopf = ProjektKopfLesen(status_, bankliste_, pfad.toStdString(), dienste_.bank);
    const ProjektVorschau v = VorschauBilden(kopf, status_.BankGeladen);
    // The name is recorded so annehmen can tell whether the comment box belongs to the file being
    // accepted.
    vorschauDatei_ = name;
    Text1->setPlainText(q(v.stoffe));
    Text2->setPlainText(q(v.kommentar));
    lblDatum->setText(q(v.datum));
    Label5->setText(q(v.bank));
    Label5->setStyleSheet(v.bankRot ? QStringLiteral("color: rgb(255, 50, 50); font-weight: bold;")
                                    : QStringLiteral("color: black; font-weight: normal;"));
    // The loadable flag is stored for okNachEingabe, which uses it while the highlighted file's
    // name stays in the field.
    vorschauLadbar_ = v.okMoeglich;
    cmdOpenOK->setEnabled(v.okMoeglich);
    Label7->setText(q(v.reaktionen));
}

// OK is enabled when the trimmed text is not empty and either does not name the highlighted file
// (compared without case) or that file was found loadable. For example, with an unloadable "A.PJ6"
// highlighted, "a.pj6" disables OK, while "*.PJ6" enables it.
void frmCmnDlg::okNachEingabe() {
    const QString text = txtOpenFile->text().trimmed();
    const auto* item = filOpenList->currentItem();
    const bool markierte = item && item->text().compare(text, Qt::CaseInsensitive) == 0;
    cmdOpenOK->setEnabled(!text.isEmpty() && (!markierte || vorschauLadbar_));
}

void frmCmnDlg::filOpenList_Click() {
    auto* item = filOpenList->currentItem();
    if (!item) return;
    const QString name = item->text();
    txtOpenFile->setText(name);
    Text1->show();
    vorschauLadbar_ = true;
    // OK is enabled for any highlighted file; for a name ending in PJ6 (any case) the preview then
    // decides again.
    cmdOpenOK->setEnabled(true);
    if (name.right(3).toUpper() != QStringLiteral("PJ6")) return;
    vorschauZeigen(name);
}

void frmCmnDlg::annehmen(const QString& name) {
    // the comment goes with the file it was read from
    if (name != vorschauDatei_ && name.right(3).toUpper() == QStringLiteral("PJ6")) vorschauZeigen(name);
    DateiWahl w;
    // The result path joins the current folder and the name. The comment is taken from the
    // editable comment box, and the flag counts only while its checkbox is enabled.
    w.pfad = QDir(ordner_).filePath(name).toStdString();
    w.kommentar = Text2->toPlainText().toStdString();
    w.bankNichtLaden = chkNotProjectBank->isEnabled() && chkNotProjectBank->isChecked();
    ergebnis_ = w;
    txtOpenFile->setFocus();
    // Hiding ends DateiDialog's wait through hideEvent.
    hide();
}

void frmCmnDlg::filOpenList_DblClick() {
    if (auto* item = filOpenList->currentItem()) annehmen(item->text());
}

void frmCmnDlg::fehler(const QString& text) { ui().meldung(windowTitle(), text, Symbol::Fehler); }

void frmCmnDlg::cmdOpenOK_Click() {
    const QString text = txtOpenFile->text().trimmed();
    // The text is read in this order: the highlighted name (exact case), an existing folder, a
    // wildcard pattern, then a file looked up without regard to case. Anything else is an error.
    if (auto* item = filOpenList->currentItem(); item && text == item->text()) {
        annehmen(text);
        return;
    }
    const QString alt = muster_;
    const QFileInfo ziel(QDir(ordner_).filePath(text));
    // An empty text is kept out of this branch because it would resolve to the current folder
    // itself.
    if (!text.isEmpty() && ziel.isDir()) {
        dirOpenList_Change(ziel.absoluteFilePath());
        return;
    }
    if (hatJoker(text)) {
        // The pattern is uppercased, so "*.pj6" becomes "*.PJ6" and is shown that way in the
        // field.
        muster_ = text.toUpper();
        dateienFuellen();
        txtOpenFile->setText(muster_);
        txtOpenFile->setFocus();
        return;
    }
    // An existing file is taken with the name it has on disk; a name with a path (full or from
    // the folder shown) moves the lists to its folder first.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('/')) && !text.endsWith(QLatin1Char('\\'))) {
        // Backslashes become slashes before joining. For example, "sub\a.pj6" in "/d" gives
        // "/d/sub/a.pj6"; the lists move to "/d/sub", and the file is accepted with the name it
        // has on disk.
        const QFileInfo pfad(QDir(ordner_).filePath(QString(text).replace(QLatin1Char('\\'), QLatin1Char('/'))));
        if (const auto gefunden = findFileNoCase(pfad.absolutePath().toStdString(), pfad.fileName().toStdString())) {
            if (QDir::cleanPath(pfad.absolutePath()) != ordner_) dirOpenList_Change(pfad.absolutePath());
            annehmen(QString::fromStdString(gefunden->filename().string()));
            return;
        }
    }
    fehler(QStringLiteral("Datei nicht gefunden"));
    muster_ = alt;
    txtOpenFile->setFocus();
}

// Asks first; after a successful removal the name field is cleared, the list refilled and the
// preview emptied; a failure shows the system's error text.
void frmCmnDlg::filOpenList_Delete() {
    auto* item = filOpenList->currentItem();
    if (!item) return;
    const QString name = item->text();
    if (!ui().frage(windowTitle(), QStringLiteral("File ") + name + QStringLiteral(" wirklich löschen?"))) return;
    QFile datei(QDir(ordner_).filePath(name));
    if (!datei.remove()) {
        fehler(QStringLiteral("Die Datei ") + name + QStringLiteral(" konnte nicht gelöscht werden.\r\n") +
               datei.errorString());
        return;
    }
    txtOpenFile->clear();
    dateienFuellen();
    vorschauLeeren();
}

bool frmCmnDlg::eventFilter(QObject* obj, QEvent* e) {
    // Delete in the file list is consumed here so the list does not handle it itself; every other
    // event takes the default path.
    if (obj == filOpenList && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        filOpenList_Delete();
        return true;
    }
    return QWidget::eventFilter(obj, e);
}

}  // namespace vestral::shell
