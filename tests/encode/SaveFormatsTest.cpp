/*
 * Pins the table of save formats and the functions that work on it. The table's order is part of
 * the contract, because a format can be looked up by its position as well as by its name.
 * Descriptions are compared in both languages, and the two extension functions are run over names
 * whose dots and separators are easy to confuse.
 */
#include <gtest/gtest.h>

#include "base/I18n.h"
#include "encode/SaveFormats.h"

using namespace pelmora;

TEST(SaveFormats, EachIsAKindWithOptionsFoundByNameOrNumber) {
    struct Expected {
        const char* name;
        FileKind kind;
        FileOptions options;
        const char* extension;
    } const expected[] = {
        {"bmp", FileKind::Bmp, {}, ".bmp"},
        {"bmp-rle8", FileKind::RunLengthBmp, {}, ".bmp"},
        {"gif87a", FileKind::Gif, {}, ".gif"},
        {"gif87a-interlaced", FileKind::Gif, {true, false}, ".gif"},
        {"gif89a-transparent", FileKind::Gif, {false, true}, ".gif"},
        {"gif89a-transparent-interlaced", FileKind::Gif, {true, true}, ".gif"},
        {"png", FileKind::Png, {}, ".png"},
        {"png-transparent", FileKind::Png, {false, true}, ".png"},
    };
    ASSERT_EQ(kSaveFormats.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const SaveFormat& f = kSaveFormats[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(std::string(f.name), expected[i].name);
        EXPECT_EQ(f.kind, expected[i].kind);
        EXPECT_EQ(f.options, expected[i].options);
        EXPECT_EQ(std::string(f.extension), expected[i].extension);
        EXPECT_EQ(SaveFormatNumber(f), static_cast<int>(i) + 1);
        // Comparing addresses requires the lookup to return the table's own entry, not a copy.
        EXPECT_EQ(FindSaveFormat(std::to_string(i + 1)), &f);
        EXPECT_EQ(FindSaveFormat(f.name), &f);
    }
    // Numbers run from 1 to 8, so 0 and 9 are the nearest ones outside.
    EXPECT_EQ(FindSaveFormat("0"), nullptr);
    EXPECT_EQ(FindSaveFormat("9"), nullptr);
    EXPECT_EQ(FindSaveFormat("tiff"), nullptr);
}

TEST(SaveFormats, DescriptionsAreInTheCurrentLanguage) {
    const char* const japanese[] = {
        "Windows BMP(非圧縮)", "Windows BMP(RLE圧縮)", "GIF87a(Non-Interlaced)",
        "GIF87a(Interlaced)",  "透明化GIF(89a, Ni)",   "透明化GIF(89a, i)",
        "PNG ﾌｧｲﾙ(*.png)",     "透過PNG ﾌｧｲﾙ(*.png)",
    };
    const char* const english[] = {
        "Windows BMP, uncompressed",
        "Windows BMP, RLE8 compressed",
        "GIF87a, not interlaced",
        "GIF87a, interlaced",
        "GIF89a, colour 0 transparent, not interlaced",
        "GIF89a, colour 0 transparent, interlaced",
        "PNG, indexed (*.png)",
        "PNG, indexed, colour 0 transparent (*.png)",
    };
    for (size_t i = 0; i < kSaveFormats.size(); ++i) {
        EXPECT_EQ(SaveFormatDescription(kSaveFormats[i]), japanese[i]);
        i18n::SetLanguage("en");
        EXPECT_EQ(SaveFormatDescription(kSaveFormats[i]), english[i]);
        // The language outlasts the call, so it goes back to Japanese for the next round's first
        // check and for later tests.
        i18n::SetLanguage("ja");
    }
}

TEST(SaveFormats, ExtensionIsReplacedAfterTheLastSeparatorOnly) {
    // Only the last dot of the last path part counts: a.b.c loses just .c, and the dot in x.y/pic
    // belongs to the folder. In .hidden the leading dot starts the extension, which leaves an
    // empty stem.
    struct Case {
        const char* name;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"pic.bmp", ".gif", "pic.gif"},
        {"pic", ".bmp", "pic.bmp"},
        {"a.b.c", ".bmp", "a.b.bmp"},
        {"x.y/pic", ".gif", "x.y/pic.gif"},
        {"/tmp/x.y/pic.bmp", ".gif", "/tmp/x.y/pic.gif"},
        {"画像.データ/表.bmp", ".gif", "画像.データ/表.gif"},
        {".hidden", ".bmp", ".bmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ForceExtensionUtf8(c.name, c.ext), c.expected) << c.name;
    }
}

TEST(SaveFormats, WindowsNamesAreUtf8WithEverySeparator) {
    // Backslash and the drive colon separate too. If the backslash did not, sub.v1\pic would be
    // cut at the folder's dot and become sub.gif.
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"sub.v1/pic", "sub.v1/pic.gif"},
        {"sub.v1\\pic", "sub.v1\\pic.gif"},
        {"C:\\x.y/z.w\\pic.bmp", "C:\\x.y/z.w\\pic.gif"},
        {"d:pic", "d:pic.gif"},
        {"café.bmp", "café.gif"},
        {"表示.ソ", "表示.gif"},  // 表 and ソ end in 0x5C in Shift-JIS, not in UTF-8
        {"ヒカリ", "ヒカリ.gif"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ForceExtensionWindows(c.name, ".gif"), c.expected) << c.name;
    }
}
