// Writes the code page 932 table of the builds that have no converter of
// their own (the web build), read off this system's converter:
//   pelmora-cp932-table OUTPUT
// OUTPUT is a C++ fragment with two arrays of UTF-16 code units, 0 where the
// converter has no character: kCp932Single for the bytes 0x80-0xFF alone and
// kCp932Double for every lead byte followed by every second byte.
#include <cstdio>
#include <fstream>
#include <string>

#include "data/Sjis.h"
#include "data/SjisChar.h"

namespace {

// The code point of a UTF-8 character of at most three bytes (code page 932
// has nothing outside the Basic Multilingual Plane); 0 for anything else.
unsigned CodePoint(const std::string& utf8) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    switch (utf8.size()) {
        case 1:
            return b(0);
        case 2:
            return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
        case 3:
            return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
        default:
            return 0;
    }
}

unsigned Lookup(std::string_view bytes) {
    std::string utf8;
    return pelmora::detail::AppendSjisChar(bytes, utf8) ? CodePoint(utf8) : 0;
}

void Row(std::ofstream& out, const unsigned* values, int count) {
    for (int i = 0; i < count; ++i) {
        out << (i % 16 == 0 ? "\n    " : " ") << "0x" << std::hex << values[i] << std::dec << ",";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelmora-cp932-table OUTPUT\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Made by pelmora-cp932-table from the build system's converter.\n"
           "static constexpr unsigned short kCp932Single[128] = {";
    unsigned values[256];
    for (int c = 0x80; c <= 0xFF; ++c) {
        const char byte = static_cast<char>(c);
        values[c - 0x80] = Lookup(std::string_view(&byte, 1));
    }
    Row(out, values, 128);
    out << "\n};\nstatic constexpr unsigned short kCp932Double[][256] = {";
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        if (!pelmora::IsSjisLeadByte(static_cast<unsigned char>(lead))) {
            continue;
        }
        for (int trail = 0; trail <= 0xFF; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            values[trail] = Lookup(std::string_view(pair, 2));
        }
        out << "\n    {";
        Row(out, values, 256);
        out << "\n    },";
    }
    out << "\n};\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "pelmora-cp932-table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
