/*
 * Writes a small catalog and character file to a temporary folder, loads them through ReadPortrait
 * and checks the pictures, frames and errors that come back. Most tests start from one plan, a 2 x
 * 2 tile picture with a single face of three eye and two mouth frames, whose whole file is 2128
 * bytes when there is no gap. Pixel values encode where they were written, so a frame read from
 * the wrong offset shows up as a wrong value. The failure tests cut the file, change its name or
 * move the layout offset, then check what the error says.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Fixture.h"
#include "base/Errors.h"
#include "data/Compose.h"
#include "data/Palette.h"
#include "data/Portrait.h"
#include "data/PortraitReader.h"

using namespace pelmora;
using fixture::Face;
using fixture::LayoutPlan;

namespace {

// Base pixel: row in the high nibble, column in the low one (top-left is 0x00).
uint8_t BasePixel(int x, int y) {
    // A 16 x 16 picture gets 256 different values, so a swapped or flipped axis can't pass: column
    // 3 of row 15 is 0xF3, and row 3 of column 15 would be 0x3F.
    return static_cast<uint8_t>((y << 4) | (x & 15));
}

// Frame pixels tell their slot, face, kind, frame and row apart.
uint8_t FramePixel(int s, int f, char kind, int k, int, int y) {
    // Slot and face have two bits each, so both must stay below 4 to keep the fields apart. Eye
    // frame 2 at row 0 gives 0x82; mouth frame 1 at row 7 gives 0x84, as (1 + 7) & 3 is 0.
    return static_cast<uint8_t>(0x80 | (s << 5) | (f << 3) | (kind == 'm' ? 4 : 0) | ((k + y) & 3));
}

// Members are destroyed in reverse order, so the catalog is gone before `dir` removes its folder.
struct OneEntry {
    fixture::TempDir dir;
    std::unique_ptr<Catalog> catalog;

    // `file` is only the name in the catalog; the bytes are stored as Nc10.bin whatever it says. A
    // different name therefore makes a lookup by another case, or a missing file.
    explicit OneEntry(const LayoutPlan& plan, const fixture::Bytes& charFile,
                      std::string file = "Nc10.bin") {
        fixture::WriteFile(dir.path() / "Pelmora.dat",
                           fixture::CatalogBytes({{file, "n", fixture::LayoutBytes(plan)}}));
        fixture::WriteFile(dir.path() / "Nc10.bin", charFile);
        // The catalog is held by pointer because it can be opened only after its file has been
        // written.
        catalog = std::make_unique<Catalog>(Catalog::Open(dir.path() / "Pelmora.dat"));
    }
};

// One tile of eyes at tile 0,0 and one of mouth at tile 1,1, so the two don't overlap. The five
// frames take 64 bytes each.
const Face kEyes{1, 1, 0, 0, 3, 2, 1, 1, {{1, 1}, {1, 1}}};  // 8 x 8 overlays

LayoutPlan TwoByTwo(int16_t baseTiles) {
    // The empty last list leaves the face count at the real number of faces, 1.
    return {2, 2, 1, baseTiles, {{kEyes}}, {}};
}

fixture::Bytes FileFor(const LayoutPlan& plan) {
    // Five colours are given; CharFileBytes fills the other 251 words with 0.
    return fixture::CharFileBytes(plan, {0x001F, 0x03E0, 0x7C00, 0x8000, 0x7FFF}, BasePixel,
                                  FramePixel);
}

}  // namespace

// The lowest five bits are red, the next five green and the next five blue; 0x8000 shows that the
// top bit has no effect. A component v becomes v * 255 / 31 without its fraction: 1 gives 8, and
// 16 gives 131 where repeating the high bits would give 132.
TEST(Palette, ColourWordsExpandFiveBitsRoundingDown) {
    struct Case {
        uint16_t word;
        Rgb rgb;
    } cases[] = {{0x001F, {255, 0, 0}}, {0x03E0, {0, 255, 0}},     {0x7C00, {0, 0, 255}},
                 {0x8000, {0, 0, 0}},   {0x7FFF, {255, 255, 255}}, {0x0001, {8, 0, 0}},
                 {0x0010, {131, 0, 0}}};
    for (const Case& c : cases) {
        const Rgb got = ColourWordToRgb(c.word);
        EXPECT_EQ(got.red, c.rgb.red) << std::hex << c.word;
        EXPECT_EQ(got.green, c.rgb.green) << std::hex << c.word;
        EXPECT_EQ(got.blue, c.rgb.blue) << std::hex << c.word;
    }
}

TEST(Portrait, LoadsPaletteTopDownPicturesAndFramesInFileOrder) {
    // With 0 or 4 the frames start right after the picture, at 1808; with 9 they start at 2128,
    // behind a gap of 0xEE bytes. The same expectations hold for all three.
    for (int16_t baseTiles : {0, 4, 9}) {  // below, equal to and above the picture's 4 tiles
        SCOPED_TRACE(baseTiles);
        const auto plan = TwoByTwo(baseTiles);
        OneEntry s(plan, FileFor(plan));
        const Portrait pic = ReadPortrait(*s.catalog, 0, s.dir.path());
        ASSERT_TRUE(pic.Loaded());
        const Image picture = Compose(pic, {});
        EXPECT_EQ(picture.Width(), 16);
        EXPECT_EQ(picture.Height(), 16);
        EXPECT_EQ(picture.BitCount(), 8);
        ASSERT_EQ(picture.Palette().size(), 256u);
        EXPECT_EQ(picture.Palette()[0], (Rgb{255, 0, 0}));
        EXPECT_EQ(picture.Palette()[1], (Rgb{0, 255, 0}));
        // The file's first row is the picture's top row.
        EXPECT_EQ(pic.BaseBits()[0 * 16 + 3], BasePixel(3, 0));
        // BaseBits is indexed as row * 16 + column, with row 0 at the top.
        EXPECT_EQ(pic.BaseBits()[15 * 16 + 3], BasePixel(3, 15));
        EXPECT_EQ(picture.Row(15)[3], BasePixel(3, 15));
        // Frames come eye 0, 1, 2 then mouth 0, 1, each top-down.
        ASSERT_EQ(pic.EyeFrame(0, 0, 2).size(), 64u);
        EXPECT_EQ(pic.EyeFrame(0, 0, 2)[0], FramePixel(0, 0, 'e', 2, 0, 0));
        // 7 * 8 is the first pixel of the frame's last row, so this also shows that the rows
        // aren't reversed.
        EXPECT_EQ(pic.MouthFrame(0, 0, 1)[7 * 8], FramePixel(0, 0, 'm', 1, 0, 7));
        // Frame 3 is one past the last eye, and the answer is an empty range instead of an error.
        EXPECT_TRUE(pic.EyeFrame(0, 0, 3).empty());
        EXPECT_EQ(pic.FaceCount(0), 1);
        EXPECT_EQ(pic.EyeCount(0, 0), 3);
        EXPECT_EQ(pic.MouthCount(0, 0), 2);
    }
}

TEST(Portrait, FindsTheFileWhateverTheCaseOfItsName) {
    const auto plan = TwoByTwo(0);
    // The folder holds Nc10.bin, so on a file system that tells cases apart a plain open of the
    // catalog's name would fail.
    OneEntry s(plan, FileFor(plan), "NC10.BIN");
    EXPECT_TRUE(ReadPortrait(*s.catalog, 0, s.dir.path()).Loaded());
}

// Each case cuts the character file or changes the name in the catalog, then looks for the
// expected text in the error.
TEST(Portrait, FailedLoadsSayWhereTheFileEnds) {
    const auto plan = TwoByTwo(0);
    const auto good = FileFor(plan);
    struct Case {
        const char* what;
        std::string file;
        size_t keep;  // bytes of the character file kept
        std::string message;
    };
    // The layout asks for the palette, a base picture of 2 x 2 tiles from
    // 1552 and then, from 1808, three eye frames and two mouth frames of 64
    // bytes each.
    ASSERT_EQ(good.size(), 2128u);
    const std::string cut = "ｽﾄﾘｰﾑからの読み込みｴﾗｰ\nﾌｧｲﾙ Nc10.bin は";
    // The first number is the size the layout needs, the second the size the file has.
    const std::string wants = "\nﾚｲｱｳﾄは 2128 ﾊﾞｲﾄを必要としますが、ﾌｧｲﾙは ";
    // The cuts fall on or beside the borders of the parts: 1040 is where the palette begins, 1808
    // where eye frame 0 begins, and 1808 + 64 + 63 is one byte short of the end of eye frame 1.
    // The name cases keep the whole file, so only the name can make them fail.
    const std::vector<Case> cases = {
        {"empty file", "Nc10.bin", 0, cut + "ﾊﾟﾚｯﾄの前で終わっています" + wants + "0 ﾊﾞｲﾄです"},
        {"cut before the palette", "Nc10.bin", 1040, cut + "ﾊﾟﾚｯﾄの前で終わっています"},
        {"cut in palette", "Nc10.bin", 1100,
         cut + "ﾊﾟﾚｯﾄの途中で終わっています" + wants + "1100 ﾊﾞｲﾄです"},
        {"cut in base", "Nc10.bin", 1552 + 100, cut + "基本画像の途中で終わっています"},
        {"cut at the first frame", "Nc10.bin", 1808, cut + "ｷｬﾗ1 表情 0 の目 0 の途中で"},
        {"cut in an eye frame", "Nc10.bin", 1808 + 64 + 63, cut + "ｷｬﾗ1 表情 0 の目 1 の途中で"},
        {"cut in the last frame", "Nc10.bin", good.size() - 1,
         cut + "ｷｬﾗ1 表情 0 の口 1 の途中で終わっています" + wants + "2127 ﾊﾞｲﾄです"},
        {"missing file", "Nc99.bin", good.size(), "ﾌｧｲﾙ Nc99.bin は開けません\nﾌｫﾙﾀﾞ "},
        {"parent folder", "../x.bin", good.size(), "\"../x.bin\" は使えません"},
        {"sub folder", "a/b.bin", good.size(), "\"a/b.bin\" は使えません"},
        {"drive", "C:x.bin", good.size(), "\"C:x.bin\" は使えません"},
        {"backslash", "a\\b.bin", good.size(), "は使えません"},
        {"dot dot", "..", good.size(), "は使えません"},
        {"empty name", "", good.size(), "\"\" は使えません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::TempDir dir;
        const auto layout = fixture::LayoutBytes(plan);
        fixture::WriteFile(
            dir.path() / "Pelmora.dat",
            fixture::CatalogBytes({{"Good.bin", "g", layout}, {c.file, "n", layout}}));
        // Entry 0 stays whole in each case. Loading it before and after the failure shows that the
        // catalog can be read and that the failed load did no lasting harm to it.
        fixture::WriteFile(dir.path() / "Good.bin", good);
        fixture::WriteFile(dir.path() / "Nc10.bin",
                           fixture::Bytes(good.begin(), good.begin() + static_cast<long>(c.keep)));
        Catalog catalog = Catalog::Open(dir.path() / "Pelmora.dat");
        ASSERT_TRUE(ReadPortrait(catalog, 0, dir.path()).Loaded());
        try {
            ReadPortrait(catalog, 1, dir.path());
            ADD_FAILURE() << "loaded";
        } catch (const Error& e) {
            // A case may give only part of the message, so this searches instead of comparing the
            // whole.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_TRUE(ReadPortrait(catalog, 0, dir.path()).Loaded()) << "the next load works";
    }
}

TEST(Portrait, AMissingFileNamesTheFolderItWasLookedFor) {
    const auto plan = TwoByTwo(0);
    OneEntry s(plan, FileFor(plan), "Nc99.bin");
    const std::string head = "ﾌｧｲﾙ Nc99.bin は開けません\nﾌｫﾙﾀﾞ ";
    // A folder that exists but lacks the file ends the message differently from a path that is no
    // folder at all.
    struct Case {
        std::filesystem::path folder;
        std::string end;
    } cases[] = {
        {s.dir.path(), " にありません"},
        {s.dir.path() / "gone", " がありません"},
        {s.dir.path() / "Nc10.bin", " がありません"},  // a file, not a folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        try {
            ReadPortrait(*s.catalog, 0, c.folder);
            ADD_FAILURE() << "loaded";
        } catch (const FileOpenError& e) {
            // The whole message is compared here, so extra text after the folder would fail too.
            EXPECT_EQ(std::string(e.what()), head + c.folder.string() + c.end);
            EXPECT_EQ(e.File(), "Nc99.bin");
            EXPECT_EQ(e.Folder(), c.folder.string());
        }
    }
}

// A character file given as bytes is named by the catalog's name for it.
TEST(Portrait, AShortStreamIsNamedAsTheCatalogNamesIt) {
    const auto plan = TwoByTwo(0);
    OneEntry s(plan, FileFor(plan), "Nc42.bin");
    auto bytes = FileFor(plan);
    // 1700 lies between 1552 and 1808, so the stream ends inside the base picture. The needed size
    // is still that of the whole layout, 2128, and not just the end of the base picture.
    const auto in = ByteSource::FromBytes({bytes.begin(), bytes.begin() + 1700});
    try {
        ReadPortrait(*s.catalog, 0, *in);
        ADD_FAILURE() << "loaded";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.File(), "Nc42.bin");
        EXPECT_EQ(e.Where().part, CutShort::Part::kBase);
        EXPECT_EQ(e.Where().needed, 2128u);
        EXPECT_EQ(e.Where().size, 1700u);
    }
}

// The callback passed to ReadPortrait has to run once the layout is known, even if the character
// file then can't be opened, and must not run when the layout itself can't be read.
TEST(Portrait, TellsTheLayoutBeforeTheCharacterFileIsRead) {
    const auto plan = TwoByTwo(0);
    fixture::TempDir dir;
    fixture::Record cut{"Nc10.bin", "n", fixture::LayoutBytes(plan)};
    // The three layouts end at 4410 + 3 * 20 = 4470, far below 0xFFF0, which is 65520.
    cut.offset = 0xFFF0;  // the layout record lies past the catalog's end
    fixture::WriteFile(dir.path() / "Pelmora.dat",
                       fixture::CatalogBytes({{"Nc99.bin", "missing", fixture::LayoutBytes(plan)},
                                              cut,
                                              {"Nc10.bin", "good", fixture::LayoutBytes(plan)}}));
    fixture::WriteFile(dir.path() / "Nc10.bin", FileFor(plan));
    Catalog catalog = Catalog::Open(dir.path() / "Pelmora.dat");
    struct Case {
        int entry;
        bool told;   // whether the layout was told
        bool loads;  // whether the load completes
    } cases[] = {{0, true, false}, {1, false, false}, {2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Portrait pic;
        int told = 0;
        auto load = [&] {
            // When ReadPortrait throws, the assignment doesn't happen and `pic` stays empty, which
            // the last check of the loop relies on.
            pic = ReadPortrait(catalog, c.entry, dir.path(), [&](const Layout& layout) {
                ++told;
                EXPECT_EQ(layout.Slots(), 1);
                EXPECT_EQ(layout.faceTables[0].faces[0].Eyes(), 3);
            });
        };
        if (c.loads) {
            load();
        } else {
            EXPECT_THROW(load(), std::exception);
        }
        // Counting the calls, where a flag would hide a repeat, shows that the layout is told
        // exactly once.
        EXPECT_EQ(told, c.told ? 1 : 0);
        EXPECT_EQ(pic.Loaded(), c.loads);
    }
}
