#pragma once

// Surroundings of a diagram-window test: the scripted dialogs, the registered windows, a plain
// project with a diagram 0..1 x 0..100 in the test's own session, and a 1280 x 1024 screen.

#include "diagrams/FensterDienste.hpp"
#include "diagrams/Skalierungspanel.hpp"
#include "diagrams/frmGraph2D.hpp"

#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <memory>

namespace vestral::diagrams::test {

// Bounds typed as a user types them, the window active: "Koordinaten" from the menu, each box
// reached with Enter from x(min) and typed over (a box selects its text when it gets the focus; an
// empty text leaves it as it is), or pasted over with Ctrl+V, then OK clicked.
inline void KoordinatenTippen(frmGraph2D* f, const std::array<QString, 4>& texte, bool einfuegen = false) {
    f->mnuCoord->trigger();
    for (std::size_t i = 1; i <= 4; ++i) {
        QWidget* box = QApplication::focusWidget();
        QCOMPARE(box, static_cast<QWidget*>(f->skalierungsPanel->coord[i]));
        if (!texte[i - 1].isEmpty() && einfuegen) {
            QApplication::clipboard()->setText(texte[i - 1]);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else if (!texte[i - 1].isEmpty()) {
            QTest::keyClicks(box, texte[i - 1]);
        }
        QTest::keyClick(box, Qt::Key_Return);
    }
    QTest::mouseClick(f->skalierungsPanel->cmdCoord_OK, Qt::LeftButton);
}

// The Y axis switched between linear and logarithmic on the tab "log <=> lin" of the settings.
inline void YLogSchalten(frmGraph2D* f) {
    f->findChild<QAction*>(QStringLiteral("mnuDesignMore"))->trigger();
    auto* reiter = f->findChild<QTabWidget*>(QStringLiteral("tabDesign"));
    for (int i = 0; i < reiter->count(); ++i)
        if (reiter->tabText(i).trimmed() == QStringLiteral("log <=> lin")) reiter->setCurrentIndex(i);
    QTest::mouseClick(f->skalierungsPanel->cmdYLog, Qt::LeftButton);
}

struct Fensterumgebung {
    std::unique_ptr<platform::ScriptedUi> ui;
    std::unique_ptr<platform::UiTausch> tausch;
    shell::Sitzung sitzung;
    shell::Dienste d_;
    DiagrammFensterDienst dienst{sitzung, d_};
    AuswahlFensterDienst auswahl{sitzung, d_};

    projekt::Projekt& p() { return sitzung.projekt; }
    stand::Grafikstand& g() { return sitzung.grafik; }
    frmGraph2D* w() { return dienst.fenster(); }

    void einrichten() {
        ui = std::make_unique<platform::ScriptedUi>();
        tausch = std::make_unique<platform::UiTausch>(*ui);
        sitzung = shell::Sitzung{};
        p().umgebung.Zeilenumbruch = "\r\n ";
        p().optionen.Trennzeichen = ";";
        p().bedingungen.AnfangsEndDefinition = 1;
        g().GrafikArt = 3;
        g().Diagramm = {0.0f, 0.0f, 1.0f, 100.0f, "Xi / kmol", "T / K", "Reaktionstemperatur T"};
        FensterAnmelden(d_, dienst, auswahl);
        frmGraph2D::bildschirmVorgeben(QSize(1280, 1024));
    }
    void abbauen() {
        entladen();
        frmGraph2D::bildschirmVorgeben(std::nullopt);
        tausch.reset();
    }
    // A freshly loaded window.
    frmGraph2D* laden() {
        entladen();
        dienst.zeigen(false);
        return w();
    }

private:
    void entladen() {
        dienst.entladen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace vestral::diagrams::test
