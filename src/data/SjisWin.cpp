/*
 * Converts one code page 932 character to UTF-8 by way of UTF-16; the flag makes invalid bytes
 * fail instead of becoming a default character.
 */
#include "base/WinApi.h"
#include "base/WinUtf.h"
#include "data/SjisChar.h"

namespace pelmora::detail {

bool AppendSjisChar(std::string_view bytes, std::string& out) {
    wchar_t wide[2];
    const int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(),
                                      static_cast<int>(bytes.size()), wide, 2);
    if (n <= 0) {
        return false;
    }
    out += WideToUtf8(std::wstring_view(wide, static_cast<size_t>(n)));
    return true;
}

}  // namespace pelmora::detail
