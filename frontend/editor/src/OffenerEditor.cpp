/*
 * Sets an editor box's text through its model, then reports that box changed.
 */
#include "editor/OffenerEditor.hpp"

namespace vestral::editor {

void EditorBoxSetzen(OffenerEditor& editor, int k, const std::string& text) {
    editor.Modell().TextSetzen(k, text);
    editor.BoxGeaendert(k);
}

}  // namespace vestral::editor
