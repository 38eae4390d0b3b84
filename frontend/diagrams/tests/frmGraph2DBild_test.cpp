// The diagram window's picture panel offscreen: the print rectangle, a print into a PDF file,
// picture files, the clipboard, failures and the black-sheet question.

#include "platform/QtTestKlassen.hpp"
#include "platform/Feldmeldungen.hpp"
#include "diagrams/Kurvenspeicher.hpp"
#include "diagrams/frmGraph2D.hpp"

#include "platform/ChartZeichner.hpp"
#include "Fensterumgebung.hpp"
#include "platform/Testbild.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vestral;
using diagrams::frmGraph2D;

// Qt test class for the picture panel. Before every slot, init checks the temporary folder and
// calls u.einrichten; after it, cleanup calls u.abbauen. Each slot therefore starts with a newly
// built environment, and its checks read the calls and messages that the scripted UI recorded.
class tst_frmGraph2DBild : public QObject {
    Q_OBJECT

    diagrams::test::Fensterumgebung u;
    // Points into u.ui, which owns the object. It is taken again in every init, so it is valid
    // only between init and cleanup.
    platform::ScriptedUi* ui = nullptr;
    // One temporary folder serves the whole test object, so files written by earlier slots or
    // cases can still be there. Cases that check whether a file exists either use a name nothing
    // writes or remove the file first.
    QTemporaryDir ordner;

    projekt::Projekt& p() { return u.p(); }
    stand::Grafikstand& g() { return u.g(); }
    frmGraph2D* w() { return u.w(); }

    // The window with one curve from the hand-over list.
    frmGraph2D* laden() {
        // Loads the window without curves. The points below are handed over afterwards.
        u.laden();
        // The first triple carries the point count, 3, and the next three are (x, y) points.
        // Pressing cmdManuKurve through the window service turns them into the window's first
        // curve.
        g().ManuPunkte = {{3, 0, 0}, {0.1f, 10, 0}, {0.5f, 60, 0}, {0.9f, 30, 0}};
        u.dienst.knopfDruecken("cmdManuKurve");
        // Returns the window that u.laden created, after the curve has been drawn into it.
        return w();
    }
    // Every output file of these tests lands in the shared temporary folder.
    QString pfad(const QString& name) const { return ordner.filePath(name); }
    // Rounds the chart model's reference size to whole pixels. SVG view boxes, PDF media boxes,
    // bitmaps and clipboard images are all compared with this size.
    static QSize chartGroesse(const frmGraph2D* f) {
        const platform::Chartmodell& m = f->Chart2D1->modell();
        return {int(std::lround(m.bezugsBreite)), int(std::lround(m.bezugsHoehe))};
    }
    // The SVG's view box is the chart in pixels, its width and height those pixels at 96 per inch.
    static void svgPruefen(const QByteArray& inhalt, QSize groesse) {
        // Parses the bytes as SVG. An invalid document fails here, before the size checks.
        QSvgRenderer svg(inhalt);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox(), QRect(QPoint(0, 0), groesse));
        // Captures the millimetre width and height written on the root svg element, in that order.
        const QRegularExpression mass(QStringLiteral("<svg[^>]* width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""));
        const QRegularExpressionMatch t = mass.match(QString::fromUtf8(inhalt));
        QVERIFY2(t.hasMatch(), inhalt.left(400).constData());
        // Pixels to millimetres at 96 per inch. For example, 960 pixels give 960 × 25.4 / 96 = 254
        // mm. Half a millimetre of rounding is allowed.
        QVERIFY(std::abs(t.captured(1).toDouble() - groesse.width() * 25.4 / 96) < 0.5);
        QVERIFY(std::abs(t.captured(2).toDouble() - groesse.height() * 25.4 / 96) < 0.5);
    }
    // Sets up the given printer to write a PDF file on an A4 portrait page at the chosen
    // resolution. It returns the same printer, whose resolution druckrechteckFuer then reads.
    static QPrinter* pdfDrucker(QPrinter& d, int dpi, const QString& datei) {
        d.setOutputFormat(QPrinter::PdfFormat);
        d.setOutputFileName(datei);
        d.setResolution(dpi);
        d.setPageSize(QPageSize(QPageSize::A4));
        d.setPageOrientation(QPageLayout::Portrait);
        return &d;
    }

private slots:
    void init() {
        // A temporary folder that could not be created would make every file check meaningless, so
        // init stops here.
        QVERIFY(ordner.isValid());
        u.einrichten();
        // The raw pointer is refreshed after einrichten because each init builds a new scripted
        // UI.
        ui = u.ui.get();
    }
    // Tears down the window and environment so the next slot starts clean.
    void cleanup() { u.abbauen(); }

    // cm in the boxes to printer pixels. Twips per pixel as single precision: 1440/300 = 4.8 ->
    // 4.80000019073486328125, 1440/600 = 2.4 -> 2.400000095367431640625; 567 twips per cm;
    // 0.5 cm off top and left.
    void druckrechteck_data() {
        // The printer resolution each row sets on the PDF printer.
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QStringList>("boxen");  // top, left, width, height
        QTest::addColumn<QList<int>>("soll");    // left, top, width, height
        // 1701/4.8000002 = 354.37499, 1417.5/4.8000002 = 295.31249, 8505/4.8000002 = 1771.87493,
        // 5670/4.8000002 = 1181.24995
        QTest::newRow("300 dpi Vorgabe") << 300 << QStringList{" 3", " 3.5", " 15", " 10"}
                                         << QList<int>{354, 295, 1772, 1181};
        // 1701/2.4000001 = 708.74997, 1417.5/2.4000001 = 590.62498, 8505/2.4000001 = 3543.74986,
        // 5670/2.4000001 = 2362.49991 (below the half)
        QTest::newRow("600 dpi Vorgabe") << 600 << QStringList{" 3", " 3.5", " 15", " 10"}
                                         << QList<int>{709, 591, 3544, 2362};
        // "3,5" is 3.5 cm; top 4 cm x 567 = 2268/4.8000002 = 472.49998 -> 472
        QTest::newRow("300 dpi Komma") << 300 << QStringList{"4.5", "3,5", "15", "10"}
                                       << QList<int>{354, 472, 1772, 1181};
        // 283.5/2.4000001 = 118.12499; 4536/2.4000001 = 1889.99992; 3402/2.4000001 = 1417.49994:
        // the single-precision divisor puts it below the half, so 1417, not the even 1418
        QTest::newRow("600 dpi Halbe") << 600 << QStringList{" 3", " 1", "8", " 6"}
                                       << QList<int>{118, 591, 1890, 1417};
    }
    // The rectangle in printer pixels that druckrechteckFuer derives from the four centimetre
    // boxes at one resolution.
    void druckrechteck() {
        QFETCH(int, dpi);
        QFETCH(QStringList, boxen);
        QFETCH(QList<int>, soll);
        frmGraph2D* f = laden();
        // The boxes are filled in the column's order: top, left, width, height.
        f->txtTop_in_cm->setText(boxen[0]);
        f->txtLeft_in_cm->setText(boxen[1]);
        f->txtWidth_in_cm->setText(boxen[2]);
        f->txtHeight_in_cm->setText(boxen[3]);
        // HighResolution is only a starting point. pdfDrucker then sets the row's dpi, and that
        // dpi drives the conversion.
        QPrinter d(QPrinter::HighResolution);
        pdfDrucker(d, dpi, pfad(QStringLiteral("tabelle.pdf")));
        // Returns either a rectangle or an error text. QVERIFY2 prints the text when no rectangle
        // came back.
        const diagrams::Druckpruefung r = f->druckrechteckFuer(d);
        QVERIFY2(r.rechteck, qPrintable(r.fehler));
        // The result order is left, top, width, height, so the top box lands in the second place.
        // In the first row, top 3 cm becomes (3 − 0.5) × 567 / 4.8000002 = 295.31, which rounds to
        // 295.
        QCOMPARE((QList<int>{r.rechteck->links, r.rechteck->oben, r.rechteck->breite, r.rechteck->hoehe}), soll);
    }

    void druckInPdfDatei() {
        frmGraph2D* f = laden();
        // Index 3 of mnuBild is the printer entry and index 1 the clipboard entry. The other slots
        // use the same indexes.
        QCOMPARE(f->mnuBild[3]->text(), QStringLiteral("... zum Drucker"));
        QCOMPARE(f->mnuBild[1]->text(), QStringLiteral("... zur Zwischenablage"));
        // the load's boxes and scaling
        QCOMPARE(f->txtTop_in_cm->text(), QStringLiteral(" 3"));
        QCOMPARE(f->txtLeft_in_cm->text(), QStringLiteral(" 3.5"));
        QCOMPARE(f->txtHeight_in_cm->text(), QStringLiteral(" 10"));
        QCOMPARE(f->txtWidth_in_cm->text(), QStringLiteral(" 15"));
        // After loading, option 4 is checked. It maps to DruckSkalierung 2, where only the width
        // box can be edited.
        QVERIFY(f->optSM[4]->isChecked());
        QCOMPARE(f->DruckSkalierung, 2);
        QVERIFY(f->txtWidth_in_cm->isEnabled() && !f->txtHeight_in_cm->isEnabled());

        // Opens the panel in print mode.
        f->mnuBild[3]->trigger();
        QVERIFY(f->fraPrintIt->isVisible());
        QCOMPARE(f->fraPrintIt->title(), QStringLiteral("Drucken"));
        QVERIFY(f->frPrintScaling->isVisible() && f->frPrintPos->isVisible());
        // The format list and the hint belong to the file and clipboard modes, so print mode hides
        // them.
        QVERIFY(!f->frGraphFormat->isVisible() && !f->frHinweis->isVisible());
        // scaling options and their boxes
        const struct {
            int option, code;
            bool hoehe, breite;
        } skalen[] = {{2, 5, false, false}, {3, 3, true, false}, {4, 2, false, true}};
        for (const auto& s : skalen) {
            f->optSM[std::size_t(s.option)]->click();
            QCOMPARE(f->DruckSkalierung, s.code);
            QCOMPARE(f->txtHeight_in_cm->isEnabled(), s.hoehe);
            QCOMPARE(f->txtWidth_in_cm->isEnabled(), s.breite);
        }
        // Fixes the window size so the saved panel picture is the same on every run.
        f->resize(900, 700);
        QVERIFY(f->fraPrintIt->grab().save(vestral::platform::Testbild(QStringLiteral("fraPrintIt_drucken.png"))));

        const QString datei = pfad(QStringLiteral("druck.pdf"));
        // Holds one printer answer, naming the PDF file. The second print further down runs with
        // no new answer given and gets the no-printer message.
        ui->drucke = {platform::ScriptedUi::DruckAntwort{datei}};
        f->cmdPrint->click();
        QVERIFY(ui->meldungen().empty());
        // One request for the default printer and none for the printer dialog: the print button
        // prints straight away.
        QCOMPARE(ui->von(QStringLiteral("standarddrucker")).size(), std::size_t(1));
        QVERIFY(ui->von(QStringLiteral("drucker")).empty());  // the default printer, no dialog
        // A print that succeeds closes the panel.
        QVERIFY(!f->fraPrintIt->isVisible());
        QFile pdf(datei);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray inhalt = pdf.readAll();
        QVERIFY(inhalt.startsWith("%PDF"));
        QVERIFY(inhalt.size() > 2000);  // a drawn chart, not an empty page

        // no default printer: the message, nothing printed
        f->mnuBild[3]->trigger();
        f->cmdPrint->click();
        // The first print left no messages, so exactly one message here belongs to the second
        // click.
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].text, QStringLiteral("Kein Drucker verfügbar."));
        QVERIFY(!f->fraPrintIt->isVisible());
    }

    void druckFehler() {
        frmGraph2D* f = laden();
        f->mnuBild[3]->trigger();
        // refused rectangles: a message, nothing printed, the panel stays for the boxes
        struct Fall {
            const char* links;
            const char* breite;
            const char* text;
        };
        // A width of 0 or −4 breaks the size rule. Left 30 cm plus 15 cm width runs past the 21 cm
        // width of A4. Left 0 cm lies 0.5 cm before the page edge once the half centimetre is
        // taken off.
        const Fall faelle[] = {{" 3.5", " 0", "Breite und Höhe müssen größer als 0 cm sein."},
                               {" 3.5", "-4", "Breite und Höhe müssen größer als 0 cm sein."},
                               {"30", " 15", "Das Bild liegt nicht ganz auf der Druckseite."},
                               {" 0", " 15", "Das Bild liegt nicht ganz auf der Druckseite."}};
        for (const Fall& fall : faelle) {
            // Clears what was recorded before, so each case sees only its own single message.
            ui->leeren();
            f->txtLeft_in_cm->setText(QString::fromLatin1(fall.links));
            f->txtWidth_in_cm->setText(QString::fromLatin1(fall.breite));
            const QString datei = pfad(QStringLiteral("abgelehnt.pdf"));
            ui->drucke = {platform::ScriptedUi::DruckAntwort{datei}};
            f->cmdPrint->click();
            QCOMPARE(ui->meldungen().size(), std::size_t(1));
            QCOMPARE(ui->meldungen()[0].text, QString::fromUtf8(fall.text));
            // No case writes this file name, so its absence shows that nothing reached the
            // printer.
            QVERIFY(!QFile::exists(datei));
            // A refused rectangle keeps the panel open, so the boxes can be corrected.
            QVERIFY(f->fraPrintIt->isVisible());
        }
        // a printer that cannot start (the PDF's folder is missing)
        ui->leeren();
        // Restores left and width to valid values, so only the missing folder can stop this print.
        f->txtLeft_in_cm->setText(QStringLiteral(" 3.5"));
        f->txtWidth_in_cm->setText(QStringLiteral(" 15"));
        // The subfolder "fehlt" is never created, so the PDF printer cannot open its output file.
        ui->drucke = {platform::ScriptedUi::DruckAntwort{pfad(QStringLiteral("fehlt/druck.pdf"))}};
        f->cmdPrint->click();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].text, QStringLiteral("Der Druck konnte nicht beginnen."));

    }

    // A centimetre box the print uses whose text is not one number: the print refuses it naming the
    // box, the focus and the text stay in the box, nothing is printed; blanks at the ends and a
    // decimal comma pass. A box the scaling does not use is not read: the height typed under
    // "Vorgabe Höhe", then "Vorgabe Breite" chosen.
    void druckmassNurAlsGanzeZahl() {
        frmGraph2D* f = laden();
        // An active window is needed for the mouse and key clicks to move the focus, and for the
        // focus check after a refusal.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // Opens the print panel once. A case that prints closes it, and the loop reopens it.
        f->mnuBild[3]->trigger();
        using platform::KeineZahlMeldung;
        const struct {
            QLineEdit* box;
            const char* text;
            bool einfuegen;
            QString meldung;  // empty where printed
            // Option 4 is "Vorgabe Breite", where only the width box is enabled. The height case
            // types under option 3 instead.
            int skalierung = 4;  // the scaling chosen while typing; "Vorgabe Breite" when printing
        } faelle[] = {
            {f->txtLeft_in_cm, "1.000,5", false, KeineZahlMeldung(QStringLiteral("Rand links"), QStringLiteral("1.000.5"))},
            {f->txtTop_in_cm, "1,5,7", false, KeineZahlMeldung(QStringLiteral("Rand oben"), QStringLiteral("1.5.7"))},
            {f->txtWidth_in_cm, "-999x", true, KeineZahlMeldung(QStringLiteral("Breite"), QStringLiteral("-999x"))},
            {f->txtWidth_in_cm, "1E309", false, platform::AusserhalbMeldung(QStringLiteral("Breite"), QStringLiteral("1E309"))},
            {f->txtWidth_in_cm, " 12,5 ", true, QString()},
            {f->txtHeight_in_cm, "abc", true, QString(), 3},  // the height follows from the width when printing
        };
        for (const auto& fall : faelle) {
            // Chooses the scaling that enables the box before clicking into it. A disabled box
            // would take neither the focus nor the keys.
            QTest::mouseClick(f->optSM[std::size_t(fall.skalierung)], Qt::LeftButton);
            QTest::mouseClick(fall.box, Qt::LeftButton);
            // Ctrl+A selects the box's old text, so the typed or pasted text replaces it instead
            // of being added to it.
            QTest::keyClick(fall.box, Qt::Key_A, Qt::ControlModifier);
            if (fall.einfuegen) {
                QApplication::clipboard()->setText(QString::fromLatin1(fall.text));
                QTest::keyClick(fall.box, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(fall.box, QString::fromLatin1(fall.text));
            }
            // the box holds the text (a typed comma writes a point)
            const QString getippt = QString::fromLatin1(fall.text);
            // Only typing turns a comma into a point. Pasted text stays exactly as it was.
            QCOMPARE(fall.box->text(), fall.einfuegen ? getippt : QString(getippt).replace(QLatin1Char(','), QLatin1Char('.')));
            // Switches back to "Vorgabe Breite" before printing, which is how the height case's
            // text goes unread.
            QTest::mouseClick(f->optSM[4], Qt::LeftButton);
            ui->leeren();
            const QString datei = pfad(QStringLiteral("masse.pdf"));
            // An earlier passing case may have written this file, so it is removed first. Its
            // existence after the print then belongs to this case alone.
            QFile::remove(datei);
            ui->drucke = {platform::ScriptedUi::DruckAntwort{datei}};
            QTest::mouseClick(f->cmdPrint, Qt::LeftButton);
            QCOMPARE(ui->meldungen().empty() ? QString() : ui->meldungen()[0].text, fall.meldung);
            // A file exists exactly when no message came.
            QCOMPARE(QFile::exists(datei), fall.meldung.isEmpty());
            if (fall.meldung.isEmpty()) {
                // The successful print closed the panel, so it is reopened for the next case. The
                // box keeps its accepted text.
                f->mnuBild[3]->trigger();
                continue;
            }
            QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
            // After a refusal the focus returns to the box that was named.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fall.box));
            QVERIFY(f->fraPrintIt->isVisible());
            // Puts a valid value back, so the following cases fail only on their own box.
            fall.box->setText(fall.box == f->txtLeft_in_cm ? QStringLiteral(" 3.5") : QStringLiteral(" 3"));
        }
        // 12.5 cm wide at 300 dpi: 12.5 x 567 / 4.8000002 = 1476.56 -> 1477 pixels
        QPrinter d(QPrinter::HighResolution);
        pdfDrucker(d, 300, pfad(QStringLiteral("breite.pdf")));
        // The width box still holds " 12,5 " from the passing case, because passing cases skip the
        // reset above. The existing comment shows how 12.5 cm becomes 1477 pixels.
        QCOMPARE(f->druckrechteckFuer(d).rechteck->breite, 1477);
    }

    void bilddateien_data() {
        // The row's index in cmbGraphFormat: 0 BMP, 1 PNG, 2 SVG, 3 PDF.
        QTest::addColumn<int>("eintrag");
        QTest::addColumn<QString>("endung");
        QTest::newRow("BMP") << 0 << QStringLiteral("BMP");
        QTest::newRow("PNG") << 1 << QStringLiteral("PNG");
        QTest::newRow("SVG") << 2 << QStringLiteral("SVG");
        QTest::newRow("PDF") << 3 << QStringLiteral("PDF");
    }
    void bilddateien() {
        QFETCH(int, eintrag);
        QFETCH(QString, endung);
        frmGraph2D* f = laden();
        f->resize(900, 700);
        // Index 2 opens the panel in picture-file mode, with the format list and hint but without
        // the scaling and position frames.
        f->mnuBild[2]->trigger();
        QCOMPARE(f->fraPrintIt->title(), QStringLiteral("Bildfile schreiben"));
        QCOMPARE(f->cmbGraphFormat->count(), 4);
        QCOMPARE(f->cmbGraphFormat->currentText(), QStringLiteral("Vektorgrafik (.SVG)"));
        QVERIFY(f->frHinweis->isVisible() && !f->frPrintScaling->isVisible() && !f->frPrintPos->isVisible());
        QVERIFY(f->Label33->text().contains(QStringLiteral("Diagramm speichern als *.SVG")));
        // The panel picture is saved only in the SVG row, where the list still shows its default
        // choice.
        if (eintrag == 2) QVERIFY(f->fraPrintIt->grab().save(vestral::platform::Testbild(QStringLiteral("fraPrintIt_bildfile.png"))));
        f->cmbGraphFormat->setCurrentIndex(eintrag);

        // an existing file is replaced whole
        const QString datei = pfad(QStringLiteral("bild.") + endung);
        {
            QFile alt(datei);
            QVERIFY(alt.open(QIODevice::WriteOnly));
            // 200000 'x' bytes, more than the picture needs. If any run of ten x is left after
            // saving, the file was only written over at its start, not replaced.
            alt.write(QByteArray(200000, 'x'));
        }
        // The scripted answer to the save dialog.
        ui->dateien = {datei};
        f->cmdPrint->click();
        QVERIFY2(ui->meldungen().empty(), qPrintable(ui->meldungen().empty() ? QString() : ui->meldungen()[0].text));
        QVERIFY(!f->fraPrintIt->isVisible());
        const auto dialog = ui->von(QStringLiteral("speichern"));
        QCOMPARE(dialog.size(), std::size_t(1));
        QCOMPARE(dialog[0].titel, QStringLiteral("Speichere Bild-File"));
        // The dialog's default extension and filter follow the chosen format.
        QCOMPARE(dialog[0].datei.standardEndung, endung);
        QVERIFY(dialog[0].datei.filter.endsWith(QStringLiteral("(*.") + endung + u')'));

        const QSize groesse = chartGroesse(f);
        // Checks that the chart has a usable size before any size is compared with it.
        QVERIFY(groesse.width() > 300 && groesse.height() > 100);
        QFile gelesen(datei);
        QVERIFY(gelesen.open(QIODevice::ReadOnly));
        const QByteArray inhalt = gelesen.readAll();
        QVERIFY(!inhalt.contains("xxxxxxxxxx"));
        if (endung == QLatin1String("SVG")) {
            svgPruefen(inhalt, groesse);
        } else if (endung == QLatin1String("PDF")) {
            // the page is the chart at 96 pixels per inch: 0.75 points per pixel
            const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
            const QRegularExpressionMatch t = box.match(QString::fromLatin1(inhalt));
            QVERIFY(t.hasMatch());
            // 72 points per inch over 96 pixels per inch gives 0.75. For example, an 800-pixel
            // width becomes a 600-point box. One point of slack is allowed.
            QVERIFY(std::abs(t.captured(1).toDouble() - groesse.width() * 0.75) < 1);
            QVERIFY(std::abs(t.captured(2).toDouble() - groesse.height() * 0.75) < 1);
        } else {
            QImage bild;
            // BMP and PNG are decoded with the row's format name. The picture must be exactly the
            // chart's pixel size.
            QVERIFY(bild.loadFromData(inhalt, qPrintable(endung)));
            QCOMPARE(bild.size(), groesse);
            // the curve's middle point (0.5, 60) is drawn in the first curve's colour
            const platform::Chartlayout l =
                platform::layoutBerechnen(f->Chart2D1->modell(), QRectF(QPointF(0, 0), QSizeF(groesse)));
            const QPoint punkt(int(l.abb[0].zuPixel(0.5)), int(l.abb[1].zuPixel(60)));
            bool gruen = false;
            // Searches a 5 × 5 neighbourhood around the point, which allows for rounding and
            // smoothing at the curve.
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    gruen = gruen || bild.pixelColor(punkt + QPoint(dx, dy)).rgb() == platform::zuQColor(diagrams::KurvenFarbe(1)).rgb();
            QVERIFY(gruen);
            bild.save(vestral::platform::Testbild(QStringLiteral("bilddatei_%1.png").arg(endung)));
        }

        // a cancelled dialog writes nothing; a missing folder gives a message
        ui->leeren();
        f->mnuBild[2]->trigger();
        f->cmdPrint->click();
        QVERIFY(ui->meldungen().empty());
        QVERIFY(!f->fraPrintIt->isVisible());
        f->mnuBild[2]->trigger();
        QCOMPARE(f->cmbGraphFormat->currentIndex(), eintrag);  // the last choice stays chosen
        // A path in a folder that does not exist, so writing fails with the save message.
        ui->dateien = {pfad(QStringLiteral("fehlt/bild.") + endung)};
        f->cmdPrint->click();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QVERIFY(ui->meldungen()[0].text.startsWith(QStringLiteral("Das Bild konnte nicht gespeichert werden:")));
    }

    void zwischenablage() {
        frmGraph2D* f = laden();
        QClipboard* ablage = QGuiApplication::clipboard();
        // Empties the clipboard, so every format found afterwards comes from this copy.
        ablage->clear();
        f->mnuBild[1]->trigger();
        QCOMPARE(f->fraPrintIt->title(), QStringLiteral("zur Zwischenablage"));
        // The clipboard mode lists two formats: bitmap at index 0 and vector at index 1, the
        // default.
        QCOMPARE(f->cmbGraphFormat->count(), 2);
        QCOMPARE(f->cmbGraphFormat->currentText(), QStringLiteral("Vektor-Grafik"));
        QVERIFY(f->Label33->text().contains(QStringLiteral("Vektor- oder die Bitmap-Kopie")));
        QVERIFY(f->fraPrintIt->grab().save(vestral::platform::Testbild(QStringLiteral("fraPrintIt_ablage.png"))));
        const QSize groesse = chartGroesse(f);

        // vector: SVG with the bitmap beside it
        f->cmdPrint->click();
        QVERIFY(ui->meldungen().empty());
        QVERIFY(!f->fraPrintIt->isVisible());
        const QMimeData* d = ablage->mimeData();
        // The vector copy puts SVG data and an image on the clipboard at the same time, both at
        // the chart's size.
        QVERIFY(d && d->hasFormat(QStringLiteral("image/svg+xml")) && d->hasImage());
        svgPruefen(d->data(QStringLiteral("image/svg+xml")), groesse);
        QCOMPARE(qvariant_cast<QImage>(d->imageData()).size(), groesse);

        // bitmap only
        f->mnuBild[1]->trigger();
        // Index 0 is "Bitmap-Grafik". This copy must not carry SVG.
        f->cmbGraphFormat->setCurrentIndex(0);
        f->cmdPrint->click();
        d = ablage->mimeData();
        QVERIFY(d && d->hasImage() && !d->hasFormat(QStringLiteral("image/svg+xml")));
        const QImage bild = qvariant_cast<QImage>(d->imageData());
        QCOMPARE(bild.size(), groesse);
        QVERIFY(bild.save(vestral::platform::Testbild(QStringLiteral("zwischenablage.png"))));
        QVERIFY(ui->meldungen().empty());

        // each list opens with its own last choice, in a new window too
        f = laden();
        f->mnuBild[1]->trigger();
        QCOMPARE(f->cmbGraphFormat->currentText(), QStringLiteral("Bitmap-Grafik"));
        f->mnuBild[2]->trigger();
        QCOMPARE(f->cmbGraphFormat->currentText(), QStringLiteral("Vektorgrafik (.SVG)"));
        // Choosing PNG in the file list leaves the clipboard list's choice as it was.
        f->cmbGraphFormat->setCurrentIndex(1);
        f->mnuBild[1]->trigger();
        QCOMPARE(f->cmbGraphFormat->currentText(), QStringLiteral("Bitmap-Grafik"));
        f->mnuBild[2]->trigger();
        QCOMPARE(f->cmbGraphFormat->currentText(), QStringLiteral("PNG (.PNG)"));
    }

    void schwarzesBlatt_data() {
        // The mnuBild index that opens each mode. The same number is expected in AusgabeArt
        // afterwards.
        QTest::addColumn<int>("art");
        QTest::newRow("Zwischenablage") << 1;
        QTest::newRow("Bildfile") << 2;
        QTest::newRow("Drucker") << 3;
    }
    void schwarzesBlatt() {
        QFETCH(int, art);
        frmGraph2D* f = laden();
        // a light sheet asks nothing
        f->mnuBild[std::size_t(art)]->trigger();
        QVERIFY(ui->von(QStringLiteral("frage")).empty());
        QVERIFY(f->fraPrintIt->isVisible());
        // The Esc button closes the panel without output.
        f->cmdPrint_Esc->click();
        QVERIFY(!f->fraPrintIt->isVisible());

        f->einstellungsPanel->cmdColorButton[6]->click();  // "Gesamtblatt schwarz"
        // Answers for the questions in order: the first is No, the second Yes.
        ui->fragen = {false, true};
        f->mnuBild[std::size_t(art)]->trigger();
        // Read before the second trigger, so exactly one question has been asked.
        const auto fragen = ui->von(QStringLiteral("frage"));
        QCOMPARE(fragen.size(), std::size_t(1));
        QCOMPARE(fragen[0].titel, QStringLiteral("WARNUNG"));
        QCOMPARE(fragen[0].text,
                 QStringLiteral("Sie haben ein schwarzes Zeichenblatt gewählt.\n\nWollen Sie das wirklich so drucken?"));
        // Answering No leaves the panel closed.
        QVERIFY(!f->fraPrintIt->isVisible());
        f->mnuBild[std::size_t(art)]->trigger();
        // The second trigger is answered Yes, so the panel opens in the mode that was asked for.
        QVERIFY(f->fraPrintIt->isVisible());
        QCOMPARE(int(f->AusgabeArt), art);
    }
};

VESTRAL_QTEST(tst_frmGraph2DBild)
#include "frmGraph2DBild_test.moc"
