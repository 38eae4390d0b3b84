/*
 * Lets the user choose which function to plot against reaction progress, and whether the curve
 * goes into the open diagram or a new one. Form_Load fills two combo boxes from lists that depend
 * on the process mode. Whichever combo matches the chosen function kind writes its entry's kind
 * number into the shared graphics state. OK reads the graphics table once per state, unloads the
 * open diagram when a new one is wanted, prepares the diagram, tells the diagram window to draw
 * and closes. A failure is shown as a message, and the dialog stays open.
 */
#include "diagrams/frmGraphInput.hpp"

#include "diagrams/GrafikDatei.hpp"
#include "diagrams/GraphZentrale.hpp"
#include "diagrams/frmGraph2D.hpp"
#include "platform/Hilfetaste.hpp"
#include "platform/Benannt.hpp"
#include "platform/Twips.hpp"
#include "platform/UiServices.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "platform/Fenstertasten.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <exception>

namespace vestral::diagrams {

namespace {

using platform::benannt;

// Clearing first keeps repeated loads from stacking entries, so box index i always matches
// eintraege[i].
void fuellen(QComboBox* c, const std::vector<Listeneintrag>& eintraege) {
    c->clear();
    for (const auto& e : eintraege) c->addItem(QString::fromStdString(e.text));
}

// Returns the kind of the selected entry. It returns 0 when nothing is selected (index -1) or the
// index lies past the list; for example, index 2 of a two-entry list gives 0.
int artVon(const QComboBox* c, const std::vector<Listeneintrag>& eintraege) {
    const int i = c->currentIndex();
    return i >= 0 && static_cast<std::size_t>(i) < eintraege.size() ? eintraege[static_cast<std::size_t>(i)].art : 0;
}

}  // namespace

frmGraphInput::frmGraphInput(const projekt::Projekt& projekt, stand::Grafikstand& grafik,
                             const stand::Editorstand& editor, shell::Dienste& dienste, QWidget* parent)
    : QWidget(parent), projekt_(projekt), grafik_(grafik), editor_(editor), dienste_(dienste) {
    setObjectName(QStringLiteral("frmGraphInput"));
    setWindowTitle(QStringLiteral("  Diagramm-Vorgaben"));
    // The widget is deleted once it is closed, so each opening builds a fresh dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    aufbauen();
}

void frmGraphInput::aufbauen() {
    lblZ = benannt(new QLabel(QStringLiteral("charakterist. Funktion Z: ")), QStringLiteral("lblZ"));
    Label2 = benannt(new QLabel(QStringLiteral("Funktion G, A, S, V,...  vs.  Reaktionsfortschritt Xi")),
                     QStringLiteral("Label2"));
    Label3 = benannt(new QLabel(QStringLiteral("Reaktionsfunktion delta(R)f = (dF/dksi)  vs.  Reaktionsfortschritt Xi")),
                     QStringLiteral("Label3"));
    cmbDiagram = benannt(new QComboBox, QStringLiteral("cmbDiagram"));
    cmbDiagram1 = benannt(new QComboBox, QStringLiteral("cmbDiagram1"));
    Label2->setBuddy(cmbDiagram);
    Label3->setBuddy(cmbDiagram1);
    for (int i = 0; i < 2; ++i) {
        optFunktionsart[static_cast<std::size_t>(i)] =
            benannt(new QRadioButton, QStringLiteral("optFunktionsart_%1").arg(i));
    }
    // The radio buttons carry no text of their own; their accessible names are the texts of the
    // labels beside them.
    optFunktionsart[0]->setAccessibleName(Label2->text());
    optFunktionsart[1]->setAccessibleName(Label3->text());
    fraAddCurve = benannt(new QGroupBox, QStringLiteral("fraAddCurve"));
    // The insert option is added to the layout first, so it stands above the new-diagram option.
    optAddCurve[1] = benannt(new QRadioButton(QStringLiteral("Kurve in vorhandenes Diagramm einfügen")),
                             QStringLiteral("optAddCurve_1"));
    optAddCurve[0] = benannt(new QRadioButton(QStringLiteral("Kurve in neues Diagramm zeichnen")),
                             QStringLiteral("optAddCurve_0"));
    auto* add = new QVBoxLayout(fraAddCurve);
    add->addWidget(optAddCurve[1]);
    add->addWidget(optAddCurve[0]);
    cmdOK = benannt(new QPushButton(QStringLiteral("&Zeichne Kurve")), QStringLiteral("cmdOK"));
    cmdEsc = benannt(new QPushButton(QStringLiteral("&Abbrechen")), QStringLiteral("cmdEsc"));
    platform::StandardKnopf(this, cmdOK);

    auto* g = new QGridLayout(this);
    g->addWidget(lblZ, 0, 0, 1, 2);
    g->addWidget(Label2, 1, 1);
    g->addWidget(optFunktionsart[0], 2, 0);
    g->addWidget(cmbDiagram, 2, 1);
    g->addWidget(Label3, 3, 1);
    g->addWidget(optFunktionsart[1], 4, 0);
    g->addWidget(cmbDiagram1, 4, 1);
    g->addWidget(fraAddCurve, 5, 0, 1, 2);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdEsc);
    g->addLayout(knoepfe, 6, 0, 1, 2);
    g->setColumnStretch(1, 1);
    // The empty row 7 takes any extra height, so the controls stay at the top.
    g->setRowStretch(7, 1);

    // Both combos write the same GrafikArt, so the last change wins. optFunktionsart_Click
    // therefore rewrites it from the combo that belongs to the chosen kind.
    connect(cmbDiagram, &QComboBox::currentIndexChanged, this, [this] { cmbDiagram_Click(); });
    connect(cmbDiagram1, &QComboBox::currentIndexChanged, this, [this] { cmbDiagram1_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(optFunktionsart[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) optFunktionsart_Click(i);
        });
    platform::HilfeTaste(this, kHilfeDiagrammwahl);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdEsc, &QPushButton::clicked, this, [this] { cmdEsc_Click(); });
}

void frmGraphInput::Form_Load() {
    const projekt::Projekt& p = projekt_;
    const bool diagrammOffen = shell::FormGeladen(dienste_.fenster.frmGraph2D);
    funktionen_ = FunktionsListe(p.bedingungen.ProzessModus, p.bedingungen.PhasenZustand);
    fuellen(cmbDiagram, funktionen_);
    // Filling the box already made index 0 current, so this call emits no signal. The explicit
    // click is what stores the kind of the first entry.
    cmbDiagram->setCurrentIndex(0);
    cmbDiagram_Click();
    reaktionen_ = ReaktionsListe(p.bedingungen.ProzessModus);
    fuellen(cmbDiagram1, reaktionen_);
    // Filling cmbDiagram1 fires its own signal and overwrites GrafikArt from the reaction list.
    // The option handling below sets it again from the combo that belongs to the chosen kind.
    cmbDiagram1->setCurrentIndex(0);
    // Any stored kind other than 1 counts as 0.
    const int art = grafik_.GrafikFunktionsart == 1 ? 1 : 0;
    // A button that is already checked emits no toggled when set again, so its click handler is
    // called directly.
    if (optFunktionsart[static_cast<std::size_t>(art)]->isChecked()) optFunktionsart_Click(art);
    else optFunktionsart[static_cast<std::size_t>(art)]->setChecked(true);
    lblZ->setText(QStringLiteral("charakterist. Funktion Z:  ") + QString::fromStdString(ZNameText(p.bedingungen.ProzessModus)));
    // New diagram is the default. The frame is shown only when a diagram window is loaded, so
    // without one the curve always goes into a new diagram.
    optAddCurve[0]->setChecked(true);
    fraAddCurve->setVisible(diagrammOffen);
    // The height in twips (4300 with the frame, 3500 without) is converted to pixels and never
    // drops below the size hint.
    const int hoehe = platform::px(diagrammOffen ? 4300 : 3500);
    resize(sizeHint().width(), std::max(hoehe, sizeHint().height()));
}

void frmGraphInput::cmbDiagram_Click() {
    grafik_.GrafikArt = static_cast<std::int16_t>(artVon(cmbDiagram, funktionen_));
}

void frmGraphInput::cmbDiagram1_Click() {
    grafik_.GrafikArt = static_cast<std::int16_t>(artVon(cmbDiagram1, reaktionen_));
}

void frmGraphInput::optFunktionsart_Click(int index) {
    grafik_.GrafikFunktionsart = static_cast<std::uint8_t>(index);
    // Only the combo of the chosen kind stays visible.
    cmbDiagram->setVisible(index == 0);
    cmbDiagram1->setVisible(index == 1);
    if (index == 0) cmbDiagram_Click();
    else cmbDiagram1_Click();
}

void frmGraphInput::cmdOK_Click() {
    // The graphics table is read once and then marked as read. On failure GrafikFilelesen has
    // already reported and unloaded, so nothing else happens.
    if (!grafik_.GrafikDateiGelesen) {
        bool erfolg = false;
        GrafikFilelesen(projekt_.optionen, grafik_, dienste_.fenster, erfolg);
        if (!erfolg) return;
        grafik_.GrafikDateiGelesen = true;
    }
    try {
        // For a new diagram the open diagram window is unloaded before the diagram is prepared.
        if (optAddCurve[0]->isChecked()) shell::FensterEntladen(dienste_.fenster.frmGraph2D);
        DiagrammVorbereiten(projekt_.komponenten, projekt_.modelle, projekt_.bedingungen, editor_, grafik_,
                            dienste_.fenster);
        // The draw command goes only to a diagram window that exists after preparation.
        if (shell::DiagrammFenster* d = dienste_.fenster.frmGraph2D) {
            d->befehl(shell::DiagrammBefehl::Zeichnen);
            d->fokus();
        }
        close();
        // The results window's graph button text changes only when that window is loaded.
        if (shell::FormGeladen(dienste_.fenster.frmCalcResults))
            dienste_.fenster.frmCalcResults->grafikKnopfText("Kurve zeichnen/einfügen");
    } catch (const std::exception& e) {
        platform::ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                               QStringLiteral("Die Kurve konnte nicht gezeichnet werden:\r\n") +
                                   QString::fromUtf8(e.what()),
                               platform::Symbol::Fehler);
    }
}

void frmGraphInput::cmdEsc_Click() { close(); }

void GrafikFilelesen(const projekt::Optionen& optionen, stand::Grafikstand& g, const shell::Fensterliste& fenster,
                     bool& erfolg) {
    // GrafikTabelleUebernehmen returns an error text, empty on success; erfolg passes the outcome
    // back to the caller.
    const auto fehler = GrafikTabelleUebernehmen(optionen, g);
    erfolg = !fehler;
    if (erfolg) return;
    platform::ui().meldung(QString::fromUtf8(kGrafikFehlerTitel), QString::fromStdString(*fehler),
                           platform::Symbol::Fehler);
    // After the error message, the input dialog listed in fenster is unloaded.
    shell::FensterEntladen(fenster.frmGraphInput);
}

}  // namespace vestral::diagrams
