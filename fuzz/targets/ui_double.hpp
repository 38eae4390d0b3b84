#pragma once

// The front end's readers report through the dialog services: the test double answers them.

#include "platform/ScriptedUi.hpp"

namespace vestral::fuzz {

inline void quietDialogs() {
    static platform::ScriptedUi ui;
    static platform::UiTausch tausch(ui);
    ui.leeren();
}

}  // namespace vestral::fuzz
