#include "labtool/frmDruckblatt.hpp"

#include "labtool/Protokoll.hpp"
#include "platform/Twips.hpp"
#include "platform/Zeilendruck.hpp"

#include "Fensterhilfen.hpp"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QVBoxLayout>

#include <algorithm>

namespace vestral::labtool {

namespace {

const QColor kHellgruen(192, 255, 192);

void hellgruen(QPushButton* b) {
    QPalette p = b->palette();
    p.setColor(QPalette::Button, kHellgruen);
    b->setPalette(p);
    b->setAutoFillBackground(true);
}

}  // namespace

frmDruckblatt::frmDruckblatt(DexilZustand& zustand, std::string programmOrdner, QWidget* parent)
    : QWidget(parent), z_(zustand), programmOrdner_(std::move(programmOrdner)) {
    setObjectName(QStringLiteral("frmDruckblatt"));
    setWindowTitle(QStringLiteral("Ergebnis-Tabelle (editierbar)"));
    auto* spalte = new QVBoxLayout(this);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setAccessibleName(QStringLiteral("Protokoll"));
    QFont fest(QStringLiteral("Courier"));
    fest.setStyleHint(QFont::TypeWriter);
    Text1->setFont(fest);
    farben(Text1, Qt::black, Qt::white);
    Text1->setMinimumSize(platform::px(9984) * 3 / 4, platform::px(5412 - 1270) * 3 / 4);
    spalte->addWidget(Text1, 1);

    auto* knoepfe = new QHBoxLayout;
    auto knopf = [this, knoepfe](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        knoepfe->addWidget(b);
    };
    knopf(cmdClose, "cmdClose", QStringLiteral("Schließen <Esc>"));
    knopf(cmdPrint, "cmdPrint", QStringLiteral("Liste drucken"));
    knopf(cmdFile, "cmdFile", QStringLiteral("File schreiben (.TXT)"));
    knopf(cmdCtrlC, "cmdCtrlC", QStringLiteral("=> Clipboard Excel-formatiert"));
    knopf(cmdDeleteList, "cmdDeleteList", QStringLiteral("Liste löschen"));
    cmdCtrlC->setToolTip(QStringLiteral(
        " für Excel-Export: kopiert markierten Tabellenteil bzw. gesamte Tabelle in Clibboard (mit <Strg><C> unformatiert) "));
    hellgruen(cmdPrint);
    hellgruen(cmdCtrlC);
    spalte->addLayout(knoepfe);

    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdFile, &QPushButton::clicked, this, [this] { ProtokollSpeichernUnter(); });
    connect(cmdCtrlC, &QPushButton::clicked, this, [this] { cmdCtrlC_Click(); });
    connect(cmdDeleteList, &QPushButton::clicked, this, [this] { cmdDeleteList_Click(); });
    // every change of the box is the protocol
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] {
        z_.ProtokollText = Text1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
    });
    schliessenAufEsc(this, cmdClose);
    HilfeTaste(this, kHilfeProtokoll);
    TextZeigen();
}

void frmDruckblatt::TextZeigen() { Text1->setPlainText(anzeigeText(z_.ProtokollText)); }

void frmDruckblatt::cmdPrint_Click() {
    if (z_.GemischModus < 4 && z_.AnzahlKomponenten > 5) {
        platform::ui().meldung(QStringLiteral("Hinweis"),
                               QStringLiteral("Im folgenden Fenster \"Druckereinstellung\" bitte Querformat wählen"),
                               platform::Symbol::Ausruf);
    }
    QPrinter drucker(QPrinter::HighResolution);
    if (!platform::ui().druckerWaehlen(QStringLiteral("Drucken einer VDB-Liste"), drucker)) return;  // cancel: silent
    const int kopien = std::max(1, drucker.copyCount());
    drucker.setCopyCount(1);  // each copy is printed here, on its own pages
    drucken(drucker, kopien);
}

void frmDruckblatt::drucken(QPrinter& drucker, int kopien) const {
    // seven empty lines first
    platform::ZeilenDrucken(drucker, utf8(z_.ProtokollText).split(QStringLiteral("\r\n")), 7, kopien);
}

void frmDruckblatt::ProtokollSpeichernUnter() {
    // the folder of the last save, the program folder before the first
    const std::string& ordner = z_.ProtokollVerzeichnis.empty() ? programmOrdner_ : z_.ProtokollVerzeichnis;
    const auto gewaehlt = platform::ui().dateiSpeichern({QStringLiteral("Protokoll speichern unter ..."),
                                                         utf8(ordner), utf8(z_.ProtokollDatei),
                                                         QStringLiteral("Text (*.TXT)"), QStringLiteral("TXT")});
    if (!gewaehlt) return;
    QString name = *gewaehlt;
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".TXT");
    const FileWriteResult r = ProtokollSpeichern(name.toStdString(), z_.ProtokollText);
    if (!r.ok) {
        platform::ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                               QStringLiteral("Das Protokoll wurde nicht gespeichert:\r\n") + utf8(r.error),
                               platform::Symbol::Fehler);
        return;
    }
    z_.ProtokollDatei = QFileInfo(name).fileName().toStdString();
    z_.ProtokollVerzeichnis = QFileInfo(name).absolutePath().toStdString();
}

void frmDruckblatt::cmdCtrlC_Click() {
    Text1->setFocus();
    const QString markiert = Text1->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    const bool alles = markiert.isEmpty();
    const QString quelle = alles ? Text1->toPlainText() : markiert;
    const std::string kopie = TabellenKopie(quelle.toStdString(), z_.DezimalKomma);
    QApplication::clipboard()->setText(utf8(kopie));
    const QString kopf = alles ? QStringLiteral("Der gesamte Text befindet sich nun formatiert in der Zwischenablage")
                               : QStringLiteral("Der markierte Text befindet sich nun formatiert in der Zwischenablage");
    platform::ui().meldung(QStringLiteral("in Zwischenablage kopieren"),
                           kopf + QStringLiteral("\r\nund kann in eine Excel-Tabelle kopiert werden."),
                           platform::Symbol::Information);
}

void frmDruckblatt::cmdDeleteList_Click() { Text1->clear(); }

}  // namespace vestral::labtool
