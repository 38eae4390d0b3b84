#pragma once

// Helpers the windows of this module share: messages through the program's UiServices, the
// handler guard and the pair stepping of the two binary-parameter windows.

#include "databank/BankDialoge.hpp"
#include "databank/Meldung.hpp"
#include "platform/Handlerschutz.hpp"
#include "platform/UiServices.hpp"
#include "shell/Declare.hpp"
#include "shell/Routinen.hpp"

#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>

namespace vestral::reaction {

inline void zeigen(const databank::Meldung& m) { databank::UiMelder(platform::ui())(m); }

// "System >>" (0) and "System <<" (1).
inline std::array<QPushButton*, 2> schrittKnoepfe(QWidget* eltern, const std::function<void(int)>& klick) {
    std::array<QPushButton*, 2> b{};
    const std::array<QString, 2> text{QStringLiteral("System >>"), QStringLiteral("System <<")};
    for (int m = 0; m < 2; ++m) {
        auto* k = new QPushButton(text[static_cast<std::size_t>(m)], eltern);
        k->setObjectName(QStringLiteral("vor_rueck_%1").arg(m));
        k->setAutoDefault(false);
        platform::verbinde(k, &QPushButton::clicked, eltern, [klick, m] { klick(m); });
        b[static_cast<std::size_t>(m)] = k;
    }
    return b;
}

// The pair number after a step (index 0 forward, 1 back); past either end a beep and the end.
inline int paarSchritt(int nr, int anzahl, int index) {
    nr += index == 0 ? 1 : -1;
    if (nr > anzahl || nr < 1) {
        platform::ui().piep();
        nr = std::clamp(nr, 1, std::max(anzahl, 1));
    }
    return nr;
}

// "i = name" with the name's trailing blanks removed.
inline QString stoffZeile(const projekt::Stoffliste& stoffe, int i) {
    const std::string name = shell::RTrim(stoffe.oderLeer(i).Komponente.Name);
    return QStringLiteral("%1 = %2").arg(i).arg(QString::fromStdString(name));
}

inline constexpr const char* kTitelNichtMoeglich = "Ausführung nicht möglich";

// A failure inside a handler ends that handler with a message; the window stays usable.
inline void sicherAusfuehren(const std::function<void()>& handler) { platform::geschuetzt(QString(), handler); }

}  // namespace vestral::reaction
