// The pose of each slot, the zoom, and what a save and a copy take.
#include "SessionFixture.h"
#include "dib/DibImage.h"

using namespace sessiontest;

using Pose = SessionTest;

// SetFace must zero the eye and mouth because the old frame numbers may not exist on the new face.
// Range gives the highest index, not a count: three eye frames give 2, and both one frame and none
// give 0.
TEST_F(Pose, AFaceChangeResetsEyeAndMouthToTheNewFace) {
    Show(kOneSlot);
    // Both start above zero, at the last frames of face 0, so that the first step can show the
    // reset.
    session.SetEye(0, 2);
    session.SetMouth(0, 1);
    struct Step {
        int face, eyeMax, mouthMax;
    } steps[] = {
        {1, 0, 0},  // one eye frame, no mouth
        {2, 0, 0},  // no eye frames, one mouth frame
        {0, 2, 1},  // three eye frames, two mouth frames
    };
    for (const Step& s : steps) {
        // Cleared in each step, so that front() and the count below belong to this SetFace alone.
        heard.heard.clear();
        heard.composes = 0;
        session.SetFace(0, s.face);
        EXPECT_EQ(session.SlotPose(0).face, s.face);
        EXPECT_EQ(session.SlotPose(0).eye, 0) << "face " << s.face;
        EXPECT_EQ(session.SlotPose(0).mouth, 0) << "face " << s.face;
        EXPECT_EQ(session.Range(0).eye, s.eyeMax) << "face " << s.face;
        EXPECT_EQ(session.Range(0).mouth, s.mouthMax) << "face " << s.face;
        EXPECT_EQ(session.Range(0).face, 2) << "three faces";
        EXPECT_EQ(heard.heard.front(), "SlotChanged 0");
        EXPECT_EQ(heard.composes, 1) << "one composition per change, face " << s.face;
    }
    // What is composed is the pose.
    session.SetEye(0, 2);
    // Tiles are 8 pixels wide, so (8, 8) is the corner of the eye at tile (1, 1) and (16, 16) that
    // of the mouth at tile (2, 2). The expected values are 4 for eye frame 2 and 20 for mouth
    // frame 0.
    EXPECT_EQ(Pixel(8, 8), EyePixel(0, 0, 2));
    EXPECT_EQ(Pixel(16, 16), MouthPixel(0, 0, 0));
    EXPECT_EQ(Pixel(0, 0), kBasePixel);
    session.SetMouth(0, 1);
    EXPECT_EQ(Pixel(16, 16), MouthPixel(0, 0, 1));
}

TEST_F(Pose, TheZoomStepsWithinItsRangeAndComposesAtEachChange) {
    Show(kOneSlot);
    struct Step {
        const char* what;
        int zoom;  // 0: a step up, -1: a step down, else the factor chosen
        int after;
        bool composes;
    } steps[] = {
        {"choose 200 %", 2, 2, true},       {"a step up", 0, 3, true},
        {"a step up", 0, 4, true},          {"a step up at the largest", 0, 4, false},
        {"choose 400 % again", 4, 4, true}, {"a step down", -1, 3, true},
        {"choose 100 %", 1, 1, true},       {"a step down at the smallest", -1, 1, false},
    };
    for (const Step& s : steps) {
        heard.composes = 0;
        if (s.zoom > 0) {
            session.SetZoom(s.zoom);
        } else {
            // ZoomStep returns whether the factor moved. At 1 or 4 a step outwards returns false
            // and composes nothing, while SetZoom composes even when given the factor already in
            // use.
            EXPECT_EQ(session.ZoomStep(s.zoom == 0 ? 1 : -1), s.composes) << s.what;
        }
        EXPECT_EQ(session.Zoom(), s.after) << s.what;
        EXPECT_EQ(heard.composes, s.composes ? 1 : 0) << s.what;
    }
    EXPECT_EQ(session.Screen().width, 32) << "the screen bitmap stays at 100 %";
}

TEST_F(Pose, ACopyHoldsThePictureAsComposed) {
    Show(kOneSlot);
    session.SetEye(0, 1);
    const auto clip = session.Copy();
    ASSERT_TRUE(clip);
    const std::vector<uint8_t> header = pelmora::DibHeaderBlock(session.Picture());
    const std::vector<uint8_t> pixels = pelmora::DibPixelBlock(session.Picture());
    // The header block takes 1064 bytes and the pixels one byte each, 768 for 32 x 24. Rows of 32
    // bytes need no padding to a multiple of four.
    ASSERT_EQ(clip->dib.size(), 1064u + 32u * 24u);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), clip->dib.begin()));
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), clip->dib.begin() + 1064));
    // The bmp form is the same block behind the 14-byte file header of a BMP file.
    ASSERT_EQ(clip->bmp.size(), 14u + clip->dib.size());
    EXPECT_TRUE(std::equal(clip->dib.begin(), clip->dib.end(), clip->bmp.begin() + 14));
    EXPECT_EQ(clip->picture.pixels, session.Screen().pixels);
    // PictureComposed comes from SetEye above; the copy itself adds just Busy and Idle, with no
    // new composition.
    EXPECT_EQ(heard.heard, (std::vector<std::string>{"PictureComposed", "Busy", "Idle"}));
}
