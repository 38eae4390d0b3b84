#include "platform/UiServices.hpp"

#include "platform/QtUiServices.hpp"

namespace vestral::platform {

namespace {
UiServices* g_ui = nullptr;
}

UiServices& ui() {
    if (!g_ui) {
        static QtUiServices standard;
        g_ui = &standard;
    }
    return *g_ui;
}

void uiSetzen(UiServices* dienste) { g_ui = dienste; }

}  // namespace vestral::platform
