// Shift-JIS names as the catalog stores them: the same UTF-8 on every system,
// whichever converter (iconv, the Windows code page functions) is underneath.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/Sjis.h"

namespace pelmora {
namespace {

// The texts are std::string, not char pointers, so that a case can hold a zero byte.
struct Case {
    const char* what;
    std::string sjis;
    std::string utf8;
};

// EF BF BD is U+FFFD, the replacement character, and the damaged cases pin down how many bytes one
// of them stands for. 0x80 alone costs one byte, so both letters of a, 0x80, z survive; 81 20 x
// loses the whole pair, its space included, and keeps the x. In a new case no hex digit may follow
// a \x escape directly, since the compiler would read it as part of the escape.
TEST(Sjis, NamesConvertAndDamagedBytesBecomeReplacementCharacters) {
    const Case cases[] = {
        {"ASCII, backslash and tilde as they are", "Nc10.bin\\~", "Nc10.bin\\~"},
        {"half-width katakana", "\xB1\xB2\xDD", "ｱｲﾝ"},
        {"kanji and kana", "\x8A\xBF\x8E\x9A\x82\xA0", "漢字あ"},
        {"wave dash and full-width tilde as Windows has them", "\x81\x60", "\xEF\xBD\x9E"},
        {"NEC special row", "\x87\x40", "\xE2\x91\xA0"},
        {"IBM extension", "\xFA\x40", "\xE2\x85\xB0"},
        {"user-defined area into the private use area", "\xF0\x40", "\xEE\x80\x80"},
        {"0x80 as a trail byte", "\x81\x80", "\xC3\xB7"},
        {"0x80 alone is no character", "a\x80z", "a\xEF\xBF\xBDz"},
        {"0xA0 and 0xFD to 0xFF are none", "\xA0\xFD\xFE\xFF",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a broken pair is one replacement", "\x81\x20x", "\xEF\xBF\xBDx"},
        {"a pair with no character in it", "\x85\x40.", "\xEF\xBF\xBD."},
        {"a lead byte at the end", "ab\x82", "ab\xEF\xBF\xBD"},
        {"a zero byte stays", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8) << c.what;
    }
}

// Takes the hash so far and returns the new one, so that one digest can run on over many strings:
// start from the FNV-1a offset basis and pass each result back in.
uint64_t Fnv1a(const std::string& bytes, uint64_t hash) {
    // Read as signed char, bytes from 0x80 up would widen to negative numbers and flip the upper
    // bits of the hash too.
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// Every one-byte input, and every two-byte input after each lead byte, as one
// digest per row. The digests come from glibc's CP932 table with 0x80 alone
// read as no character; the Windows table gives the same.
TEST(Sjis, TheWholeTableConvertsAsOnEverySystem) {
    struct Row {
        int lead;  // 0 for the one-byte inputs
        uint64_t digest;
    };
    const Row rows[] = {
        {0x00, 0xD31A5DEC13070792ull}, {0x81, 0x9D533B6886CFD800ull}, {0x82, 0x32A28805F2540353ull},
        {0x83, 0xF9E40448515ECB2Aull}, {0x84, 0x9A7EBBA5A5F4A414ull}, {0x85, 0x8FCCA8EE980BAD25ull},
        {0x86, 0x8FCCA8EE980BAD25ull}, {0x87, 0x0593C1F69162A10Bull}, {0x88, 0xB92BA9A6900DD9B5ull},
        {0x89, 0x0F69B2EEDC1A695Aull}, {0x8A, 0x0454405F7E741EE2ull}, {0x8B, 0xE47339B362596CCBull},
        {0x8C, 0x0126C51C71023934ull}, {0x8D, 0x1457161BD221B193ull}, {0x8E, 0x78E47ED9119FD095ull},
        {0x8F, 0xDAE1BDEF5C814067ull}, {0x90, 0x58F6B7B1F4147DDCull}, {0x91, 0x2C7AB66340325EC2ull},
        {0x92, 0x4C65370CCE6CB76Cull}, {0x93, 0xC3BCC84AC91107D2ull}, {0x94, 0x503BCD8E5EEEA72Cull},
        {0x95, 0xF9A5FE6C3A7E1747ull}, {0x96, 0x5212DCF073DB0956ull}, {0x97, 0x87646DEB4DD26824ull},
        {0x98, 0x551D90CB2513E2AAull}, {0x99, 0xDA48E35F96172AC3ull}, {0x9A, 0xECC6869AF718F69Dull},
        {0x9B, 0xBA5729C7D85D6E9Dull}, {0x9C, 0xF258310438EB7BD9ull}, {0x9D, 0x7BCE236BACB98B37ull},
        {0x9E, 0xE27159D1D2D35BB9ull}, {0x9F, 0xD90DF5E35F5CA999ull}, {0xE0, 0x0FB9A03AD52A68EDull},
        {0xE1, 0x1415B835AB95B129ull}, {0xE2, 0x621411A60A7F14C0ull}, {0xE3, 0x6992313651310CB9ull},
        {0xE4, 0xC84C2EF20F43BED4ull}, {0xE5, 0xB69D47570CF191EFull}, {0xE6, 0x6D5252730F612654ull},
        {0xE7, 0xA13E446DCE829E45ull}, {0xE8, 0xFAEC22937D7AF638ull}, {0xE9, 0xA67F5E73230DCE7Eull},
        {0xEA, 0x1299BEEADC5BD057ull}, {0xEB, 0x8FCCA8EE980BAD25ull}, {0xEC, 0x8FCCA8EE980BAD25ull},
        {0xED, 0xA21D2361CBF8DB0Bull}, {0xEE, 0x16A3DDA0EB327A71ull}, {0xEF, 0x8FCCA8EE980BAD25ull},
        {0xF0, 0x143D58BCC59B6FB1ull}, {0xF1, 0xA52F3E8F0808FC45ull}, {0xF2, 0xE85E31A9479C8CD1ull},
        {0xF3, 0x586D2D240364400Dull}, {0xF4, 0x28F8987AC543DED9ull}, {0xF5, 0xF0B77CEA68ABA545ull},
        {0xF6, 0xC67C1AB076DF2A29ull}, {0xF7, 0x046A32302FF4E27Dull}, {0xF8, 0x0D3CFCED9C12BB21ull},
        {0xF9, 0x3E8A4024B15C10C5ull}, {0xFA, 0xB430CA170B919960ull}, {0xFB, 0x20E4CF33F3486509ull},
        {0xFC, 0x2F3BA357E43A53BDull},
    };
    int checked = 0;
    for (const Row& row : rows) {
        // Each row starts from the offset basis again, so one wrong row does not spoil the digests
        // after it.
        uint64_t hash = 14695981039346656037ull;
        for (int b = 0; b < 256; ++b) {
            // Both forms fix the length themselves, so b = 0 stays in the input as a zero byte
            // instead of ending it.
            const std::string in =
                row.lead == 0 ? std::string(1, static_cast<char>(b))
                              : std::string{static_cast<char>(row.lead), static_cast<char>(b)};
            // The newline marks where one output ends; without it, ab then c would hash the same
            // as a then bc.
            hash = Fnv1a(SjisToUtf8(in) + '\n', hash);
        }
        EXPECT_EQ(hash, row.digest) << "row 0x" << std::hex << row.lead;
        // A lead byte that IsSjisLeadByte denies adds 0, so the count falls short even when its
        // digest is right.
        checked += row.lead == 0 || IsSjisLeadByte(static_cast<unsigned char>(row.lead));
    }
    // 1 + 31 (0x81 to 0x9F) + 29 (0xE0 to 0xFC) = 61.
    EXPECT_EQ(checked, 61);  // the one-byte row and all 60 lead bytes
}

}  // namespace
}  // namespace pelmora
