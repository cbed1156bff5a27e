// Shift-JIS (code page 932) text as the catalog stores it.
#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// Converts code page 932 bytes to UTF-8. Bytes that are no valid character
// become U+FFFD, so a damaged name still shows.
std::string SjisToUtf8(std::string_view sjis);

// True when `c` is the lead byte of a double-byte character of code page 932.
constexpr bool IsSjisLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

}  // namespace pelmora
