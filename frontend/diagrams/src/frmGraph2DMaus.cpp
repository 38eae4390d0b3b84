// The diagram window's mouse on the chart: position display, pointer shapes, right-click
// panels and deleting a curve point.

#include "diagrams/Mausauskunft.hpp"
#include "diagrams/frmGraph2D.hpp"

#include "platform/Benannt.hpp"
#include "platform/UiServices.hpp"

#include <QAction>
#include <QBoxLayout>
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include <stdexcept>

namespace vestral::diagrams {

namespace {

// Arrow pointer with a small sign at its lower right: a curve through a point or a lone point.
QCursor gezeichneterZeiger(bool kurve) {
    // Draws on a transparent 32×32 pixmap. The cursor's hot spot at (1, 1) is the arrow's tip, so
    // the point that counts is where the arrow points, not where the sign sits.
    QPixmap bild(32, 32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pfeil;
    pfeil.moveTo(1, 1);
    pfeil.lineTo(1, 17);
    pfeil.lineTo(5, 13);
    pfeil.lineTo(8, 20);
    pfeil.lineTo(10, 19);
    pfeil.lineTo(7, 12);
    pfeil.lineTo(12, 12);
    pfeil.closeSubpath();
    // A white outline around a black fill lets the arrow stand out on both dark and light parts of
    // the chart.
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPath(pfeil);
    p.setPen(QPen(Qt::black, 1.5));
    // Only the curve form adds the cubic stroke from (14, 30) to (30, 16). Both forms then get the
    // filled dot centred at (22, 23), drawn over the stroke.
    if (kurve) {
        QPainterPath linie;
        linie.moveTo(14, 30);
        linie.cubicTo(18, 16, 24, 28, 30, 16);
        p.setBrush(Qt::NoBrush);
        p.drawPath(linie);
    }
    // The brush is reset because the curve branch set NoBrush; without this the dot would be drawn
    // as an outline only.
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(22, 23), 3, 3);
    p.end();
    return QCursor(bild, 1, 1);
}

// Both drawn cursors are built once, on the first call, and returned by value afterwards.
// Standard, and any value without a case of its own, falls through to the plain arrow.
QCursor zeiger(Zeigerform f) {
    static const QCursor kurve = gezeichneterZeiger(true);
    static const QCursor punkt = gezeichneterZeiger(false);
    switch (f) {
    case Zeigerform::Kurvenpunkt: return kurve;
    case Zeigerform::Messpunkt: return punkt;
    case Zeigerform::GroesseNS: return QCursor(Qt::SizeVerCursor);
    case Zeigerform::Standard: break;
    }
    return QCursor(Qt::ArrowCursor);
}

// An empty text or an invalid colour leaves the label's caption or background as it was; only the
// visibility is always set. The background colour shows only because mausAufbauen turned on
// autoFillBackground.
void anzeigen(QLabel* l, bool sichtbar, const QString& text, const QColor& farbe) {
    if (!text.isEmpty()) l->setText(text);
    if (farbe.isValid()) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, farbe);
        l->setPalette(pal);
    }
    l->setVisible(sichtbar);
}

}  // namespace

void frmGraph2D::mausAufbauen(QHBoxLayout* knopfreihe) {
    lblMausPosNr = platform::benannt(new QLabel, QStringLiteral("lblMausPosNr"));
    lblMausPosX = platform::benannt(new QLabel, QStringLiteral("lblMausPosX"));
    lblMausPosY = platform::benannt(new QLabel, QStringLiteral("lblMausPosY"));
    // The three labels go in order just before the row's last item, so the stretch stays last. For
    // example, with 4 items they take indices 3, 4 and 5, and the stretch moves to 6.
    int stelle = knopfreihe->count() - 1;  // before the closing stretch
    for (QLabel* l : {lblMausPosNr, lblMausPosX, lblMausPosY}) {
        l->setAutoFillBackground(true);
        l->setMargin(3);
        l->hide();
        knopfreihe->insertWidget(stelle++, l);
    }
    // The delete-help button is found by object name among this window's children. When there is
    // no such child, no click is connected.
    cmdMsgDelPoint = findChild<QPushButton*>(QStringLiteral("cmdMsgDelPoint"));
    if (cmdMsgDelPoint) {
        connect(cmdMsgDelPoint, &QPushButton::clicked, this, [this] { cmdMsgDelPoint_Click(); });
    }
    // The move handler ignores the buttons. The press handler receives the whole button set so
    // that right and left presses can be told apart.
    connect(Chart2D1, &platform::Chartfeld::mausBewegt, this, [this](QPoint p, Qt::MouseButtons) { Chart2D1_MouseMove(p); });
    connect(Chart2D1, &platform::Chartfeld::mausGedrueckt, this,
            [this](QPoint p, Qt::MouseButton, Qt::MouseButtons tasten) { Chart2D1_MouseDown(p, tasten); });
}

void frmGraph2D::Chart2D1_MouseMove(QPoint pixel) {
    try {
        // MausanzeigeBei works out, from the model, the layout and the pixel, what the labels
        // show, their colour and which pointer shape applies.
        const Mausanzeige a = MausanzeigeBei(Chart2D1->modell(), Chart2D1->layout(), pixel);
        // The number label has a visibility of its own; x and y are always shown together.
        if (a.xySichtbar) {
            anzeigen(lblMausPosNr, a.nrSichtbar, a.nr, a.farbe);
            anzeigen(lblMausPosX, true, a.x, a.farbe);
            anzeigen(lblMausPosY, true, a.y, a.farbe);
        } else {
            // elsewhere the labels vanish and keep their last captions
            for (QLabel* l : {lblMausPosNr, lblMausPosX, lblMausPosY}) l->hide();
        }
        // during a zoom the cross-hair stands over every other shape
        Chart2D1->setCursor(Chart2D1->zoomModus() ? QCursor(Qt::CrossCursor) : zeiger(a.zeiger));
    } catch (const std::out_of_range&) {  // a point off the model's series: the display stays as it was
    }
}

// A right press opens the design panel for whatever lies under the pointer and never deletes. Only
// a left press outside zoom can remove the curve point under the pointer.
void frmGraph2D::Chart2D1_MouseDown(QPoint pixel, Qt::MouseButtons tasten) {
    try {
        const platform::Chartmodell& m = Chart2D1->modell();
        if (tasten & Qt::RightButton) {
            const Rechtsklick r = RechtsklickBei(m, Chart2D1->layout(), pixel);
            switch (r.ziel) {
            case Klickziel::Kurve:
                mnuKurvenDesign_Click();
                // Tabs count from 0 and series from 1, so series 3 selects tab index 2. Curves
                // open the panel first and then pick the tab; measured points pick the tab before
                // the panel opens.
                kurvenPanel->tabKurven->setCurrentIndex(r.reihe - 1);
                break;
            case Klickziel::Messpunkte:
                punktPanel->tabPunkte->setCurrentIndex(r.reihe - 1);
                mnuPunktDesign_Click();
                break;
            case Klickziel::Diagramm: mnuDesignMore->trigger(); break;
            case Klickziel::Legende:
                mnuDesignMore->trigger();
                // The legend opens the same general design dialog as the chart area and then turns
                // it to the legend page.
                einstellungsPanel->seiteZeigen(kSeiteLegende);
                break;
            // 1 and 2 pick which text the text design dialog edits: the header text or the extra
            // text.
            case Klickziel::Kopftext: mnuTextDesign_Click(1); break;
            case Klickziel::Zusatztext: mnuTextDesign_Click(2); break;
            case Klickziel::Nichts: break;
            }
            // Returning here keeps a press of both buttons from also deleting a point.
            return;
        }
        // no deletion while a zoom is under way
        if (!(tasten & Qt::LeftButton) || Chart2D1->zoomModus() || platform::ui().mauszeiger() == kZeigerKreuz) return;
        // A point is deleted only when KurvenpunktBei finds one under the pixel. Its series and
        // point numbers are passed on unchanged.
        if (const auto k = KurvenpunktBei(m, Chart2D1->layout(), pixel)) KurvenpunktLoeschen(k->reihe, k->punkt);
    } catch (const std::out_of_range&) {  // a press off the model's series selects nothing
    }
}

void frmGraph2D::KurvenpunktLoeschen(int kurve, int punkt) {
    try {
        // The series is looked up in group 1 of the model. The question shows that point's x and
        // y, so the user sees which point goes.
        const platform::Datenreihe& r = Chart2D1->modell().gruppe(1).reihe(kurve);
        if (!platform::ui().frage(QString::fromUtf8(kLoeschTitel), LoeschFrage(r.x(punkt), r.y(punkt)))) return;
        // The handle from halten() lives until the method returns, so it covers both the removal
        // and the panel update.
        auto halt = Chart2D1->halten();
        KurvenpunktEntfernen(Chart2D1->aendern(), kurve, punkt);
        // The curve panel's point button is brought back in line with the curve after the removal.
        kurvenPanel->punktKnopfAbgleichen();
    } catch (const std::out_of_range&) {  // the point went with a redrawn curve: nothing to delete
    }
}

void frmGraph2D::cmdMsgDelPoint_Click() {
    // This only shows a help message; the deletion itself comes from a left press on the chart.
    platform::ui().meldung(QString::fromUtf8(kLoeschHilfeTitel), LoeschHilfe(), platform::Symbol::Information);
}

}  // namespace vestral::diagrams
