// Names that are not ASCII through the whole command: arguments, folders, the
// catalog's Shift-JIS file names, what is printed, and files replaced in
// place. On Windows each of these once failed in its own way.
#include <gtest/gtest.h>

#include <string>

#include "Fixture.h"
#include "RunCli.h"
#include "base/Utf8Path.h"

using fixture::Bytes;
using fixture::Face;
using fixture::LayoutPlan;
using pelmora::PathFromUtf8;
namespace fs = std::filesystem;
using namespace clitest;

namespace {

// Entry 0 reads "絵10.bin" (Shift-JIS 0x8A 0x47 in the catalog), entry 1
// "NC11.BIN"; the folder "デモ" holds them as "絵10.bin" and "nc11.bin".
class Names : public ::testing::Test {
  protected:
    void SetUp() override {
        const Face face{1, 1, 0, 0, 1, 0, 0, 0, {}};
        const LayoutPlan plan{2, 2, 1, 0, {{face, face}}, {}};
        const auto layout = fixture::LayoutBytes(plan);
        fixture::WriteFile(dir_ / "Pelmora.dat",
                           fixture::CatalogBytes({{"\x8A\x47"
                                                   "10.bin",
                                                   "\x83\x65\x83\x58", layout},
                                                  {"NC11.BIN", "x", layout}}));
        fs::create_directory(dir_ / "デモ");
        auto pixels = [](int v) {
            return [v](int x, int y) { return static_cast<uint8_t>(v + x + y); };
        };
        auto frames = [](int, int f, char, int, int, int) { return static_cast<uint8_t>(5 + f); };
        fixture::WriteFile(dir_ / "デモ" / PathFromUtf8("絵10.bin"),
                           fixture::CharFileBytes(plan, {0x7FFF, 0x001F}, pixels(1), frames));
        fixture::WriteFile(dir_ / "デモ" / "nc11.bin",
                           fixture::CharFileBytes(plan, {0x7FFF, 0x03E0}, pixels(2), frames));
    }
    std::string Common() const {
        return "--catalog " + Q(dir_ / "Pelmora.dat") + " --dir " + Q(dir_ / "デモ");
    }

    fixture::TempDir dir_;
};

}  // namespace

TEST_F(Names, JapaneseFoldersAndOutputNames) {
    fs::create_directory(dir_ / "出力");
    const fs::path out = dir_ / "出力" / PathFromUtf8("ヒカリ");
    const Result r = RunCli("export 0 -o " + Q(out) + " --format gif87a " + Common());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, pelmora::PathToUtf8(out) + ".gif\n");  // UTF-8, "\n" alone
    EXPECT_GT(fixture::ReadFile(dir_ / "出力" / PathFromUtf8("ヒカリ.gif")).size(), 6u);

    // The second entry's name differs in case from its file; the output name has
    // an extension the format replaces, after a folder with a dot in its name.
    fs::create_directory(dir_ / "出力" / PathFromUtf8("版.v1"));
    const Result r2 = RunCli("export 1 -o " +
                             Q(dir_ / "出力" / PathFromUtf8("版.v1") / PathFromUtf8("café.bmp")) +
                             " --format gif89a-transparent " + Common());
    ASSERT_EQ(r2.status, 0) << r2.out;
    EXPECT_TRUE(fs::exists(dir_ / "出力" / PathFromUtf8("版.v1") / PathFromUtf8("café.gif")));

    const Result list = RunCli("list --catalog " + Q(dir_ / "Pelmora.dat"));
    ASSERT_EQ(list.status, 0) << list.out;
    EXPECT_NE(list.out.find("  0  絵10.bin"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("テス"), std::string::npos) << list.out;
}

TEST_F(Names, ExportAllIntoAJapaneseFolder) {
    const Result r = RunCli("export-all " + Common() + " --out-dir " + Q(dir_ / "全部") +
                            " --format bmp --jobs 2");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("ﾌｧｲﾙを " + pelmora::PathToUtf8(dir_ / "全部") + " に書き出しました"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(fs::exists(dir_ / "全部" / "000____10.bmp"));  // the stem keeps ASCII only
    EXPECT_TRUE(fs::exists(dir_ / "全部" / "001_NC11.bmp"));
}

TEST_F(Names, AnExportReplacesTheFileBefore) {
    const fs::path out = dir_ / "上書き.bmp";
    const std::string args = " -o " + Q(out) + " " + Common();
    ASSERT_EQ(RunCli("export 0" + args).status, 0);
    const Bytes first = fixture::ReadFile(out);
    const Result r = RunCli("export 1" + args);
    ASSERT_EQ(r.status, 0) << r.out;
    const Bytes second = fixture::ReadFile(out);
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);
    EXPECT_EQ(dir_.Entries(), (std::vector<std::string>{"Pelmora.dat", "デモ", "上書き.bmp"}));
}
