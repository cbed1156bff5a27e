// Writes the code page 932 table of the builds that have no converter of
// their own (the web build), read off this system's converter:
//   pelmora-cp932-table OUTPUT
// OUTPUT is a C++ fragment. Each character is keyed by its code: the byte
// itself for 0x80-0xFF alone, lead byte * 256 + second byte for a pair.
// kCp932Ranges lists the codes the converter knows, in order, as ranges of
// consecutive codes: a range whose code points run on one by one from `value`
// (kCp932Linear set in `count`), or one whose code points are kCp932Points
// from index `value` on. Codes below 0x80 are ASCII and not listed.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "data/Sjis.h"
#include "data/SjisChar.h"

namespace {

// A run of consecutive codes with consecutive code points this long or longer
// is kept as a linear range; shorter ones cost less in kCp932Points.
constexpr size_t kLinearRun = 4;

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

struct Char {
    unsigned code;
    unsigned point;
};

struct Range {
    unsigned first;
    size_t count;
    bool linear;
    unsigned value;
};

// Every code the converter knows, in order of code.
std::vector<Char> KnownChars() {
    std::vector<Char> chars;
    for (unsigned c = 0x80; c <= 0xFF; ++c) {
        const char byte = static_cast<char>(c);
        if (const unsigned point = Lookup(std::string_view(&byte, 1))) {
            chars.push_back({c, point});
        }
    }
    for (unsigned lead = 0x81; lead <= 0xFF; ++lead) {
        if (!pelmora::IsSjisLeadByte(static_cast<unsigned char>(lead))) {
            continue;
        }
        for (unsigned trail = 0; trail <= 0xFF; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            if (const unsigned point = Lookup(std::string_view(pair, 2))) {
                chars.push_back({lead << 8 | trail, point});
            }
        }
    }
    return chars;
}

void Split(const std::vector<Char>& chars, std::vector<Range>& ranges,
           std::vector<unsigned>& points) {
    for (size_t i = 0; i < chars.size();) {
        size_t run = 1;
        while (i + run < chars.size() && chars[i + run].code == chars[i].code + run &&
               chars[i + run].point == chars[i].point + run) {
            ++run;
        }
        if (run >= kLinearRun) {
            ranges.push_back({chars[i].code, run, true, chars[i].point});
            i += run;
            continue;
        }
        Range* last = ranges.empty() ? nullptr : &ranges.back();
        if (last && !last->linear && last->first + last->count == chars[i].code) {
            ++last->count;
        } else {
            ranges.push_back({chars[i].code, 1, false, static_cast<unsigned>(points.size())});
        }
        points.push_back(chars[i].point);
        ++i;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pelmora-cp932-table OUTPUT\n");
        return 2;
    }
    std::vector<Range> ranges;
    std::vector<unsigned> points;
    Split(KnownChars(), ranges, points);

    std::ofstream out(argv[1], std::ios::binary);
    out << "// Made by pelmora-cp932-table from the build system's converter.\n"
           "struct Cp932Range {\n"
           "    unsigned short first;\n"
           "    unsigned short count;\n"
           "    unsigned short value;\n"
           "};\n"
           "static constexpr unsigned short kCp932Linear = 0x8000;\n"
           "static constexpr Cp932Range kCp932Ranges[] = {"
        << std::hex;
    for (size_t i = 0; i < ranges.size(); ++i) {
        const Range& r = ranges[i];
        out << (i % 4 == 0 ? "\n    " : " ") << "{0x" << r.first << ", 0x"
            << (r.count | (r.linear ? 0x8000u : 0u)) << ", 0x" << r.value << "},";
    }
    out << "\n};\nstatic constexpr unsigned short kCp932Points[] = {";
    for (size_t i = 0; i < points.size(); ++i) {
        out << (i % 12 == 0 ? "\n    " : " ") << "0x" << points[i] << ",";
    }
    out << "\n};\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "pelmora-cp932-table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
