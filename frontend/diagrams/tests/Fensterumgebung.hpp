#pragma once

// Surroundings of a diagram-window test: the scripted dialogs, the registered windows, a plain
// project with a diagram 0..1 x 0..100 in the test's own session, and a 1280 x 1024 screen.

#include "diagrams/FensterDienste.hpp"
#include "diagrams/frmGraph2D.hpp"

#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"

#include <QCoreApplication>

#include <memory>

namespace vestral::diagrams::test {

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
