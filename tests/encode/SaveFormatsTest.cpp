#include <gtest/gtest.h>

#include "base/I18n.h"
#include "encode/SaveFormats.h"

using namespace pelmora;

TEST(SaveFormats, FiltersGiveTheirExtensionAndGifArguments) {
    for (const SaveFormat& f : kSaveFormats) {
        EXPECT_EQ(FindSaveFormat(std::to_string(f.filter)), &f);
        EXPECT_EQ(FindSaveFormat(f.name), &f);
        if (f.gif) {
            EXPECT_EQ(f.interlace, 1 - f.filter % 2) << f.filter;
            EXPECT_EQ(f.transparent, f.filter >= 5 ? 0 : -1) << f.filter;
        }
        if (f.png) {
            EXPECT_EQ(std::string(f.extension), ".png");
            EXPECT_EQ(f.transparent, f.filter == 8 ? 0 : -1) << f.filter;
        }
    }
    ASSERT_EQ(kSaveFormats.size(), 8u);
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
        EXPECT_EQ(std::string(kSaveFormats[i].description), japanese[i]);
        EXPECT_EQ(SaveFormatDescription(kSaveFormats[i]), japanese[i]);
        i18n::SetLanguage("en");
        EXPECT_EQ(SaveFormatDescription(kSaveFormats[i]), english[i]);
        i18n::SetLanguage("ja");
    }
}

TEST(SaveFormats, ExtensionIsReplacedAfterTheLastSeparatorOnly) {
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
