// The result window's protocol buttons and its commands to the other result views.

#include "runs/frmCalcResults.hpp"
#include "common/text_lines.hpp"

#include "common/file_lookup.hpp"
#include "platform/UiServices.hpp"
#include "runs/Ergebnisdateien.hpp"
#include "runs/ProtokollDienst.hpp"
#include "runs/Textfenster.hpp"
#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"
#include "shell/Routinen.hpp"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <filesystem>
#include <functional>

namespace vestral::runs {

namespace Phasenzustaende = projekt::Phasenzustaende;

namespace fs = std::filesystem;

namespace {

// Turns a click on a label into a call.
class Klickfilter : public QObject {
public:
    Klickfilter(QWidget* ziel, std::function<void()> aktion) : QObject(ziel), aktion_(std::move(aktion)) {
        ziel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            aktion_();
            return true;
        }
        return QObject::eventFilter(obj, e);
    }

private:
    std::function<void()> aktion_;
};

void verweigern(const char* text) {
    platform::ui().meldung(QStringLiteral("Ausführung nicht möglich"), QString::fromUtf8(text), platform::Symbol::Fehler);
}

// Closes a text window and opens it anew, so it is rebuilt from the current result file.
void neuOeffnen(shell::FensterDienst* f) {
    shell::FensterEntladen(f);
    if (shell::FensterZeigen(f)) f->fokus();
}

}  // namespace

void frmCalcResults::befehleVerbinden() {
    connect(cmdProtokoll, &QPushButton::clicked, this, [this] { cmdProtokoll_Click(); });
    connect(cmdOpenNew, &QPushButton::clicked, this, [this] { cmdOpenNew_Click(); });
    connect(cmbSep, qOverload<int>(&QComboBox::activated), this, [this] { cmbSep_Click(); });
    connect(cmdEndCalc, &QPushButton::clicked, this, [this] { cmdEndCalc_Click(); });
    connect(cmdDetails, &QPushButton::clicked, this, [this] { cmdDetails_Click(); });
    connect(cmdThAnalysis, &QPushButton::clicked, this, [this] { cmdThAnalysis_Click(); });
    connect(cmdGFenster, &QPushButton::clicked, this, [this] { cmdGFenster_Click(); });
    connect(cmdGrafik, &QPushButton::clicked, this, [this] { cmdGrafik_Click(); });
    HilfeTaste(this, kHilfeErgebnisfenster);
    for (int i = 1; i <= 12; ++i) {
        labNoRes[static_cast<std::size_t>(i)]->setCursor(Qt::PointingHandCursor);
        new Klickfilter(labNoRes[static_cast<std::size_t>(i)], [this, i] { labNoRes_Click(i); });
    }
}

// ---- protocol ---------------------------------------------------------------------------

void frmCalcResults::cmdProtokoll_Click() {
    auto& p = projekt_;
    if (p.optionen.Trennzeichen == "," && p.umgebung.KommaAlsDezimalzeichen)
        platform::ui().meldung(QStringLiteral("Warnung"),
                               QStringLiteral("Bei Computereinstellung \"Deutschland\" (Dezimalzeichen Komma)\r\n"
                                              "ist Komma als Dateitrennzeichen nicht sinnvoll; der Clipboard-Inhalt\r\n"
                                              "ist nicht mehr Excel-kompatibel.\r\n"
                                              "Empfehlung: Semikolon"),
                               platform::Symbol::Ausruf);
    ProtokollZeileAufnehmen(p.komponenten, p.reaktionen, p.bedingungen, laeufe_);
    cmdOpenNew->setEnabled(true);
}

void frmCalcResults::cmdOpenNew_Click() {
    auto& p = projekt_;
    // A file that cannot be written keeps its rows pending and its name.
    if (laeufe_.Aufzeichnung.ProtokollOffen && !ProtokollSchreiben(p, laeufe_.Aufzeichnung)) return;
    const fs::path ordner(shell::ProgrammVerzeichnis());
    std::string inhalt;
    if (!laeufe_.Aufzeichnung.ProtokollPfad.empty()) {
        if (const auto datei = findFileNoCase(ordner, laeufe_.Aufzeichnung.ProtokollPfad)) {
            std::error_code ec;
            if (fs::file_size(*datei, ec) == 0 && !ec) {
                fs::remove(*datei, ec);
            } else {
                inhalt = readFileBytes(*datei).value_or(std::string());
            }
        }
    }
    if (QClipboard* c = QGuiApplication::clipboard()) {
        c->clear();
        c->setText(QString::fromStdString(ProtokollClipboardText(inhalt, p.optionen.Trennzeichen)));
    }
    laeufe_.Aufzeichnung.ProtokollPfad = ProtokollDateinameBilden();
    laeufe_.Aufzeichnung.ProtokollOffen = false;
    cmdOpenNew->setEnabled(false);
    lblProtText2->setText(QString::fromStdString(laeufe_.Aufzeichnung.ProtokollPfad));
    laeufe_.Aufzeichnung.ProtokollZeilen = 0;
}

void frmCalcResults::cmbSep_Click() {
    static const char* const trenner[] = {";", ",", "\t"};
    const int i = cmbSep->currentIndex();
    if (i >= 0 && i <= 2) projekt_.optionen.Trennzeichen = trenner[i];
}

// ---- commands to the other views ---------------------------------------------------------

void frmCalcResults::labNoRes_Click(int index) { shell::StoffdatenZeigen(dienste_.fenster, index); }

void frmCalcResults::cmdEndCalc_Click() { shell::ProjektFensterEntladen(dienste_.fenster); }

void frmCalcResults::cmdDetails_Click() { neuOeffnen(dienste_.fenster.frmResultTabelle); }

void frmCalcResults::cmdThAnalysis_Click() {
    if (projekt_.optionen.ManuellK) {
        verweigern("Die thermodynamische Analyse steht bei Projekten mit\r\nmanueller K-Eingabe nicht zur Verfügung.");
        return;
    }
    neuOeffnen(dienste_.fenster.frmThAnalysis);
}

void frmCalcResults::cmdGFenster_Click() { shell::FensterZeigen(dienste_.fenster.frmGFenster, true); }

void frmCalcResults::cmdGrafik_Click() {
    const auto& p = projekt_;
    if (p.reaktionen.AnzahlReaktionen != 1)
        verweigern("Die Diagramm-Grafik steht nicht zur Verfügung, wenn\r\ndie Zahl der Reaktionen größer als Eins ist.");
    else if (p.status.OhneDatenbank)
        verweigern("Im Modus \"ohne Datenbank\" (Eingabe eigener delta(R)G0-Werte\r\n"
                   "bzw. Gleichgewichtskonstanten) ist keine Diagramm-Grafik möglich.");
    else if (p.bedingungen.PhasenZustand == Phasenzustaende::DampfFluessig)
        verweigern("Die Diagrammgrafik steht im Fall V-L-Gleichgewicht nicht zur Verfügung.");
    else
        shell::FensterZeigen(dienste_.fenster.frmGraphInput, true);
}

}  // namespace vestral::runs
