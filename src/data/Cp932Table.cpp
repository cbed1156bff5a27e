#include "data/Cp932Table.h"

#include <cstdint>

#include "data/Sjis.h"

namespace pelmora::detail {

namespace {

#include "Cp932Table.inc"

// Rows of kCp932Double by lead byte: 0x81-0x9F, then 0xE0-0xFC.
int LeadRow(unsigned char lead) {
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 0x1F;
}

void AppendUtf8(unsigned cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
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
        cp = first < 0x80 ? first : kCp932Single[first - 0x80];
        if (first == 0) {
            out += '\0';
            return true;
        }
    } else if (IsSjisLeadByte(first)) {
        cp = kCp932Double[LeadRow(first)][static_cast<unsigned char>(bytes[1])];
    }
    if (cp == 0) {
        return false;
    }
    AppendUtf8(cp, out);
    return true;
}

}  // namespace pelmora::detail
