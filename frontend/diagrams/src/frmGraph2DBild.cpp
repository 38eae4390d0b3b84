// The picture panel of the diagram window: the chart to the clipboard, into a picture file or
// onto the printer.

#include "diagrams/frmGraph2D.hpp"

#include "diagrams/Bildausgabe.hpp"
#include "platform/Benannt.hpp"
#include "platform/ChartVorlage.hpp"
#include "platform/ChartZeichner.hpp"
#include "platform/Handlerschutz.hpp"
#include "platform/UiServices.hpp"
#include "platform/Zeilendruck.hpp"
#include "shell/ZahlFeld.hpp"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

namespace vestral::diagrams {

namespace {

using platform::benannt;

// Shows the given text as an error message with the "not possible" title; used for every failure
// here that is not tied to one input box.
void fehler(const QString& text) { platform::ui().meldung(platform::kTitelNichtMoeglich, text, platform::Symbol::Fehler); }

// Builds a named line edit capped at 80 pixels wide, used for the four centimetre values of the
// print groups.
QLineEdit* zentimeterBox(const char* name) {
    auto* b = benannt(new QLineEdit, QString::fromLatin1(name));
    b->setMaximumWidth(80);
    return b;
}

// Makes the label the buddy of the given box, so the label's mnemonic moves focus into that box.
QLabel* beschriftung(const QString& text, const char* name, QWidget* buddy) {
    auto* l = benannt(new QLabel(text), QString::fromLatin1(name));
    l->setBuddy(buddy);
    return l;
}

}  // namespace

// Creates the tip, format, scaling and position groups, puts them at the top of fraPrintIt's
// existing layout, adds cmdPrint and wires the buttons, the combo box and the first three entries
// of mnuBildsenden.
void frmGraph2D::bildPanelAufbauen() {
    frHinweis = benannt(new QGroupBox(QStringLiteral(" Tipp ")), QStringLiteral("frHinweis"));
    Label33 = benannt(new QLabel, QStringLiteral("Label33"));
    Label33->setWordWrap(true);
    (new QVBoxLayout(frHinweis))->addWidget(Label33);

    frGraphFormat = benannt(new QGroupBox(QStringLiteral("Grafik-Format")), QStringLiteral("frGraphFormat"));
    cmbGraphFormat = benannt(new QComboBox, QStringLiteral("cmbGraphFormat"));
    (new QVBoxLayout(frGraphFormat))->addWidget(cmbGraphFormat);

    frPrintScaling = benannt(new QGroupBox(QStringLiteral("Scaling-Methoden ")), QStringLiteral("frPrintScaling"));
    auto* skalierungsRaster = new QGridLayout(frPrintScaling);
    static const char* const optionen[] = {"A4-Format voll", "Vorgabe Höhe", "Vorgabe Breite"};
    // Buttons are numbered 2 to 4 and stored in optSM at those same indexes, so the number passed
    // to optSM_Click is also the optSM slot; option i goes to grid row i - 2.
    for (int i = 2; i <= 4; ++i) {
        QRadioButton* o = benannt(new QRadioButton(QString::fromUtf8(optionen[i - 2])), QStringLiteral("optSM_%1").arg(i));
        optSM[std::size_t(i)] = o;
        skalierungsRaster->addWidget(o, i - 2, 0);
        // toggled fires for the button going off as well as the one coming on; only the one
        // switched on runs optSM_Click.
        connect(o, &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) optSM_Click(i);
        });
    }
    txtHeight_in_cm = zentimeterBox("txtHeight_in_cm");
    txtWidth_in_cm = zentimeterBox("txtWidth_in_cm");
    Label9 = beschriftung(QStringLiteral("Höhe  ="), "Label9", txtHeight_in_cm);
    Label8 = beschriftung(QStringLiteral("Breite ="), "Label8", txtWidth_in_cm);
    Label10 = benannt(new QLabel(QStringLiteral("(alle Hochformat-Druck)")), QStringLiteral("Label10"));
    // Rows 1 and 2 put the height and width boxes beside "Vorgabe Höhe" and "Vorgabe Breite",
    // which sit in rows 1 and 2 of column 0.
    skalierungsRaster->addWidget(Label9, 1, 1);
    skalierungsRaster->addWidget(txtHeight_in_cm, 1, 2);
    skalierungsRaster->addWidget(Label8, 2, 1);
    skalierungsRaster->addWidget(txtWidth_in_cm, 2, 2);
    skalierungsRaster->addWidget(Label10, 3, 0, 1, 3);

    frPrintPos = benannt(new QGroupBox(QStringLiteral("Position")), QStringLiteral("frPrintPos"));
    auto* lage = new QGridLayout(frPrintPos);
    txtTop_in_cm = zentimeterBox("txtTop_in_cm");
    txtLeft_in_cm = zentimeterBox("txtLeft_in_cm");
    lage->addWidget(beschriftung(QStringLiteral("Rand oben ="), "Label11", txtTop_in_cm), 0, 0);
    lage->addWidget(txtTop_in_cm, 0, 1);
    lage->addWidget(beschriftung(QStringLiteral("Rand links  ="), "Label12", txtLeft_in_cm), 1, 0);
    lage->addWidget(txtLeft_in_cm, 1, 1);
    // The stretching empty column keeps the labels and boxes packed to the left.
    lage->setColumnStretch(2, 1);

    // Enter in a box executes, like the panel's default button
    for (QLineEdit* b : {txtHeight_in_cm, txtWidth_in_cm, txtTop_in_cm, txtLeft_in_cm})
        new shell::ZahlFeld(b, [this] { cmdPrint_Click(); });

    // fraPrintIt's layout must be a QVBoxLayout; the four groups take indexes 0 to 3 in order,
    // above everything it already holds.
    auto* v = static_cast<QVBoxLayout*>(fraPrintIt->layout());
    int zeile = 0;
    for (QWidget* w : {static_cast<QWidget*>(frHinweis), static_cast<QWidget*>(frGraphFormat),
                       static_cast<QWidget*>(frPrintScaling), static_cast<QWidget*>(frPrintPos)})
        v->insertWidget(zeile++, w);
    cmdPrint = benannt(new QPushButton(QStringLiteral("Ausführen")), QStringLiteral("cmdPrint"));
    cmdPrint->setDefault(true);
    // The layout's last item must be a nested horizontal layout; cmdPrint goes in after its first
    // item.
    static_cast<QHBoxLayout*>(v->itemAt(v->count() - 1)->layout())->insertWidget(1, cmdPrint);
    // Drops any existing connection from cmdPrint_Esc to fraPrintIt, so Esc runs only through
    // cmdPrint_Esc_Click.
    disconnect(cmdPrint_Esc, nullptr, fraPrintIt, nullptr);
    connect(cmdPrint_Esc, &QPushButton::clicked, this, [this] { cmdPrint_Esc_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmbGraphFormat, &QComboBox::currentIndexChanged, this, [this] { cmbGraphFormat_Click(); });

    // the first three entries of "  &Bild ..."; the template entries follow them
    static const char* const titel[] = {"... zur Zwischenablage", "... als Bildfile speichern (BMP, PNG, SVG, PDF)",
                                        "... zum Drucker"};
    const QList<QAction*> eintraege = mnuBildsenden->actions();
    // Takes at most three actions, fewer if the menu has fewer; mnuBild uses slots 1 to 3,
    // matching the index handed to mnuBild_Click.
    for (int i = 1; i <= 3 && i <= eintraege.size(); ++i) {
        QAction* a = eintraege[i - 1];
        a->setText(QString::fromUtf8(titel[i - 1]));
        a->setObjectName(QStringLiteral("mnuBild_%1").arg(i));
        a->setEnabled(true);
        mnuBild[std::size_t(i)] = a;
        connect(a, &QAction::triggered, this, [this, i] { mnuBild_Click(i); });
    }
}

// Sets the default margins (3 cm top, 3.5 cm left) and size (10 by 15 cm) and selects "Vorgabe
// Breite"; optSM_Click is called directly because setChecked emits no toggled signal when the
// button was already checked.
void frmGraph2D::bildPanelLaden() {
    txtTop_in_cm->setText(QStringLiteral(" 3"));
    txtLeft_in_cm->setText(QStringLiteral(" 3.5"));
    txtHeight_in_cm->setText(QStringLiteral(" 10"));
    txtWidth_in_cm->setText(QStringLiteral(" 15"));
    optSM[4]->setChecked(true);
    optSM_Click(4);
}

// The combo box is cleared with its signals blocked, so cmbGraphFormat_Click cannot run on the
// empty list and overwrite the remembered choice. If the user declines the black-background
// warning, the method returns with the combo empty and the panel not opened.
void frmGraph2D::mnuBild_Click(int index) {
    frHinweis->hide();
    {
        const QSignalBlocker still(cmbGraphFormat);
        cmbGraphFormat->clear();
    }
    if (Chart2D1->modell().flaeche.hintergrund == platform::kSchwarz &&
        !platform::ui().frage(QStringLiteral("WARNUNG"), SchwarzesBlattFrage()))
        return;
    // The menu index is cast straight to Ausgabeart, so the enum values must follow the menu order
    // 1 to 3.
    AusgabeArt = static_cast<Ausgabeart>(index);
    const bool drucker = AusgabeArt == Ausgabeart::Drucker;
    frPrintScaling->setVisible(drucker);
    frPrintPos->setVisible(drucker);
    frGraphFormat->setVisible(!drucker);
    if (drucker) {
        fraPrintIt->setTitle(QStringLiteral("Drucken"));
        // Printing always uses the bitmap format and leaves the combo box empty.
        BildFormat = Bildformat::Bitmap;
    } else {
        const Formatliste liste = FormatlisteFuer(AusgabeArt);
        fraPrintIt->setTitle(AusgabeArt == Ausgabeart::Bilddatei ? QStringLiteral("Bildfile schreiben")
                                                                  : QStringLiteral("zur Zwischenablage"));
        Label33->setText(liste.hinweis);
        frHinweis->show();
        {
            const QSignalBlocker still(cmbGraphFormat);
            cmbGraphFormat->addItems(liste.eintraege);
        }
        // Restores the remembered choice for this output kind if it is still in range, otherwise
        // uses the list's preselection; a stored 5 with a three-entry list falls back to
        // liste.vorwahl. The explicit cmbGraphFormat_Click is needed because the blocked addItems
        // already made index 0 current, so setCurrentIndex(0) emits nothing.
        const int zuletzt = formatWahl();
        cmbGraphFormat->setCurrentIndex(zuletzt >= 0 && zuletzt < cmbGraphFormat->count() ? zuletzt : liste.vorwahl);
        cmbGraphFormat_Click();
    }
    fraPrintIt->adjustSize();
    panelOeffnen(fraPrintIt);
    cmdPrint->setFocus();
}

void frmGraph2D::cmbGraphFormat_Click() {
    const int i = cmbGraphFormat->currentIndex();
    // A negative index means the combo is empty, as it is during clearing.
    if (i < 0) return;
    BildFormat = FormatAusListe(AusgabeArt, i);
    formatWahl() = i;
}

// Slot 0 holds the clipboard choice and slot 1 the choice for every other kind; the reference lets
// cmbGraphFormat_Click store the choice.
int& frmGraph2D::formatWahl() {
    return grafik_.BildFormatWahl[AusgabeArt == Ausgabeart::Zwischenablage ? 0 : 1];
}

// Enables only the boxes the chosen scaling method leaves free; the stored code is used later when
// the print rectangle is checked and placed.
void frmGraph2D::optSM_Click(int index) {
    const Druckskalierung s = DruckskalierungFuer(index);
    DruckSkalierung = s.code;
    Label9->setEnabled(s.hoeheFrei);
    txtHeight_in_cm->setEnabled(s.hoeheFrei);
    Label8->setEnabled(s.breiteFrei);
    txtWidth_in_cm->setEnabled(s.breiteFrei);
}

// Only hides the panel; the box values and the chosen format stay for next time.
void frmGraph2D::cmdPrint_Esc_Click() { fraPrintIt->hide(); }

// Dispatches on the output kind set by the last mnuBild_Click; Enter in any centimetre box also
// arrives here.
void frmGraph2D::cmdPrint_Click() {
    switch (AusgabeArt) {
    case Ausgabeart::Zwischenablage: bildKopieren(); break;
    case Ausgabeart::Bilddatei: bildSpeichern(); break;
    case Ausgabeart::Drucker: bildDrucken(); break;
    }
}

// The clipboard takes ownership of the data only when both the data and the clipboard exist. Its
// content is then read back to confirm it accepted the format. The panel is hidden before any
// error appears.
void frmGraph2D::bildKopieren() {
    const platform::Chartmodell& m = Chart2D1->modell();
    std::unique_ptr<QMimeData> daten = ZwischenablageInhalt(m, BildFormat, ChartGroesseInPixeln(m));
    QClipboard* ablage = QGuiApplication::clipboard();
    const bool gemacht = daten && ablage;
    if (gemacht) ablage->setMimeData(daten.release());
    const bool angenommen = gemacht && ZwischenablageAngenommen(ablage->mimeData(), BildFormat);
    fraPrintIt->hide();
    if (!angenommen) fehler(QStringLiteral("Die Zwischenablage hat das Bild nicht angenommen."));
}

// wahl.endung serves as the file-name pattern behind "*" and, without its first character, as the
// default suffix, so it must start with the separator.
void frmGraph2D::bildSpeichern() {
    const Dateiwahl wahl = DateiwahlFuer(BildFormat);
    platform::DateiFilter f;
    f.titel = QStringLiteral("Speichere Bild-File");
    f.dateiname = QStringLiteral("*") + wahl.endung;
    f.filter = wahl.filter;
    f.standardEndung = wahl.endung.mid(1);
    const std::optional<QString> pfad = platform::ui().dateiSpeichern(f);
    fraPrintIt->hide();
    // A cancelled dialog or an empty path ends silently, with the panel already hidden.
    if (!pfad || pfad->isEmpty()) return;
    const platform::Chartmodell& m = Chart2D1->modell();
    const FileWriteResult r = BilddateiSchreiben(m, *pfad, BildFormat, ChartGroesseInPixeln(m));
    // The message names the path and the writer's own error text.
    if (!r)
        fehler(QStringLiteral("Das Bild konnte nicht gespeichert werden:\r\n%1\r\n%2")
                   .arg(*pfad, QString::fromStdString(r.error)));
}

void frmGraph2D::bildDrucken() {
    QPrinter drucker(QPrinter::HighResolution);
    // druckerBereit reports its own failure, so only the panel is closed here.
    if (!platform::druckerBereit(drucker)) {  // with its message
        fraPrintIt->hide();
        return;
    }
    // Portrait is set before drucken so the page rectangle read there is the portrait one.
    drucker.setPageOrientation(QPageLayout::Portrait);
    // a refused rectangle or a failed job leaves the panel open for another try
    if (drucken(drucker)) fraPrintIt->hide();
}

// Passes the printable page in device pixels at the printer resolution, the logical DPI and the
// raw box texts; DruckrechteckPruefen converts and checks them according to the scaling method.
Druckpruefung frmGraph2D::druckrechteckFuer(const QPrinter& drucker) const {
    const QRect flaeche = drucker.pageLayout().paintRectPixels(drucker.resolution());
    const Druckseite seite{drucker.logicalDpiX(), drucker.logicalDpiY(), flaeche.width(), flaeche.height()};
    const Druckmasse masse{txtTop_in_cm->text(), txtLeft_in_cm->text(), txtWidth_in_cm->text(),
                           txtHeight_in_cm->text()};
    return DruckrechteckPruefen(masse, seite, DruckSkalierung);
}

bool frmGraph2D::drucken(QPrinter& drucker) {
    const Druckpruefung pruefung = druckrechteckFuer(drucker);
    // A rejected rectangle names the offending field; its box gets the message through
    // WertAbweisen, and any field without a box gets a plain error. Returning false keeps the
    // panel open.
    if (!pruefung.rechteck) {
        const std::pair<Druckfeld, QLineEdit*> boxen[] = {{Druckfeld::Oben, txtTop_in_cm},
                                                          {Druckfeld::Links, txtLeft_in_cm},
                                                          {Druckfeld::Breite, txtWidth_in_cm},
                                                          {Druckfeld::Hoehe, txtHeight_in_cm}};
        const auto box = std::find_if(std::begin(boxen), std::end(boxen),
                                      [&](const auto& b) { return b.first == pruefung.feld; });
        if (box != std::end(boxen)) platform::WertAbweisen(box->second, pruefung.fehler);
        else fehler(pruefung.fehler);
        return false;
    }
    const Druckrechteck& r = *pruefung.rechteck;
    const QRect flaeche = drucker.pageLayout().paintRectPixels(drucker.resolution());
    const platform::Chartmodell& m = Chart2D1->modell();
    // The checked rectangle is placed inside a target whose origin is 0,0 and whose size is the
    // printable page.
    const QRectF ziel = platform::druckRechteck(m, DruckSkalierung, QRectF(r.links, r.oben, r.breite, r.hoehe),
                                                QRectF(QPointF(0, 0), QSizeF(flaeche.size())));
    QPainter maler;
    // begin starts the print job; a false result from end means the job failed after drawing.
    if (!maler.begin(&drucker)) {
        fehler(QStringLiteral("Der Druck konnte nicht beginnen."));
        return false;
    }
    platform::chartZeichnen(m, maler, ziel);
    if (!maler.end()) {
        fehler(QStringLiteral("Der Druck ist fehlgeschlagen."));
        return false;
    }
    return true;
}

}  // namespace vestral::diagrams
