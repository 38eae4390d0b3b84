/*
 * A window that shows minimum start amounts for up to twelve substances in two columns, the
 * computed value and a non-negative rounded-up one, and hands the second column back as the start
 * mixture. The constructor creates every row hidden and lays the window out once. Form_Load places
 * the window, shows as many rows as the project has substances and fixes its size. werteZeigen
 * fills in the values, and cmdApply_Click emits mengenUebernehmen with the texts. The window keeps
 * references to the components and reactions, so those must outlive it.
 */
#include "conditions/frmCalcN0Min.hpp"
#include "shell/Platz.hpp"

#include "conditions/Bedingungen.hpp"
#include "Fensterhilfen.hpp"
#include "shell/Declare.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vestral::conditions {

namespace {
using shell::platz;
using fenster::knopfBreite;
using fenster::q;
}  // namespace

frmCalcN0Min::frmCalcN0Min(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                           QWidget* parent)
    : QWidget(parent, Qt::Window), komponenten_(komponenten), reaktionen_(reaktionen) {
    setObjectName("frmCalcN0Min");
    setWindowTitle(QStringLiteral(" minimale Anfangs-Stoffmengen "));
    Label1 = new QLabel(QStringLiteral("berechnet"), this);
    Label2 = new QLabel(QStringLiteral("real (n < 0 => n = 0)"), this);
    for (int i = 1; i <= 12; ++i) {
        lblN0[platz(i)] = new QLabel(QStringLiteral("n%1(0)/kmol").arg(i), this);
        txtn0Min[platz(i)] = new QLineEdit(this);
        txtn0Min[platz(i)]->setReadOnly(true);
        txtn0MinReal[platz(i)] = new QLineEdit(this);
        txtn0MinReal[platz(i)]->setReadOnly(true);
        // All rows start hidden; Form_Load shows the first n.
        for (QWidget* w : {static_cast<QWidget*>(lblN0[platz(i)]), static_cast<QWidget*>(txtn0Min[platz(i)]),
                           static_cast<QWidget*>(txtn0MinReal[platz(i)])})
            w->setVisible(false);
    }
    Label3 = new QLabel(QStringLiteral(" zur Zuordnung der Komponenten als \"Edukt\"  oder \"Endprodukt \" "
                                       "s. Berechnungsergebnisse / thermodynamische Analyse"),
                        this);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdApply = new QPushButton(QStringLiteral("Werte übernehmen"), this);
    cmdApply->setToolTip(QStringLiteral("... als Zusammensetzung des Anfangsgemisches für die Gleichgewichtsberechnung "));
    cmdClose = new QPushButton(QStringLiteral("Schließen <Esc>"), this);
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    anordnen();
}

// The rows under the two column captions, the note, the buttons at the two ends of the last
// line; columns and buttons as wide as their captions need in the window's font.
void frmCalcN0Min::anordnen() {
    auto* raster = new QGridLayout;
    raster->addWidget(Label1, 0, 1);
    raster->addWidget(Label2, 0, 2);
    for (int i = 1; i <= 12; ++i) {
        raster->addWidget(lblN0[platz(i)], i, 0);
        raster->addWidget(txtn0Min[platz(i)], i, 1);
        raster->addWidget(txtn0MinReal[platz(i)], i, 2);
    }
    raster->setColumnMinimumWidth(0, 90);
    raster->setColumnMinimumWidth(1, 110);
    raster->setColumnMinimumWidth(2, 110);
    raster->setHorizontalSpacing(10);
    raster->setVerticalSpacing(2);
    // The empty fourth column takes any extra width, so the three used columns keep their widths.
    raster->setColumnStretch(3, 1);

    // Both buttons get the larger of the two needed widths and at least 176, so they stay the same
    // width.
    const int knopf = std::max(knopfBreite(cmdApply, 176), knopfBreite(cmdClose, 176));
    cmdApply->setMinimumWidth(knopf);
    cmdClose->setMinimumWidth(knopf);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdApply);
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdClose);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(8, 8, 8, 8);
    haupt->addLayout(raster);
    // The stretch pushes the note and the buttons to the bottom, one line height below the rows.
    haupt->addStretch(1);
    haupt->addSpacing(fontMetrics().height());
    haupt->addWidget(Label3);
    haupt->addLayout(knoepfe);
    // Keeps the window at least 380 wide.
    haupt->addStrut(380);
}

void frmCalcN0Min::Form_Load(const QRect& neben) {
    // Places the window just right of the given rectangle at its top; an empty rectangle leaves
    // the position as it is.
    if (!neben.isEmpty()) move(neben.right() + 1, neben.top());
    // Clamped so an out-of-range count shows no rows or all twelve.
    const int n = std::clamp<int>(komponenten_.AnzahlStoffe, 0, 12);
    for (int i = 1; i <= 12; ++i)
        for (QWidget* w : {static_cast<QWidget*>(lblN0[platz(i)]), static_cast<QWidget*>(txtn0Min[platz(i)]),
                           static_cast<QWidget*>(txtn0MinReal[platz(i)])})
            w->setVisible(i <= n);
    int gewaehlt = 0;
    // Counts chosen reactions, stopping at the end of ReaktionGewaehlt even if AnzahlReaktionen is
    // larger.
    for (int j = 1; j <= reaktionen_.AnzahlReaktionen && platz(j) < reaktionen_.ReaktionGewaehlt.size(); ++j)
        if (reaktionen_.ReaktionGewaehlt[platz(j)]) ++gewaehlt;
    // The note on the roles of the substances matters where several reactions are chosen.
    Label3->setVisible(gewaehlt != 1);
    // The note keeps the height of its lines at the narrowest width, so that the window cannot
    // be made so small that it cuts them off.
    layout()->activate();
    const QMargins rand = layout()->contentsMargins();
    Label3->setMinimumHeight(Label3->heightForWidth(minimumSizeHint().width() - rand.left() - rand.right()));
    adjustSize();
}

void frmCalcN0Min::werteZeigen(const std::vector<double>& n0min) {
    // Stops at twelve or at the end of the vector; rows beyond it keep their earlier text.
    for (int i = 1; i <= 12 && platz(i) < n0min.size(); ++i) {
        const double v = n0min[platz(i)];
        txtn0Min[platz(i)]->setText(q(ZahltextEinfach(v)));
        // Rounded away from zero, so that the extents stay possible with the taken-over amounts.
        txtn0MinReal[platz(i)]->setText(v >= 0 ? q(ZahltextAufgerundet(v)) : QStringLiteral(" 0"));
    }
}

void frmCalcN0Min::cmdClose_Click() { close(); }

void frmCalcN0Min::keyPressEvent(QKeyEvent* e) {
    // Esc closes like the button; other keys go to the default handling.
    if (e->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmCalcN0Min::cmdApply_Click() {
    QStringList texte;
    for (int i = 1; i <= std::clamp<int>(komponenten_.AnzahlStoffe, 0, 12); ++i) {
        QString text = txtn0MinReal[platz(i)]->text();
        const bool rein = komponenten_.Stoffe.oderLeer(i).ReinphaseS ||
                          komponenten_.Stoffe.oderLeer(i).ReinphaseL;
        // A substance with a pure solid or liquid phase whose text reads as zero is handed on as
        // 0.000001 instead. The " 0" shown for a negative amount is one such case.
        if (Zahllesen(text.toStdString()) == 0 && rein) text = QStringLiteral("0.000001");
        texte << text;
    }
    // One text per shown substance, in substance order.
    emit mengenUebernehmen(texte);
}

}  // namespace vestral::conditions
