/*
 * Builds catalogs in memory from fixture plans and checks what the reader makes of them: the names
 * in the head, then the layout record of an entry, read on request by ReadLayout. Damaged data has
 * to end in a ReadError, while a complete record with values beyond the limits gives a
 * BadEntryError that says which value is wrong. Most layout tests go through WithLayout, which
 * puts a single layout at entry 0. Several fill the Layout beforehand to see which fields a read
 * leaves alone.
 */
#include <gtest/gtest.h>


#include "Fixture.h"
#include "base/Errors.h"
#include "data/Catalog.h"

using namespace pelmora;
using fixture::Face;
using fixture::LayoutPlan;

namespace {

Catalog FromBytes(const fixture::Bytes& bytes) {
    return Catalog::FromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// The layout belongs to entry 0, which is why the tests pass 0 to ReadLayout and the error texts
// speak of entry 0.
Catalog WithLayout(const fixture::Bytes& layout) {
    return FromBytes(fixture::CatalogBytes({{"Nc10.bin", "n", layout}}));
}

}  // namespace

TEST(Catalog, HeadGivesFileAndDisplayNamesOfEveryRecord) {
    auto bytes = fixture::CatalogBytes({{"Nc123456.bin", "ABCDEFGHIJKLMNOP", {}},
                                        {"Nc11.bin", "", {}},
                                        {"Nc12.bin", "\x83\x4c\x83\x83\x83\x89", {}}});
    Catalog cat = FromBytes(bytes);
    // Only three records are given, yet both lists hold 147: the head has a fixed number of
    // records, and unused ones still count.
    ASSERT_EQ(cat.EntryFiles().size(), 147u);
    ASSERT_EQ(cat.EntryNames().size(), 147u);
    EXPECT_EQ(cat.EntryFiles()[0], "Nc123456.bin");      // 12 bytes, no NUL
    EXPECT_EQ(cat.EntryNames()[0], "ABCDEFGHIJKLMNOP");  // 16 bytes, no NUL
    EXPECT_EQ(cat.EntryNames()[1], "");                  // still an item
    EXPECT_EQ(cat.EntryNameUtf8(2), "キャラ");
}

TEST(Catalog, ShortHeadAndMissingFileAreErrors) {
    fixture::Bytes shortHead(4409, 0);
    EXPECT_THROW(FromBytes(shortHead), ReadError);
    fixture::TempDir dir;
    const auto missing = dir / "nonexistent-folder" / "Pelmora.dat";
    try {
        Catalog::Open(missing);
        FAIL();
    } catch (const FileOpenError& e) {
        EXPECT_EQ(std::string(e.what()), "ﾌｧｲﾙ " + missing.string() + " は開けません");
    }
}

// Faces take up different lengths in the record, as each is followed by as many mouth sizes as it
// has. A wrong step over one face shifts all that follow, so the checks look at the second face of
// each slot.
TEST(Catalog, LayoutRecordsPackFacesByTheirMouthCount) {
    Face noMouth{2, 1, 0, 0, 3, 0, 0, 0, {}};
    Face sixMouths{1, 1, 1, 1, 1, 6, 0, 1, {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 1}, {3, 1}}};
    // As a signed byte 0x80 is -128, so the count is negative and no mouth sizes follow; "last"
    // comes directly after it.
    Face highCount{1, 1, 0, 0, 1, static_cast<int8_t>(0x80), 0, 0, {}};  // reads no pairs
    Face last{1, 1, 3, 3, 2, 1, 2, 2, {{2, 1}}};
    LayoutPlan plan{4, 4, 2, 16, {{noMouth, sixMouths}, {highCount, last}}, {}};
    const auto bytes = fixture::LayoutBytes(plan);

    Catalog cat = WithLayout(bytes);
    Layout layout;
    cat.ReadLayout(0, layout);
    EXPECT_EQ(layout.tilesWide, 4);
    EXPECT_EQ(layout.charCount, 2);
    EXPECT_EQ(layout.baseTiles, 16);
    const FaceRecord& f1 = layout.faceTables[0].faces[1];
    EXPECT_EQ(f1.mouthCount, 6);
    EXPECT_EQ(f1.mouths[5].mouthWide, 3);
    const FaceRecord& g1 = layout.faceTables[1].faces[1];
    EXPECT_EQ(g1.eyeX, 3);
    EXPECT_EQ(g1.eyeCount, 2);
    EXPECT_EQ(g1.mouths[0].mouthWide, 2);
    EXPECT_EQ(layout.faceTables[1].faces[0].MouthFrames(), 0);
}

// A negative slot count is not refused, unlike one above the limit: Slots() turns -1 into 0, and
// the record ends without any face table.
TEST(Catalog, ZeroSlotsAndNegativeCountsMeanNone) {
    for (int16_t count : {0, -1}) {
        Layout layout;
        layout.faceTables[2].faceCount = 5;  // not part of the record, so left alone
        WithLayout(fixture::LayoutBytes({3, 2, count, 0, {}, {}})).ReadLayout(0, layout);
        EXPECT_EQ(layout.Slots(), 0);
        EXPECT_EQ(layout.faceTables[2].faceCount, 5);
    }
}

TEST(Catalog, CutShortRecordIsAReadError) {
    auto bytes = fixture::LayoutBytes({2, 2, 1, 0, {{Face{1, 1, 0, 0, 1, 0, 0, 0, {}}}}, {}});
    // The counts still promise the full record, so the reader has to notice that the data ends one
    // byte early.
    bytes.pop_back();
    Layout layout;
    EXPECT_THROW(WithLayout(bytes).ReadLayout(0, layout), ReadError);
    auto past = fixture::CatalogBytes({{"Nc10.bin", "n", {}, 60000}});
    EXPECT_THROW(FromBytes(past).ReadLayout(0, layout), ReadError);
}

TEST(Catalog, EntriesBeyondTheLimitsAreRefusedWithoutTouchingTheLayout) {
    const Face ok{1, 1, 0, 0, 1, 1, 1, 1, {{1, 1}}};
    struct Case {
        const char* what;
        LayoutPlan plan;
        const char* message;
    };
    auto faces = [](int n, Face f) { return std::vector<Face>(static_cast<size_t>(n), f); };
    Face sevenEyes = ok;
    sevenEyes.eyeCount = 7;
    // Carries all seven sizes, so the record is complete and the count is the only thing wrong
    // with it.
    Face sevenMouths{1, 1, 0, 0, 1, 7, 0, 0, std::vector<std::pair<int8_t, int8_t>>(7, {1, 1})};
    // In a picture 2 tiles wide, an eye 2 wide at column 1 would reach column 3.
    Face eyeOutside{2, 1, 1, 0, 1, 0, 0, 0, {}};
    Face eyeNegative{1, 1, -1, 0, 1, 0, 0, 0, {}};
    // Mouth 0 fits; mouth 1 is 2 tiles high from row 1 and would reach row 3 of 2. The message
    // counts mouths from 0 but slots from 1.
    Face mouthOutside{1, 1, 0, 0, 1, 2, 0, 1, {{1, 1}, {1, 2}}};
    const std::vector<Case> cases = {
        {"4 slots", {2, 2, 4, 0, {{ok}, {ok}, {ok}, {ok}}, {}}, "ｷｬﾗ数 4 は上限 3 を超えています"},
        {"17 faces", {2, 2, 1, 0, {faces(17, ok)}, {}}, "表情数 17 は上限 16"},
        {"no face", {2, 2, 1, 0, {{}}, {}}, "ｷｬﾗ1 に表情がありません"},
        {"negative faces", {2, 2, 2, 0, {{ok}, {}}, {1, -3}}, "ｷｬﾗ2 に表情がありません"},
        {"7 eyes", {2, 2, 1, 0, {{sevenEyes}}, {}}, "目の枚数 7"},
        {"7 mouths", {2, 2, 1, 0, {{sevenMouths}}, {}}, "口の枚数 7"},
        {"width 0x80", {static_cast<int8_t>(0x80), 2, 0, 0, {}, {}}, "画像の大きさ"},
        {"height 0", {2, 0, 0, 0, {}, {}}, "画像の大きさ"},
        {"eye outside", {2, 2, 1, 0, {{eyeOutside}}, {}}, "目が画像の外"},
        {"eye negative", {2, 2, 1, 0, {{eyeNegative}}, {}}, "目が画像の外"},
        {"mouth outside", {2, 2, 1, 0, {{mouthOutside}}, {}}, "口 1 が画像の外"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout;
        // A width that no plan here uses: if it is still 9 after the refusal, the read did not
        // write a half-checked record into the caller's layout.
        layout.tilesWide = 9;
        try {
            WithLayout(fixture::LayoutBytes(c.plan)).ReadLayout(0, layout);
            ADD_FAILURE() << "accepted";
        } catch (const BadEntryError& e) {
            EXPECT_NE(std::string(e.what()).find("ｴﾝﾄﾘ 0"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(layout.tilesWide, 9);
    }
}

TEST(Catalog, ZeroSizedFramesAreValidAndDrawNothing) {
    // The mouth is 0 wide but 5 high in a picture 2 tiles high. It is still accepted, because a
    // frame with no area cannot lie outside.
    Face zero{0, 0, 0, 0, 2, 1, 0, 0, {{0, 5}}};
    Layout layout;
    WithLayout(fixture::LayoutBytes({2, 2, 1, 0, {{zero}}, {}})).ReadLayout(0, layout);
    EXPECT_TRUE(EyeRect(layout.faceTables[0].faces[0]).Empty());
    EXPECT_TRUE(MouthRect(layout.faceTables[0].faces[0], 0).Empty());
}
