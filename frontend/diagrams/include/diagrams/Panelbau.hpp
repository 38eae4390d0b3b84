#pragma once

// Building blocks of the diagram window's floating panels: the panel frame with its closing
// button, buttons, colour buttons, labelled rows and groups of option buttons.

#include "platform/Benannt.hpp"
#include "platform/Chartmodell.hpp"
#include "platform/Handlerschutz.hpp"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QColor>
#include <QRadioButton>
#include <QString>

#include <array>
#include <initializer_list>

class QGridLayout;
class QGroupBox;
class QPushButton;
class QScrollArea;
class QWidget;

namespace vestral::diagrams {

// Twips in pixels, rounded.
int TwipsInPixel(double twips);

// A hidden panel of the window `fenster`, `breiteTw` x `hoeheTw` twips, with its closing button
// at the lower right (it hides the panel); the panel's own controls go above the button row.
QGroupBox* Panelrahmen(QWidget* fenster, const char* name, const QString& titel, int breiteTw, int hoeheTw,
                       QPushButton*& schliessen, const char* knopfName, const QString& knopfText);

QPushButton* Panelknopf(const QString& text, const char* name, const QColor& farbe = QColor());

// Shows the colour on the button's face.
void Knopffarbe(QPushButton* b, platform::Farbe f);

// `inhalt` in a frameless scroll area at the head of the panel `rahmen` (made by Panelrahmen):
// the area takes the panel's spare room, and the panel shrinks to the room it has and scrolls.
QScrollArea* Rollbereich(QGroupBox* rahmen, QWidget* inhalt, const char* name);

// A row of a grid: the label (as the box's buddy) in column 0, the box in column 1.
void BeschrifteteZeile(QGridLayout* g, int r, const QString& text, QWidget* w);

// Option buttons of one choice, exclusive, in a column of `ziel`; named `name`_0, `name`_1, ...;
// `gewaehlt`(i) runs, guarded, when button i becomes the chosen one.
template <std::size_t N, class F>
QButtonGroup* Optionen(std::array<QRadioButton*, N>& feld, QObject* eltern, QBoxLayout* ziel, const char* name,
                       std::initializer_list<const char*> texte, F gewaehlt) {
    auto* gruppe = new QButtonGroup(eltern);
    std::size_t i = 0;
    for (const char* t : texte) {
        feld[i] = platform::benannt(new QRadioButton(QString::fromUtf8(t)),
                                    QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        gruppe->addButton(feld[i], int(i));
        ziel->addWidget(feld[i]);
        ++i;
    }
    platform::verbinde(gruppe, &QButtonGroup::idToggled, eltern, [gewaehlt](int id, bool an) {
        if (an) gewaehlt(id);
    });
    return gruppe;
}

}  // namespace vestral::diagrams
