#include "common/atomic_file.hpp"

namespace vestral {
FileWriteResult writeFileAtomic(const std::filesystem::path&, std::string_view) { return {false, "not written"}; }
FileWriteResult writeFileAtomic(const std::filesystem::path&, const std::function<bool(std::ostream&)>&) { return {false, "not written"}; }
}  // namespace vestral
