// The gallery on the test catalog: each entry's default pose scaled, or why it
// could not be drawn, entry after entry; galleries on threads of their own.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "SessionFixture.h"
#include "base/I18n.h"
#include "session/Gallery.h"

using pelmora::session::Gallery;
using pelmora::session::GalleryThumb;
using namespace viewertest;

namespace {

std::vector<GalleryThumb> DrawAll(const ViewerData& data, int longSide) {
    Gallery gallery(data.ProgramFolder() / "Pelmora.dat", data.GameFolder());
    std::vector<GalleryThumb> thumbs;
    for (int entry = 0; entry < gallery.Count(); ++entry) {
        thumbs.push_back(gallery.Thumbnail(entry, longSide));
    }
    return thumbs;
}

std::vector<uint8_t> Pixels(const pelmora::Image& image) {
    std::vector<uint8_t> out;
    for (int y = 0; y < image.Height(); ++y) {
        out.insert(out.end(), image.Row(y), image.Row(y) + image.Width());
    }
    return out;
}

}  // namespace

TEST(Gallery, DrawsEachEntrysDefaultPoseOrSaysWhyNot) {
    const ViewerData data;
    const std::vector<GalleryThumb> thumbs = DrawAll(data, 16);
    ASSERT_EQ(thumbs.size(), 147u);
    struct Case {
        Entry entry;
        int w, h;  // 0 x 0: not drawn
        bool missing;
        std::string reason;  // a part of the reason's Japanese text
    } cases[] = {
        {kOneSlot, 16, 12, false, ""},     // 32 x 24 halved
        {kThreeSlots, 16, 11, false, ""},  // 48 x 32: 10.67 rounds to 11
        {kMissingFile, 0, 0, true, "Nc99.bin"},
        {kShortFile, 0, 0, false, "Nc13.bin"},
        {kLarge, 16, 12, false, ""},  // 320 x 240
        {kBadLayout, 0, 0, false, ""},
        {Entry{8}, 16, 12, false, ""},  // after the broken ones, drawn again
    };
    for (const Case& c : cases) {
        const GalleryThumb& t = thumbs[static_cast<size_t>(c.entry)];
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(t.entry, c.entry);
        EXPECT_EQ(t.picture.Width(), c.w);
        EXPECT_EQ(t.picture.Height(), c.h);
        EXPECT_EQ(t.Drawn(), c.w > 0);
        EXPECT_EQ(t.missing, c.missing);
        const std::string reason = pelmora::i18n::Text(t.reason, "ja");
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        EXPECT_EQ(reason.empty(), t.Drawn()) << reason;
    }
    // Face 0, eye frame 0 and mouth frame 0 over the base, from the middle of
    // each 2 x 2 block: the eyes at tile (1, 1), the mouth at (2, 2).
    const pelmora::Image& one = thumbs[kOneSlot].picture;
    EXPECT_EQ(WorkPixel(one, 1, 1), kBasePixel);
    EXPECT_EQ(WorkPixel(one, 5, 5), EyePixel(0, 0, 0));
    EXPECT_EQ(WorkPixel(one, 9, 9), MouthPixel(0, 0, 0));

    const Gallery gallery(data.ProgramFolder() / "Pelmora.dat", data.GameFolder());
    EXPECT_EQ(gallery.Name(kSixEyes), "e4");
}

TEST(Gallery, GalleriesOnThreadsOfTheirOwnDrawWhatOneDrawsAlone) {
    const ViewerData data;
    const std::vector<GalleryThumb> alone = DrawAll(data, 24);
    std::vector<GalleryThumb> a, b;
    std::thread ta([&] { a = DrawAll(data, 24); });
    std::thread tb([&] { b = DrawAll(data, 24); });
    ta.join();
    tb.join();
    for (size_t i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Pixels(a[i].picture), Pixels(alone[i].picture));
        EXPECT_EQ(Pixels(b[i].picture), Pixels(alone[i].picture));
        EXPECT_EQ(a[i].reason.size(), alone[i].reason.size());
        EXPECT_EQ(b[i].reason.size(), alone[i].reason.size());
    }
}
