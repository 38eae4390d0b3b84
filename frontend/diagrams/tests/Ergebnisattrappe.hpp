#pragma once

// A result window as the registry shows it to the diagram windows: open or not, and the button
// captions it was given.

#include "shell/Dienste.hpp"

#include <QStringList>

namespace vestral::diagrams::test {

class Ergebnisattrappe : public shell::FensterDienst {
public:
    bool offen = false;
    QStringList texte;
    void zeigen(bool) override { offen = true; }
    void entladen() override { offen = false; }
    bool geladen() const override { return offen; }
    void knopfTextSetzen(const std::string& knopf, const std::string& text) override {
        texte << QString::fromStdString(knopf + "=" + text);
    }
};

}  // namespace vestral::diagrams::test
