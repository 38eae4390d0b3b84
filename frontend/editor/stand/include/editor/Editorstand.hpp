#pragma once

// What the data editor keeps while the program runs; not part of the project file.

namespace vestral::editor {

struct Editorstand {};

}  // namespace vestral::editor
