// pelmora-cli thumbnail on a small catalog beside the character file: the
// entry is found by its file's name as the catalog's lookup compares names.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "RunCli.h"

using fixture::Face;
using fixture::LayoutPlan;
using namespace clitest;
namespace fs = std::filesystem;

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
    const auto charFile = [](const LayoutPlan& plan) {
        return fixture::CharFileBytes(
            plan, {0x7FFF}, [](int, int) { return 1; },
            [](int, int, char, int, int, int) { return 2; });
    };
    fixture::WriteFile(dir.path() / "Nc10.bin", charFile(small));
    fixture::WriteFile(dir.path() / "NC11.bin", charFile(large));
    fixture::WriteFile(dir.path() / "Nc12.bin", charFile(small));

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
