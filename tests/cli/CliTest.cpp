// pelmora-cli run as a user runs it, on small catalogs built in the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <system_error>

#include "Fixture.h"
#include "RunCli.h"
#include "base/Utf8Path.h"

using fixture::Face;
using fixture::LayoutPlan;
namespace fs = std::filesystem;
using namespace clitest;

namespace {

// Entry 0: 2 x 2 tiles, one character with two faces; entry 1 names a missing file.
class Cli : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fifth number is the count of eye frames. Face 0 has 3, so a pose may ask for 0 to 2;
        // face 1 has 1, so only 0 is accepted. The range errors and the blink tests below rest on
        // these counts.
        const Face f0{1, 1, 0, 0, 3, 2, 1, 1, {{1, 1}, {1, 1}}};
        const Face f1{1, 1, 1, 0, 1, 0, 0, 0, {}};
        plan_ = {2, 2, 1, 0, {{f0, f1}}, {}};
        const auto layout = fixture::LayoutBytes(plan_);
        // The catalog always has 147 entries, 0 to 146, though two are given here. The tests below
        // count on every entry but entry 1 naming a file that exists. The second string is the
        // title in Shift-JIS, which list prints as テスト.
        fixture::WriteFile(Cat(),
                           fixture::CatalogBytes({{"Nc10.bin", "\x83\x65\x83\x58\x83\x67", layout},
                                                  {"Nc99.bin", "missing", layout}}));
        // Nc99.bin is deliberately not written, so that one entry fails in every run over the
        // whole catalog.
        fixture::WriteFile(dir_.path() / "Nc10.bin",
                           fixture::CharFileBytes(
                               plan_, {0x7FFF, 0x001F}, [](int x, int) { return x & 1; },
                               [](int, int f, char, int k, int, int) {
                                   // Face 0 starts at 10 and face 1 at 14, so the same k gives
                                   // different pixels on the two faces. That is what makes a
                                   // change of face visible in the exported bytes.
                                   return static_cast<uint8_t>(10 + 4 * f + k);
                               }));
    }
    fs::path Cat() const { return dir_.path() / "Pelmora.dat"; }
    // Both paths go through Q(), because the string is pasted into a shell command. It names the
    // catalog explicitly, so the search for one in the game folder plays no part in tests that use
    // it.
    std::string Common() const { return "--catalog " + Q(Cat()) + " --dir " + Q(dir_.path()); }

    // gtest makes a new fixture object for each test, so each test gets its own folder and may
    // reuse names such as out.png.
    fixture::TempDir dir_;
    LayoutPlan plan_;
};

}  // namespace

TEST_F(Cli, ListAndShowDescribeTheCatalog) {
    Result r = RunCli("list --catalog " + Q(Cat()), kEnglishUser);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("  0  Nc10.bin      テスト  2x2 tiles, 1 slot\n"), std::string::npos)
        << r.out;
    // Entry 146 is the last one, so this shows that the list runs to the end of the catalog.
    EXPECT_NE(r.out.find("146  Nc10.bin"), std::string::npos);
    r = RunCli("list --catalog " + Q(Cat()));
    // Without an environment argument RunCli uses the Japanese locale, so this is the same line in
    // its Japanese form.
    EXPECT_NE(r.out.find("  0  Nc10.bin      テスト  2×2 ﾀｲﾙ, ｷｬﾗｸﾀ 1\n"), std::string::npos)
        << r.out;

    r = RunCli("show 0 --json --catalog " + Q(Cat()));
    ASSERT_EQ(r.status, 0) << r.out;
    // This runs under the Japanese locale too, yet the JSON keys stay in English.
    EXPECT_NE(r.out.find("\"faceCount\": 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"mouths\": [[1, 1], [1, 1]]"), std::string::npos) << r.out;

    // The text form is in the user's language, the numbers the same in both.
    r = RunCli("show 0 --catalog " + Q(Cat()), kEnglishUser);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("picture 2 x 2 tiles, 1 character slot(s)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("slot 0: 2 face(s)\n  face  0: eyes "), std::string::npos) << r.out;
    r = RunCli("show 0 --catalog " + Q(Cat()), kJapaneseUser);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("絵 2×2 ﾀｲﾙ、ｷｬﾗｸﾀ 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ｷｬﾗｸﾀ 0: 表情 2\n  表情  0: 目 "), std::string::npos) << r.out;
}

TEST_F(Cli, ExportForcesTheFormatsExtensionAndAppliesThePose) {
    // The folder name has a dot and the file name has none. The extension must be added to the
    // last component, giving x.y/pic.gif; cutting at the last dot of the whole path would give
    // x.gif.
    const fs::path out = dir_.path() / "x.y" / "pic";
    fs::create_directories(out.parent_path());
    // A pose is written slot:face,eye frame and a third number, so 0:0,2,1 asks for slot 0, face 0
    // and its last eye frame, 2.
    Result r = RunCli("export 0 -o " + Q(out) + " --format gif87a " + Common() + " --pose 0:0,2,1");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto gif = fixture::ReadFile(dir_.path() / "x.y" / "pic.gif");
    // The GIF header takes 6 bytes and the logical screen descriptor 7. The check also makes it
    // valid to read the first 6 bytes below.
    ASSERT_GT(gif.size(), 13u);
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF87a");

    // Without --format the extension decides; the pose changes the picture.
    ASSERT_EQ(RunCli("export 0 -o " + Q(dir_.path() / "a.bmp") + " " + Common()).status, 0);
    ASSERT_EQ(RunCli("export 0 -o " + Q(dir_.path() / "b.bmp") + " " + Common() + " --pose 0:1,0,0")
                  .status,
              0);
    const auto a = fixture::ReadFile(dir_.path() / "a.bmp");
    const auto b = fixture::ReadFile(dir_.path() / "b.bmp");
    // 14 bytes of file header, then 1064 = 40 of info header + 256 palette entries of 4 bytes,
    // then 256 = 16 x 16 pixels of one byte each: 2 x 2 tiles of 8 pixels a side.
    ASSERT_EQ(a.size(), 14u + 1064 + 256);
    EXPECT_NE(a, b);
}

TEST_F(Cli, BadUsageAndBadInputGiveClearErrors) {
    struct Case {
        std::string args;
        int status;
        std::string message;
    };
    // Status 2 is for a command line that cannot be accepted, 1 for a correct one whose files
    // cannot be opened. The ranges in the messages follow the data: slot 0 has two faces, hence 0
    // to 1, and face 1 has one eye frame, hence 0 to 0.
    const std::vector<Case> cases = {
        {"export 0 -o p.gif " + Common() + " --pose 0:2,0,0", 2,
         "ｷｬﾗｸﾀ 0 の表情 は 0 から 1 までの整数です"},
        {"export 0 -o p.gif " + Common() + " --pose 0:1,1,0", 2,
         "瞬きのｺﾏ は 0 から 0 までの整数です"},
        {"export 0 -o p.gif " + Common() + " --pose 1:0,0,0", 2,
         "ｷｬﾗｸﾀの番号 は 0 から 0 までの整数です"},
        {"export 147 -o p.gif " + Common(), 2, "0 から 146 までの整数です"},
        {"export 0 -o p.tif " + Common(), 2, "--format"},
        {"export 0 -o p --format tiff " + Common(), 2, "不明な形式 \"tiff\""},
        {"export 1 -o p.gif " + Common(), 1, "ﾌｧｲﾙ Nc99.bin は開けません"},
        {"list --catalog " + Q(dir_.path() / "none.dat"), 1, "none.dat は開けません"},
        {"frobnicate", 2, "不明なｺﾏﾝﾄﾞ \"frobnicate\""},
        {"", 2, "使い方:"},
    };
    for (const Case& c : cases) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST_F(Cli, ConvertRefusesWhatTheFormatCannotHoldAndWritesNothing) {
    // A 24-bit 2 x 1 BMP.
    fixture::Bytes bmp = {'B', 'M', 62, 0, 0, 0, 0, 0,  0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0,
                          0,   1,   0,  0, 0, 1, 0, 24, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0,
                          0,   0,   0,  0, 0, 0, 0, 0,  0, 0, 0,  0, 1, 2, 3,  4, 5, 6, 0, 0};
    // The size field is 62 = 14 + 40 + 8: two pixels of 3 bytes make a row of 6, padded to a
    // multiple of 4.
    fixture::WriteFile(dir_.path() / "in.bmp", bmp);
    for (const char* format : {"gif87a", "bmp-rle8", "png-transparent"}) {
        const Result r = RunCli("convert " + Q(dir_.path() / "in.bmp") + " -o " +
                                Q(dir_.path() / "out") + " --format " + format);
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("24 bits per pixel"), std::string::npos) << r.out;
    }
    // These checks must come before the conversions below, which succeed and create out.png and
    // out.bmp.
    EXPECT_FALSE(fs::exists(dir_.path() / "out.gif"));
    EXPECT_FALSE(fs::exists(dir_.path() / "out.bmp"));
    EXPECT_FALSE(fs::exists(dir_.path() / "out.png"));
    EXPECT_EQ(
        RunCli("convert " + Q(dir_.path() / "in.bmp") + " -o " + Q(dir_.path() / "out.png")).status,
        0)
        << "a truecolour PNG";
    // Byte 25 follows the signature (8), the chunk length and type (4 + 4), width and height (4 +
    // 4) and the bit depth (1).
    EXPECT_EQ(fixture::ReadFile(dir_.path() / "out.png")[25], 2) << "colour type RGB";
    EXPECT_EQ(RunCli("convert " + Q(dir_.path() / "in.bmp") + " -o " + Q(dir_.path() / "out") +
                     " --format bmp")
                  .status,
              0);
    // The round trip must give back every byte, header fields and row padding included.
    EXPECT_EQ(fixture::ReadFile(dir_.path() / "out.bmp"), bmp);
}

// The errors are in the user's language: English for the C locale and for a
// language without a translation, Japanese where the locale or LANGUAGE asks
// for it; export-all's workers follow the same choice.
TEST_F(Cli, ErrorsAreInTheUsersLanguage) {
    const fs::path nowhere = dir_.path() / "nowhere";
    const std::string folder = pelmora::PathToUtf8(nowhere);
    const std::string english =
        "pelmora-cli: Cannot open the file Nc10.bin\nThe folder " + folder + " does not exist\n";
    const std::string japanese =
        "pelmora-cli: ﾌｧｲﾙ Nc10.bin は開けません\nﾌｫﾙﾀﾞ " + folder + " がありません\n";
    // LC_ALL and LC_MESSAGES outrank LANG, so both are unset to let LANG and LANGUAGE decide. LANG
    // stays last in the list, because the failure message below prints env.back().
    const auto env = [](std::optional<std::string> language, std::optional<std::string> lang) {
        return Environment{{"LC_ALL", std::nullopt},
                           {"LC_MESSAGES", std::nullopt},
                           {"LANGUAGE", std::move(language)},
                           {"LANG", std::move(lang)}};
    };
    struct Case {
        Environment env;
        std::string out;
    };
    const std::vector<Case> cases = {
        {env(std::nullopt, "C"), english},
        {env(std::nullopt, "de_DE.UTF-8"), english},
        {env(std::nullopt, "ja_JP.UTF-8"), japanese},
        {env("ja:en", "de_DE.UTF-8"), japanese},
    };
    const std::string args = "export 0 -o p.gif --catalog " + Q(Cat()) + " --dir " + Q(nowhere);
    for (const Case& c : cases) {
        const Result r = RunCli(args, c.env);
        EXPECT_EQ(r.status, 1) << r.out;
        // The whole output is compared, and RunCli merges standard error into it, so one extra
        // line on either stream fails the test.
        EXPECT_EQ(r.out, c.out) << c.env.back().second.value_or("");
    }
    // Usage errors too, with the line that points to the help.
    EXPECT_EQ(RunCli("frob", env(std::nullopt, "C")).out,
              "pelmora-cli: unknown verb \"frob\"\n(see pelmora-cli --help)\n");
    EXPECT_EQ(RunCli("export -o p.gif", env(std::nullopt, "ja_JP.UTF-8")).out,
              "pelmora-cli: export にはｴﾝﾄﾘ番号を 1 つ指定します\n"
              "(pelmora-cli --help を見てください)\n");

    const Result all =
        RunCli("export-all " + Common() + " --out-dir " + Q(dir_.path() / "out") + " --jobs 2",
               env(std::nullopt, "C"));
    // The label in brackets is the entry number in three digits and the stem of the file name, as
    // in the names of the written files.
    EXPECT_NE(all.out.find("entry 1 (001_Nc99): Cannot open the file Nc99.bin"), std::string::npos)
        << all.out;
    EXPECT_NE(all.out.find("147 entries, 146 files written to " +
                           pelmora::PathToUtf8(dir_.path() / "out") + ", 1 failed\n"),
              std::string::npos)
        << all.out;
}

TEST_F(Cli, ExportAllReportsFailedEntriesAndGoesOn) {
    // However many workers share the entries, the same files and the same report.
    std::map<std::string, fixture::Bytes> firstFiles;
    std::string firstReport;
    // Each run writes to its own folder, out1 or out3, so files left by the first cannot hide ones
    // the second failed to write.
    for (const char* jobs : {"1", "3"}) {
        const fs::path out = dir_.path() / (std::string("out") + jobs);
        const Result r = RunCli("export-all " + Common() + " --out-dir " + Q(out) +
                                " --all-faces --format 2 --jobs " + jobs);
        // One failed entry makes the status 1 even though all the others are written.
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("ｴﾝﾄﾘ 1 (001_Nc99): ﾌｧｲﾙ Nc99.bin は開けません"), std::string::npos)
            << r.out;
        // 146 readable entries with two faces each give 292 files.
        EXPECT_NE(r.out.find("147 ｴﾝﾄﾘ、292 ﾌｧｲﾙを"), std::string::npos) << r.out;
        // In the file names the only slot, slot 0, is c1, while faces count from 0.
        EXPECT_TRUE(fs::exists(out / "000_Nc10_c1_f1.bmp"));
        EXPECT_TRUE(fs::exists(out / "146_Nc10_c1_f0.bmp"));
        std::map<std::string, fixture::Bytes> files;
        // A directory is listed in no fixed order; the map sorts by name, so the two runs can be
        // compared.
        for (const auto& f : fs::directory_iterator(out)) {
            files[f.path().filename().string()] = fixture::ReadFile(f.path());
        }
        // The text is cut before the output folder's name, which differs between the runs. What is
        // left holds the failure line and the counts.
        const std::string report = r.out.substr(0, r.out.find(" ﾌｧｲﾙを"));
        if (firstFiles.empty()) {
            firstFiles = files;
            firstReport = report;
        } else {
            EXPECT_TRUE(files == firstFiles) << "--jobs " << jobs << " wrote other bytes";
            EXPECT_EQ(report, firstReport);
        }
    }
    // Without this count, two runs that both wrote nothing would pass the comparison.
    EXPECT_EQ(firstFiles.size(), 292u);
    EXPECT_EQ(RunCli("export-all " + Common() + " --out-dir x --jobs 0").status, 2);
}

TEST_F(Cli, AnimateWritesALoopingGifOfThePose) {
    auto contains = [](const fixture::Bytes& b, const std::string& s) {
        return std::search(b.begin(), b.end(), s.begin(), s.end()) != b.end();
    };
    const fs::path blink = dir_.path() / "blink";
    Result r = RunCli("animate 0 -o " + Q(blink) + " " + Common() + " --pose 0:0,2,1 --seconds 20");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, (dir_.path() / "blink.gif").string() + "\n");
    const fixture::Bytes loop = fixture::ReadFile(dir_.path() / "blink.gif");
    EXPECT_TRUE(contains(loop, "GIF89a"));
    // The length is given because the text holds zero bytes. It is 11 letters, the block size 3,
    // the id 1, a two-byte loop count of 0, which means forever, and the block's end, for which
    // the literal's own terminating zero serves: 11 + 1 + 1 + 2 + 1 = 16.
    EXPECT_TRUE(contains(loop, std::string("NETSCAPE2.0\x03\x01\x00\x00", 16)));
    r = RunCli("animate 0 --blink -o " + Q(blink) + " " + Common() +
               " --pose 0:0,2,1 --seconds 20");
    ASSERT_EQ(r.status, 0) << r.out;
    // Equal bytes also show that the blink timing is the same on every run; random timing would
    // break this.
    EXPECT_EQ(fixture::ReadFile(dir_.path() / "blink.gif"), loop) << "--blink is the default";

    // Face 1 has a single eye frame: nothing blinks, and the loop is one picture.
    const fs::path still = dir_.path() / "still.gif";
    r = RunCli("animate 0 -o " + Q(still) + " " + Common() + " --pose 0:1,0,0");
    ASSERT_EQ(r.status, 0) << r.out;
    const fixture::Bytes one = fixture::ReadFile(still);
    // A graphic control extension begins with these bytes, 4 being its block size. It precedes a
    // frame, so a second one would mean a second picture.
    const std::string control("\x21\xF9\x04", 3);
    EXPECT_EQ(std::search(std::search(one.begin(), one.end(), control.begin(), control.end()) + 1,
                          one.end(), control.begin(), control.end()),
              one.end())
        << "one graphic control block";
    EXPECT_LT(one.size(), loop.size());

    // Face 0 has eye frames 0 to 2, so 3 is the first one out of range.
    for (const char* bad : {"--seconds 0", "--seconds 601", "--seconds x", "--pose 0:0,3,0"}) {
        r = RunCli("animate 0 -o " + Q(blink) + " " + Common() + " " + bad);
        EXPECT_EQ(r.status, 2) << bad << "\n" << r.out;
    }
    EXPECT_EQ(RunCli("animate 0 " + Common()).status, 2) << "-o is required";
}

// Without --catalog, the game folder's own Pelmora.dat (its name in any case)
// comes before the data folders', for every verb that takes the game folder.
TEST_F(Cli, TheGameFoldersOwnCatalogComesFirst) {
    const fs::path game = dir_.path() / "game";
    fs::create_directory(game);
    // The copy's name differs from Pelmora.dat in the case of its letters, so on a case-sensitive
    // file system the exact name would not find it.
    fs::copy_file(Cat(), game / "pelmora.DAT");
    fs::copy_file(dir_.path() / "Nc10.bin", game / "Nc10.bin");
    const std::string dir = " --dir " + Q(game);

    Result r = RunCli("list" + dir, kEnglishUser);
    EXPECT_NE(r.out.find("  0  Nc10.bin      テスト  2x2 tiles"), std::string::npos) << r.out;
    r = RunCli("show 1 --json" + dir);
    // Nc99.bin is a name made up for this catalog, so finding it shows which catalog was read.
    EXPECT_NE(r.out.find("\"file\": \"Nc99.bin\""), std::string::npos) << r.out;
    r = RunCli("export 0 -o " + Q(dir_.path() / "e.bmp") + dir);
    EXPECT_EQ(r.status, 0) << r.out;
    r = RunCli("animate 0 -o " + Q(dir_.path() / "a.gif") + dir);
    EXPECT_EQ(r.status, 0) << r.out;
    r = RunCli("export-all --out-dir " + Q(dir_.path() / "all") + dir);
    // The status is not checked: entry 1 has no file here either, so the run as a whole reports a
    // failure.
    EXPECT_TRUE(fs::exists(dir_.path() / "all" / "000_Nc10.gif")) << r.out;
}

// A thumbnail service creates the output file and reads that same file back:
// the PNG goes into it, not into a new file renamed over its name.
TEST_F(Cli, TheThumbnailIsWrittenIntoTheFileNamed) {
    const fs::path out = dir_.path() / "out.png";
    const fs::path held = dir_.path() / "held.png";  // the service's own name for it
    fixture::WriteFile(out, {'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's', '.', '.', '.'});
    std::error_code linked;
    // Both names now lead to one file. Writing into it shows through either name; renaming a new
    // file over out.png would leave held.png with the old bytes.
    fs::create_hard_link(out, held, linked);
    if (linked) {
        GTEST_SKIP() << "no hard links here: " << linked.message();
    }

    Result r = RunCli("thumbnail -s 8 " + Q(dir_.path() / "Nc10.bin") + " " + Q(out));
    ASSERT_EQ(r.status, 0) << r.out;
    // The result is read through the other name, which sees it only if the file was written in
    // place.
    const auto png = fixture::ReadFile(held);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(fixture::ReadFile(out), png);

    // A thumbnail that cannot be drawn leaves the file as it was.
    r = RunCli("thumbnail " + Q(dir_.path() / "Nc99.bin") + " " + Q(out));
    EXPECT_EQ(r.status, 1) << r.out;
    // The drawing has to succeed before the file is opened for writing, since opening it first
    // would already have emptied it.
    EXPECT_EQ(fixture::ReadFile(held), png);
}
