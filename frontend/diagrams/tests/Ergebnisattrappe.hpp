#pragma once

// A result window as the registry shows it to the diagram windows: open or not, and the
// captions of its diagram command.

#include "shell/Dienste.hpp"

#include <QStringList>

namespace vestral::diagrams::test {

class Ergebnisattrappe : public shell::ErgebnisFenster {
public:
    bool offen = false;
    QStringList texte;
    void zeigen(bool) override { offen = true; }
    void entladen() override { offen = false; }
    bool geladen() const override { return offen; }
    void grafikKnopfText(const std::string& text) override {
        texte << QString::fromStdString("cmdGrafik=" + text);
    }
};

}  // namespace vestral::diagrams::test
