// pelmora-cli thumbnail on a small catalog beside the character file: the
// entry is found by its file's name as the catalog's lookup compares names.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "RunCli.h"

using fixture::Face;
using fixture::LayoutPlan;
using namespace clitest;
namespace fs = std::filesystem;

namespace {

// A character file for the plan: one colour, base pixels 1, frame pixels 2.
fixture::Bytes CharFile(const LayoutPlan& plan) {
    return fixture::CharFileBytes(
        plan, {0x7FFF}, [](int, int) { return 1; },
        [](int, int, char, int, int, int) { return 2; });
}

}  // namespace

TEST(Thumbnail, FindsTheEntryByItsFileNameInTheCatalogBesideIt) {
    fixture::TempDir dir;
    const Face face{1, 1, 0, 0, 2, 1, 1, 1, {{1, 1}}};
    const LayoutPlan small{2, 2, 1, 0, {{face}}, {}};
    const LayoutPlan large{4, 2, 1, 0, {{face}}, {}};
    // Two entries share a file: the first is drawn. Entry 0 is another file.
    fixture::WriteFile(dir.path() / "Pelmora.dat",
                       fixture::CatalogBytes({{"Nc10.bin", "a", fixture::LayoutBytes(small)},
                                              {"nc11.BIN", "b", fixture::LayoutBytes(large)},
                                              {"Nc11.bin", "c", fixture::LayoutBytes(small)}}));
    fixture::WriteFile(dir.path() / "Nc10.bin", CharFile(small));
    fixture::WriteFile(dir.path() / "NC11.bin", CharFile(large));
    fixture::WriteFile(dir.path() / "Nc12.bin", CharFile(small));

    Result r =
        RunCli("thumbnail -s 64 " + Q(dir.path() / "NC11.bin") + " " + Q(dir.path() / "t.png"));
    ASSERT_EQ(r.status, 0) << r.out;
    const auto png = fixture::ReadFile(dir.path() / "t.png");
    ASSERT_GT(png.size(), 24u);
    // IHDR: width and height, big-endian, at 16 and 20: 4 x 2 tiles is 32 x 16.
    const auto be32 = [&png](size_t at) {
        return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    EXPECT_EQ(be32(16), 64);
    EXPECT_EQ(be32(20), 32);

    struct Case {
        std::string args;
        int status;
        std::string message;
    } cases[] = {
        {"thumbnail " + Q(dir.path() / "Nc12.bin") + " " + Q(dir.path() / "u.png"), 1,
         "pelmora-cli: ﾌｧｲﾙ Nc12.bin はｶﾀﾛｸﾞにありません\n"},
        {"thumbnail -s 0 " + Q(dir.path() / "Nc10.bin") + " " + Q(dir.path() / "u.png"), 2,
         "-s は 1 から 4096 までの整数です"},
        {"thumbnail " + Q(dir.path() / "Nc10.bin"), 2,
         "thumbnail の使い方: thumbnail INPUT OUTPUT"},
        {"thumbnail " + Q(dir.path() / "Nc10.bin") + " " + Q(dir.path() / "none" / "u.png"), 1,
         "を作成できません\nﾌｫﾙﾀﾞがありません\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "u.png"));
}

// GNOME's thumbnail sandbox hands over a copy of the file under a name of its
// own with nothing beside it: away from its catalog, the file is known by the
// size its entry's layout gives it, and only when that size says one layout.
TEST(Thumbnail, ACopyUnderAnotherNameAwayFromTheCatalogIsKnownByItsSize) {
    fixture::TempDir game;
    fixture::TempDir sandbox;
    const Face face{1, 1, 0, 0, 2, 1, 1, 1, {{1, 1}}};
    const LayoutPlan square{2, 2, 1, 0, {{face}}, {}};
    const LayoutPlan wide{4, 2, 1, 0, {{face}}, {}};
    const LayoutPlan tall{2, 4, 1, 0, {{face}}, {}};  // as many bytes as wide
    fixture::WriteFile(game.path() / "Pelmora.dat",
                       fixture::CatalogBytes({{"Nc10.bin", "a", fixture::LayoutBytes(square)},
                                              {"Nc11.bin", "b", fixture::LayoutBytes(wide)},
                                              {"Nc12.bin", "c", fixture::LayoutBytes(tall)}}));
    const fs::path copy = sandbox.path() / "gnome-desktop-file-to-thumbnail.bin";
    const std::string catalog = " --catalog " + Q(game.path() / "Pelmora.dat") + " ";

    fixture::WriteFile(copy, CharFile(square));
    Result r = RunCli("thumbnail" + catalog + Q(copy) + " " + Q(sandbox.path() / "t.png"));
    ASSERT_EQ(r.status, 0) << r.out;
    fixture::WriteFile(game.path() / "Nc10.bin", CharFile(square));
    r = RunCli("thumbnail" + catalog + Q(game.path() / "Nc10.bin") + " " +
               Q(game.path() / "t.png"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(fixture::ReadFile(sandbox.path() / "t.png"),
              fixture::ReadFile(game.path() / "t.png"));

    // Two layouts of that size, a size no layout has, and an unlisted name
    // beside the catalog: refused as before.
    fixture::WriteFile(copy, CharFile(wide));
    r = RunCli("thumbnail" + catalog + Q(copy) + " " + Q(sandbox.path() / "u.png"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("gnome-desktop-file-to-thumbnail.bin はｶﾀﾛｸﾞにありません"),
              std::string::npos)
        << r.out;
    auto cut = CharFile(square);
    cut.pop_back();
    fixture::WriteFile(copy, cut);
    r = RunCli("thumbnail" + catalog + Q(copy) + " " + Q(sandbox.path() / "u.png"));
    EXPECT_EQ(r.status, 1);
    fixture::WriteFile(game.path() / "Nc13.bin", CharFile(square));
    r = RunCli("thumbnail " + Q(game.path() / "Nc13.bin") + " " + Q(game.path() / "u.png"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Nc13.bin はｶﾀﾛｸﾞにありません"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(sandbox.path() / "u.png"));
    EXPECT_FALSE(fs::exists(game.path() / "u.png"));
}
