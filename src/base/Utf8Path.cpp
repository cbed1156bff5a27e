/*
 * Copies the bytes unchanged between char and char8_t, because std::filesystem reads and writes
 * UTF-8 on every platform only through char8_t.
 */
#include "base/Utf8Path.h"

namespace pelmora {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace pelmora
