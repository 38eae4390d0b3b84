/*
 * Shows a fixed, read-only table of molar standard exergies of elements, plus the formulas used to
 * derive values for compounds. The constructor builds every widget once from kElementExergien,
 * formatting each number through tafelZahl. The white table page sits in a scroll area below a
 * close button. Esc and the button both close the form. ExergietafelDienst::zeigen shows the form
 * and, when it is embedded as an MDI subwindow, moves it to the top edge.
 */
#include "editor/frmExergietafel.hpp"

#include "platform/MdiEinbettung.hpp"
#include "platform/Benannt.hpp"
#include "platform/Hilfetaste.hpp"
#include "platform/Twips.hpp"

#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cstdlib>

namespace vestral::editor {

const std::array<ElementExergie, 17> kElementExergien{{
    {"Ar (V)", 11642, -46167},   {"O2 (V)", 4967, -61134},   {"N2 (V)", 743, -57096},
    {"H2 (V)", 234683, -38829},  {"Cl2 (V)", 50235, -60512}, {"C (S)", 405552, -1711},
    {"S (S)", 531524, -9559},    {"P (S)", 864970, -12250},  {"Si (S)", 853190, -5610},
    {"Al (S)", 844530, -8440},   {"Fe (S)", 367490, -8145},  {"Mn (S)", 482910, -9540},
    {"Ti (S)", 884450, -9160},   {"Mg (S)", 688180, -9740},  {"Ca (S)", 790940, -12400},
    {"Na (S)", 376470, -15290},  {"K (S)", 407240, -19280},
}};

namespace {

using platform::benannt;

// Thousands apart by a thin blank, a true minus sign: "−46 167".
QString tafelZahl(int wert) {
    // Digits are grouped from the absolute value, and the sign is added afterwards, so the
    // separator is never placed next to the minus. For example, -46167 becomes "46167", gets a
    // thin space at position 2 and then a minus sign: "−46 167".
    QString ziffern = QString::number(std::abs(wert));
    // Inserting from the right keeps the earlier positions valid. A 6-digit value gets only one
    // gap at position 3 ("234 683"), because the loop stops when stelle reaches 0.
    for (int stelle = ziffern.size() - 3; stelle > 0; stelle -= 3) ziffern.insert(stelle, QChar(0x2009));
    return wert < 0 ? QChar(0x2212) + ziffern : ziffern;
}

// The size is a factor on the label's inherited point size, so 1.5 means half as large again.
// umbruch=false is used for column headers, so they keep their width.
QLabel* zeile(QWidget* eltern, const QString& text, double groesse = 1.0, bool fett = false, bool umbruch = true) {
    auto* l = new QLabel(text, eltern);
    l->setWordWrap(umbruch);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * groesse);
    f.setBold(fett);
    l->setFont(f);
    return l;
}

}  // namespace

frmExergietafel::frmExergietafel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmExergietafel"));
    setWindowTitle(QStringLiteral("  VESTRAL"));
    auto* haupt = new QVBoxLayout(this);
    // The close button is created first because keyPressEvent clicks cmdClose for Esc.
    cmdClose = benannt(new QPushButton(QStringLiteral("Schließen <Esc>"), this), QStringLiteral("cmdClose"));
    cmdClose->setStyleSheet(QStringLiteral("QPushButton { background: #C0FFC0; padding: 6px; }"));
    // Keeps the button from acting as an auto-default button that Enter would press.
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    platform::HilfeTaste(this, 5000);

    auto* bild = new QWidget;
    bild->setObjectName(QStringLiteral("picTafel"));
    bild->setAutoFillBackground(true);
    bild->setStyleSheet(QStringLiteral("#picTafel { background: white; }"));
    auto* v = new QVBoxLayout(bild);
    v->addWidget(zeile(bild, QStringLiteral("Molare Standardexergien von Elementen"), 1.5, true));
    v->addWidget(zeile(bild, QStringLiteral("(zur Berechnung der Werte von Verbindungen)")));
    v->addWidget(zeile(bild, QStringLiteral("Basis: Referenzumgebung aus 17 Elementen nach Diederichsen")));
    v->addWidget(zeile(bild, QStringLiteral("Quelle: Tabelle der Element-Exergien nach Diederichsen"), 0.9));

    auto* tafel = new QGridLayout;
    tafel->setHorizontalSpacing(24);
    const QString koepfe[] = {QStringLiteral("Element j (Bezugszustand)"),
                              QStringLiteral("e°(x,oj) / (kJ kmol^-1)"),
                              QStringLiteral("g°(oj,conv) / (kJ kmol^-1)")};
    // Row 0 holds the headers. Column 0 is left-aligned and the two numeric columns are
    // right-aligned, so the digit groups line up.
    for (int s = 0; s < 3; ++s) tafel->addWidget(zeile(bild, koepfe[s], 1.0, true, false), 0, s, s ? Qt::AlignRight : Qt::AlignLeft);
    for (std::size_t z = 0; z < kElementExergien.size(); ++z) {
        const ElementExergie& e = kElementExergien[z];
        // Data rows start at 1 because the headers take row 0.
        const int r = static_cast<int>(z) + 1;
        auto zelle = [&](const char* name, const QString& text, int s) {
            // Object names carry the zero-based table index, for example "lblExergie_0" for the
            // first element.
            auto* l = benannt(new QLabel(text, bild), QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(z));
            tafel->addWidget(l, r, s, s ? Qt::AlignRight : Qt::AlignLeft);
        };
        zelle("lblElement", QString::fromUtf8(e.element), 0);
        zelle("lblExergie", tafelZahl(e.exergie), 1);
        zelle("lblGkonv", tafelZahl(e.gKonv), 2);
    }
    // The empty stretching column 3 takes the spare width, so the three table columns stay packed
    // at the left.
    tafel->setColumnStretch(3, 1);
    v->addLayout(tafel);

    v->addSpacing(12);
    v->addWidget(zeile(bild, QStringLiteral("Berechnungsgleichungen"), 1.2, true));
    for (const char* t :
         {"Standardexergie einer Verbindung i:  e°(x,oi) = e(x,chem,oi)(T0, p0) = e(x,chem,oi)(TU, pU)",
          "Variante I:   e°(x,oi) = delta(B)g°(oi) − Σj ny(j,i) · e°(x,oj)",
          "Variante II:  e°(x,oi) = g°(oi,conv) + Σj ny(j,i) · g°(oj,conv) − Σj ny(j,i) · e°(x,oj)",
          "mit ny(j,i) < 0: stöchiometrische Faktoren der Elemente j bei der Bildung der Verbindung i; "
          "delta(B)g°(oi), g°(oi,conv): Werte der Verbindung i aus der Datenbank"})
        v->addWidget(zeile(bild, QString::fromUtf8(t)));
    v->addStretch(1);

    auto* rolle = new QScrollArea(this);
    // Lets the white page widen with the scroll area and scroll only when the window is smaller
    // than its content.
    rolle->setWidgetResizable(true);
    rolle->setWidget(bild);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    auto* oben = new QHBoxLayout;
    oben->setContentsMargins(6, 6, 6, 6);
    oben->addStretch(1);
    oben->addWidget(cmdClose);
    haupt->addLayout(oben);
    haupt->addWidget(rolle);
    setStyleSheet(QStringLiteral("#frmExergietafel { background: white; }"));
    setAutoFillBackground(true);
    resize(platform::px(12612), platform::px(9972));
}

void frmExergietafel::cmdClose_Click() { close(); }

void ExergietafelDienst::zeigen(bool modal) {
    FensterDienstVon::zeigen(modal);
    // Only the vertical position changes; the subwindow keeps its current x.
    if (QMdiSubWindow* sub = platform::Unterfenster(fenster())) platform::UnterfensterLegen(fenster(), {sub->x(), 0});
}

// Esc presses the close button, whichever control holds the focus.
void frmExergietafel::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdClose->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace vestral::editor
