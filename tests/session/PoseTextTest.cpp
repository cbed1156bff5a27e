// Poses in words: the command line's --pose read strictly, and the page's
// address printed, read and opened with every number clamped to the entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionFixture.h"
#include "base/Errors.h"
#include "base/I18n.h"
#include "session/PoseText.h"

using namespace sessiontest;
using pelmora::Choice;
using pelmora::session::LinkText;
using pelmora::session::OpenLink;
using pelmora::session::ParseLink;
using pelmora::session::ParsePoses;
using pelmora::session::PoseTextError;

namespace {

// Writes face, eye and mouth as three digits and a space for each slot, so slot 1 at face 1, eye
// 2, mouth 1 gives "121 " in second place. Slots the entry lacks are printed too, as "000 ". The
// form is unambiguous while every number has one digit.
std::string PoseOf(const Choice& c) {
    std::string out;
    for (const auto& s : c) {
        out += std::to_string(s.face) + std::to_string(s.eye) + std::to_string(s.mouth) + " ";
    }
    return out;
}

}  // namespace

using PoseText = SessionTest;

// The limits of eye and mouth depend on the face in the same word: "2:0,1,0" fails because that
// face has one eye frame, while "2:1,2,1" passes because face 1 has three. Slots without a word
// stay at 0,0,0. Signs and spaces are refused even where the number itself would fit.
TEST_F(PoseText, CommandLineWordsAreReadStrictlyAgainstTheEntry) {
    Show(kThreeSlots);  // faces: 3 eyes and 1 mouth, then 3 eyes and 2 mouths; slot 2's first face
                        // 1 eye
    const auto& portrait = session.LoadedPortrait();
    struct Case {
        std::vector<std::string> words;
        std::string pose;   // the choice, when read
        std::string error;  // else the Japanese text of the error
    } cases[] = {
        {{}, "000 000 000 ", ""},
        {{"1:1,2,1", "0:0,1,0"}, "010 121 000 ", ""},
        {{"2:0,0,0", "2:1,2,1"}, "000 000 121 ", ""},  // the later word wins
        {{"0:1,2"}, "", "--pose は SLOT:FACE,EYE,MOUTH の形です (\"0:1,2\" ではありません)"},
        {{"3:0,0,0"}, "", "ｷｬﾗｸﾀの番号 は 0 から 2 までの整数です (\"3\" ではありません)"},
        {{"1:2,0,0"}, "", "ｷｬﾗｸﾀ 1 の表情 は 0 から 1 までの整数です (\"2\" ではありません)"},
        {{"2:0,1,0"}, "", "瞬きのｺﾏ は 0 から 0 までの整数です (\"1\" ではありません)"},
        {{"0:0,0,1"}, "", "口のｺﾏ は 0 から 0 までの整数です (\"1\" ではありません)"},
        {{"0:0,+1,0"}, "", "瞬きのｺﾏ は 0 から 2 までの整数です (\"+1\" ではありません)"},
        {{"0: 0,0,0"}, "", "ｷｬﾗｸﾀ 0 の表情 は 0 から 1 までの整数です (\" 0\" ではありません)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        // One block serves both outcomes. If a word that should fail is read, its pose cannot
        // equal the empty one in its row, since PoseOf returns text for each slot.
        try {
            EXPECT_EQ(PoseOf(ParsePoses(c.words, portrait)), c.pose);
            EXPECT_EQ(c.error, "");
        } catch (const PoseTextError& e) {
            // The error carries a message that is put into words here, so the result does not
            // depend on the language of the interface.
            EXPECT_EQ(pelmora::i18n::Text(e.Said(), "ja"), c.error);
        }
    }
}

// The last argument of LinkText is the number of slots to print: with 2, the pose of slot 2 is
// dropped although it is set. Slots at 0,0,0 are left out.
TEST(PoseLink, PrintsTheEntryAndThePosesOfTheCharactersAwayFromTheStart) {
    Choice choice{};
    EXPECT_EQ(LinkText(12, choice, 3), "entry=12");
    choice[1] = {2, 0, 1};
    choice[2] = {0, 3, 0};
    EXPECT_EQ(LinkText(5, choice, 3), "entry=5&pose=1:2,0,1&pose=2:0,3,0");
    EXPECT_EQ(LinkText(5, choice, 2), "entry=5&pose=1:2,0,1");

    // Percent codes are decoded in either case, unknown keys and empty parts are passed over, and
    // the last entry wins. The lone "%" stays as it is. Nothing is checked against a catalog yet,
    // so "zz" comes through.
    const auto words = ParseLink("x=1&pose=0%3A1%2c2,3&entry=7&&pose=zz&entry=8%");
    EXPECT_EQ(words.entry, "8%");
    EXPECT_EQ(words.poses, (std::vector<std::string>{"0:1,2,3", "zz"}));
    EXPECT_EQ(ParseLink("").entry, "");
}

// The face is clamped first and then the frames to that face: on entry 1, "0:5,9,-1" becomes face
// 1, then eye 2 and mouth 0.
TEST_F(PoseText, ALinkOpensItsEntryAndPoseClampedWithANoteForEachChange) {
    struct Case {
        std::string link;
        int entry;
        std::string pose;
        std::vector<std::string> notes;  // in English
    } cases[] = {
        {"entry=1&pose=1:1,2,1&pose=0:0,1,0", 1, "010 121 000 ", {}},
        {"entry=1&pose=0%3A1%2C0%2C1", 1, "101 000 000 ", {}},
        {"entry=500", 146, "000 000 000 ", {"There is no entry 500: showing entry 146"}},
        {"entry=-3&pose=0:1,0,0", 0, "100 000 000 ", {"There is no entry -3: showing entry 0"}},
        {"entry=1&pose=0:5,9,-1&pose=2:0,2,0",
         1,
         "120 000 000 ",
         {"This entry has no pose 0:5,9,-1: showing 0:1,2,0",
          "This entry has no pose 2:0,2,0: showing 2:0,0,0"}},
        {"entry=0&pose=1:0,0,0&pose=zz&pose=0:1,0,0",
         0,
         "100 000 000 ",
         {"The pose 1:0,0,0 does not fit this entry and is left out",
          "The pose zz does not fit this entry and is left out"}},
        {"entry=x", 5, "000 000 000 ", {"There is no entry x: showing entry 5"}},
        {"pose=0:1,0,0", 5, "000 000 000 ", {}},  // no entry: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // Every row starts again from entry 5, which is what a link with an unreadable entry or
        // none at all must leave in place.
        Show(kTwoSlots);
        std::vector<pelmora::Message> notes;
        OpenLink(session, c.link, notes);
        EXPECT_EQ(session.Entry(), c.entry);
        EXPECT_TRUE(session.Loaded());
        EXPECT_EQ(PoseOf(session.Pose()), c.pose);
        std::vector<std::string> said;
        for (const auto& note : notes) {
            said.push_back(pelmora::i18n::Text(note, "en"));
        }
        EXPECT_EQ(said, c.notes);
    }
    // What the link opened prints as the same link, minus what was clamped.
    std::vector<pelmora::Message> notes;
    // The link names slot 2 first, but printing goes by slot number. Face 9 comes back as 1, the
    // last face of slot 0.
    OpenLink(session, "entry=1&pose=2:1,2,1&pose=0:9,0,0", notes);
    EXPECT_EQ(LinkText(session), "entry=1&pose=0:1,0,0&pose=2:1,2,1");
    // The session's own errors are not the link's, and keep its notes.
    notes.clear();
    // Entry 2 is in the catalog but its character file is not in the folder, so the number needs
    // no note and the load throws.
    EXPECT_THROW(OpenLink(session, "entry=2", notes), pelmora::FileOpenError);
    EXPECT_TRUE(notes.empty());
    // The note is in the caller's list before the load throws, so it outlives the exception.
    EXPECT_THROW(OpenLink(session, "entry=002x", notes), pelmora::FileOpenError);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(pelmora::i18n::Text(notes[0], "en"), "There is no entry 002x: showing entry 2");
}
