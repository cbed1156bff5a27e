#include "data/Sjis.h"

#include "data/SjisChar.h"

namespace pelmora {

std::string SjisToUtf8(std::string_view sjis) {
    std::string out;
    out.reserve(sjis.size() * 2);
    size_t i = 0;
    while (i < sjis.size()) {
        const auto c = static_cast<unsigned char>(sjis[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A lead byte takes the next byte with it, whatever it is, so a broken pair
        // is one replacement and its second byte is never read as a character.
        const size_t len = (IsSjisLeadByte(c) && i + 1 < sjis.size()) ? 2 : 1;
        // 0x80 alone is no character of Shift-JIS. The Windows table maps it to
        // the invisible control character U+0080, glibc's has nothing for it; a
        // name shows it as a replacement on both systems.
        const bool none = c == 0x80 || (IsSjisLeadByte(c) && len == 1);
        if (none || !detail::AppendSjisChar(sjis.substr(i, len), out)) {
            out += "\xEF\xBF\xBD";
        }
        i += len;
    }
    return out;
}

}  // namespace pelmora
