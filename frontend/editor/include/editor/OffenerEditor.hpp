#pragma once

// The substance data editor as other windows reach it while it is open: its box model and the
// window that shows it. The editor window enters itself into its place when it loads and leaves
// it when it unloads; the estimation window writes its results through it without knowing the
// window class.

#include "editor/StoffdatenEditor.hpp"

namespace vestral::editor {

class OffenerEditor {
public:
    virtual ~OffenerEditor() = default;
    virtual StoffdatenEditor& Modell() = 0;
    // Box k of the model was written from outside (change handling done): the window shows it.
    virtual void BoxGeaendert(int k) = 0;
};

// The open editor, kept by the editor module's registration for as long as the windows live.
struct OffenerEditorPlatz {
    OffenerEditor* offen = nullptr;  // nullptr: no editor is open
};

// Writes a box of the open editor as typing does and lets the window show it.
void EditorBoxSetzen(OffenerEditor& editor, int k, const std::string& text);

}  // namespace vestral::editor
