#include "diagrams/Panelbau.hpp"

#include "diagrams/Diagrammeinrichtung.hpp"
#include "platform/Handlerschutz.hpp"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace vestral::diagrams {

using platform::benannt;

int TwipsInPixel(double twips) { return static_cast<int>(std::lround(twips / kTwipsProPixel)); }

QGroupBox* Panelrahmen(QWidget* fenster, const char* name, const QString& titel, int breiteTw, int hoeheTw,
                       QPushButton*& schliessen, const char* knopfName, const QString& knopfText) {
    auto* f = benannt(new QGroupBox(titel, fenster), QString::fromLatin1(name));
    f->setAutoFillBackground(true);
    schliessen = Panelknopf(knopfText, knopfName);
    auto* v = new QVBoxLayout(f);
    v->addStretch(1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(schliessen);
    v->addLayout(unten);
    f->resize(TwipsInPixel(breiteTw), TwipsInPixel(hoeheTw));
    f->hide();
    platform::verbinde(schliessen, &QPushButton::clicked, f, &QWidget::hide);
    return f;
}

QPushButton* Panelknopf(const QString& text, const char* name, const QColor& farbe) {
    auto* b = benannt(new QPushButton(text), QString::fromLatin1(name));
    if (farbe.isValid())
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(farbe.name()));
    return b;
}

void Knopffarbe(QPushButton* b, platform::Farbe f) {
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(platform::zuQColor(f).name()));
}

QScrollArea* Rollbereich(QGroupBox* rahmen, QWidget* inhalt, const char* name) {
    auto* r = benannt(new QScrollArea, QString::fromLatin1(name));
    r->setFrameShape(QFrame::NoFrame);
    r->setWidgetResizable(true);
    r->setWidget(inhalt);
    auto* v = static_cast<QVBoxLayout*>(rahmen->layout());
    v->insertWidget(0, r, 1);
    // the frame's spacer above its close button gives its room to the area
    for (int i = 0; i < v->count(); ++i)
        if (v->itemAt(i)->spacerItem()) v->setStretch(i, 0);
    return r;
}

void BeschrifteteZeile(QGridLayout* g, int r, const QString& text, QWidget* w) {
    auto* l = new QLabel(text);
    l->setBuddy(w);
    g->addWidget(l, r, 0);
    g->addWidget(w, r, 1);
}

}  // namespace vestral::diagrams
