#pragma once

// Files replaced in one step: the new contents go to a temporary file in the same folder, which
// is flushed and then renamed over the target. On failure the old file stays as it was.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace vestral {

struct FileWriteResult {
    bool ok = true;
    std::string error;  // why the file was not replaced (empty on success)
    explicit operator bool() const { return ok; }
};

// Replaces `target` with `contents` (bytes as given).
FileWriteResult writeFileAtomic(const std::filesystem::path& target, std::string_view contents);
// Replaces `target` with what `writer` puts into the stream; a false return or a failed stream
// leaves the old file.
FileWriteResult writeFileAtomic(const std::filesystem::path& target,
                                const std::function<bool(std::ostream&)>& writer);

}  // namespace vestral
