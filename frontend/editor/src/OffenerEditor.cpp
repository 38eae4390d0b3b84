#include "editor/OffenerEditor.hpp"

namespace vestral::editor {

namespace {
OffenerEditor* offen = nullptr;
}

void OffenenEditorSetzen(OffenerEditor* editor) { offen = editor; }

OffenerEditor* OffenerEditorHolen() { return offen; }

void EditorBoxSetzen(OffenerEditor& editor, int k, const std::string& text) {
    editor.Modell().TextSetzen(k, text);
    editor.BoxGeaendert(k);
}

}  // namespace vestral::editor
