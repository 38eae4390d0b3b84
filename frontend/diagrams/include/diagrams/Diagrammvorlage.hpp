#pragma once

// Diagram templates without the window: the two file dialogs, saving and loading the whole
// chart, and what the window takes over from a loaded chart (curve slots, drawn marks, the
// measured-point set and the shown bounds).

#include "diagrams/Kurvenspeicher.hpp"
#include "platform/Chartmodell.hpp"
#include "platform/UiServices.hpp"

#include <QString>

#include <array>
#include <optional>
#include <string>

namespace vestral::diagrams {

platform::DateiFilter VorlageSpeichernDialog(const std::string& ordner);
platform::DateiFilter VorlageLadenDialog(const std::string& ordner);

// Folder of a chosen file, absolute, ending with "/".
std::string VorlagenOrdner(const QString& datei);

// Saves the chart (both groups' points included) atomically; on failure the message to show. A
// chart the template reader would refuse is not written, the message naming the item.
std::optional<QString> VorlageSpeichern(const platform::Chartmodell& m, const QString& datei);

// Reads a template. On failure no model and the message "Vorlage konnte nicht gelesen werden:
// <reason>"; a file that is no template of this window (too few series or labels) fails too.
struct VorlageGeladen {
    std::optional<platform::Chartmodell> modell;
    QString meldung;
};
VorlageGeladen VorlageLaden(const QString& datei);

// Series of group 1 with the marks: 26..30 extent marks, 31/32 start and 33/34 end of the
// pure-substance marks.
inline constexpr int kErsteMarkenreihe = 26;

// What a loaded chart holds. Curves are series 1..24 with at least one point; the bounds
// series 25 counts for nothing.
struct Vorlagenstand {
    std::array<bool, kMaxKurven + 1> kurve{};                          // index = slot
    std::array<bool, kReihenGruppe1 - kErsteMarkenreihe + 1> marke{};  // index = series - 26
    bool messpunkte = false;
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;  // shown bounds of X and Y

    int kurven() const;
    bool markeGezeichnet(int reihe) const { return marke.at(std::size_t(reihe - kErsteMarkenreihe)); }
    bool irgendeineMarke() const;
};
Vorlagenstand VorlagenstandLesen(const platform::Chartmodell& m);

}  // namespace vestral::diagrams
