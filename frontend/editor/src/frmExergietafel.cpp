#include "editor/frmExergietafel.hpp"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Benannt.hpp"
#include "platform/Twips.hpp"

namespace vestral::editor {

namespace {

const std::array<ElementExergie, 17> kElemente{{
    {"Ar (V)", 11642, -46167},  {"O2 (V)", 4967, -61134},   {"N2 (V)", 743, -57096},
    {"H2 (V)", 234683, -38829}, {"Cl2 (V)", 50235, -60512}, {"C (S)", 405552, -1711},
    {"S (S)", 531524, -9559},   {"P (S)", 864970, -12250},  {"Si (S)", 853190, -5610},
    {"Al (S)", 844530, -8440},  {"Fe (S)", 367490, -8145},  {"Mn (S)", 482910, -9540},
    {"Ti (S)", 884450, -9160},  {"Mg (S)", 688180, -9740},  {"Ca (S)", 790940, -12400},
    {"Na (S)", 376470, -15290}, {"K (S)", 407240, -19280},
}};

// Thousands separated by a thin blank, the minus sign typeset ("−46 167").
QString Tausender(int wert) {
    QString ziffern = QString::number(wert < 0 ? -wert : wert);
    for (int k = static_cast<int>(ziffern.size()) - 3; k > 0; k -= 3) ziffern.insert(k, QChar(0x2009));
    return (wert < 0 ? QString(QChar(0x2212)) : QString()) + ziffern;
}

// Chemical formula with subscript digits in rich text ("O<sub>2</sub> (V)").
QString Formel(const char* text) {
    QString out;
    for (const QChar c : QString::fromUtf8(text)) out += c.isDigit() ? QStringLiteral("<sub>%1</sub>").arg(c) : QString(c);
    return out;
}

QLabel* Text(const QString& html) {
    auto* l = new QLabel(html);
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    return l;
}

}  // namespace

const std::array<ElementExergie, 17>& ElementExergien() { return kElemente; }

frmExergietafel::frmExergietafel(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmExergietafel"));
    setWindowTitle(QStringLiteral("  VESTRAL"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* v = new QVBoxLayout(this);
    v->addWidget(Text(QStringLiteral("<h2>Molare Standardexergien von Elementen</h2>"
                                     "<p>(zur Berechnung der Standardexergien von Verbindungen)</p>"
                                     "<p>Basis: Referenzumgebung aus 17 Elementen nach Diederichsen</p>"
                                     "<p><small>Ch. Diederichsen: Referenzumgebungen zur Berechnung der chemischen "
                                     "Exergie. Fortschritt-Berichte VDI, Reihe 19, Nr. 50, VDI-Verlag, "
                                     "Düsseldorf 1991</small></p>")));

    auto* tabelle = new QGridLayout;
    tabelle->setHorizontalSpacing(24);
    tabelle->addWidget(Text(QStringLiteral("<b>Element j</b><br>(Bezugszustand)")), 0, 0);
    tabelle->addWidget(Text(QStringLiteral("<b>e°<sub>x,oj</sub></b> / (kJ kmol<sup>−1</sup>)")), 0, 1);
    tabelle->addWidget(Text(QStringLiteral("<b>g°<sub>oj,conv</sub></b> / (kJ kmol<sup>−1</sup>)")), 0, 2);
    for (int r = 0; r < 17; ++r) {
        const ElementExergie& e = kElemente[static_cast<std::size_t>(r)];
        auto* el = Text(Formel(e.Element));
        el->setObjectName(QStringLiteral("lblElement_%1").arg(r));
        auto* ex = new QLabel(Tausender(e.Exergie));
        ex->setObjectName(QStringLiteral("lblExergie_%1").arg(r));
        auto* g = new QLabel(Tausender(e.GKonv));
        g->setObjectName(QStringLiteral("lblGKonv_%1").arg(r));
        for (QLabel* l : {ex, g}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tabelle->addWidget(el, r + 1, 0);
        tabelle->addWidget(ex, r + 1, 1);
        tabelle->addWidget(g, r + 1, 2);
    }
    tabelle->setColumnStretch(3, 1);
    v->addLayout(tabelle);

    v->addWidget(Text(QStringLiteral(
        "<h3>Berechnungsgleichungen</h3>"
        "<p>Standardexergie einer Verbindung i:<br>"
        "e°<sub>x,oi</sub> = e<sub>x,chem,oi</sub>(T<sub>0</sub>, p<sub>0</sub>) = "
        "e<sub>x,chem,oi</sub>(T<sub>U</sub>, p<sub>U</sub>)</p>"
        "<p><b>Variante I:</b> e°<sub>x,oi</sub> = Δ<sub>B</sub>g°<sub>oi</sub> − "
        "Σ<sub>j</sub> ν<sub>j,i</sub> · e°<sub>x,oj</sub></p>"
        "<p><b>Variante II:</b> e°<sub>x,oi</sub> = g°<sub>oi,conv</sub> + "
        "Σ<sub>j</sub> ν<sub>j,i</sub> · g°<sub>oj,conv</sub> − Σ<sub>j</sub> ν<sub>j,i</sub> · e°<sub>x,oj</sub></p>"
        "<p>ν<sub>j,i</sub> &lt; 0: stöchiometrische Faktoren der Elemente j bei der Bildung der Verbindung i;<br>"
        "Δ<sub>B</sub>g°<sub>oi</sub>, g°<sub>oi,conv</sub>: Werte der Verbindungen i aus der Datenbank</p>")));

    cmdClose = platform::benannt(new QPushButton(QStringLiteral("Schließen <Esc>")), QStringLiteral("cmdClose"));
    cmdClose->setStyleSheet(QStringLiteral("background-color: #C0FFC0;"));
    auto* knopf = new QHBoxLayout;
    knopf->addStretch(1);
    knopf->addWidget(cmdClose);
    v->addLayout(knopf);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    resize(QSize(platform::px(12612), platform::px(9972)).expandedTo(minimumSizeHint()));
}

// The window keeps no state: the service places it at the top of the main window.
void frmExergietafel::Form_Load() {}

void frmExergietafel::cmdClose_Click() { close(); }

// Esc presses the close button (the window's cancel button).
void frmExergietafel::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdClose->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace vestral::editor
