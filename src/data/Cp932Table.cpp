/*
 * Converts one code page 932 character to UTF-8 using sorted ranges of codes. A range either maps
 * its codes to consecutive code points or points into a separate list of them. Zero means "no such
 * character" on the way through, and a failed conversion leaves the output string untouched.
 */
#include "data/Cp932Table.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "data/Sjis.h"

namespace pelmora::detail {

namespace {

#include "Cp932Table.inc"

// The code point of a code (a byte 0x80-0xFF alone, or lead * 256 + second
// byte) from the ranges; 0 when code page 932 has no such character.
unsigned Lookup(unsigned code) {
    // Finds the first range starting beyond the code; the one before it is the only candidate,
    // which needs the ranges sorted by `first`.
    const auto after =
        std::upper_bound(std::begin(kCp932Ranges), std::end(kCp932Ranges), code,
                         [](unsigned c, const Cp932Range& r) { return c < r.first; });
    if (after == std::begin(kCp932Ranges)) {
        return 0;
    }
    const Cp932Range& r = *std::prev(after);
    const unsigned count = r.count & ~unsigned{kCp932Linear};
    const unsigned index = code - r.first;
    if (index >= count) {
        return 0;
    }
    return (r.count & kCp932Linear) != 0 ? r.value + index : kCp932Points[r.value + index];
}

void AppendUtf8(unsigned cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Three bytes carry 16 bits: U+3042 becomes E3 81 82.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool AppendCp932FromTable(std::string_view bytes, std::string& out) {
    if (bytes.empty() || bytes.size() > 2) {
        return false;
    }
    const auto first = static_cast<unsigned char>(bytes[0]);
    unsigned cp = 0;
    if (bytes.size() == 1) {
        // NUL is answered early because a zero `cp` means failure below. Two bytes without a lead
        // byte also end there.
        if (first == 0) {
            out += '\0';
            return true;
        }
        cp = first < 0x80 ? first : Lookup(first);
    } else if (IsSjisLeadByte(first)) {
        cp = Lookup(unsigned{first} << 8 | static_cast<unsigned char>(bytes[1]));
    }
    if (cp == 0) {
        return false;
    }
    AppendUtf8(cp, out);
    return true;
}

}  // namespace pelmora::detail
