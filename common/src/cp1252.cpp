#include "common/cp1252.hpp"

namespace vestral {
std::string cp1252ToUtf8(std::string_view bytes) { return std::string(bytes); }
std::string utf8ToCp1252(std::string_view utf8, bool*) { return std::string(utf8); }
}  // namespace vestral
