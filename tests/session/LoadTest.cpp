// Loading entries: what a load tells its listeners and in which order, failed loads,
// a character file that went away, the entry steps, a missing catalog.
#include <fstream>

#include "SessionFixture.h"
#include "base/Errors.h"

using namespace sessiontest;
using Strings = std::vector<std::string>;

using Load = SessionTest;

// Each case starts from a loaded, blinking entry, so that a failed load has a picture, frames and
// a blink to lose. A success keeps the blink running and a failure ends it.
TEST_F(Load, ALoadTellsItsStepsInOrderAndAFailedOneClearsWhatItShowed) {
    struct Case {
        const char* what;
        Entry entry;
        // Searched for inside the thrown message, so a fragment is enough and the rest of the text
        // may vary.
        const char* error;  // nullptr when it loads
        Strings heard;
        int rows;
    } cases[] = {
        {"a whole entry",
         kThreeSlots,
         nullptr,
         {"EntrySelected", "Busy", "LoadStarted", "SlotsChanged", "PictureComposed", "EntryLoaded",
          "BlinkScheduleChanged", "Idle"},
         3},
        // The rows are the new entry's, though its file is missing.
        {"a missing character file",
         kMissingFile,
         "ﾌｧｲﾙ Nc99.bin は開けません",
         {"EntrySelected", "Busy", "LoadStarted", "SlotsChanged", "PictureCleared",
          "BlinkScheduleChanged", "Idle"},
         1},
        {"a short character file",
         kShortFile,
         "ｽﾄﾘｰﾑからの読み込みｴﾗｰ",
         {"EntrySelected", "Busy", "LoadStarted", "SlotsChanged", "PictureCleared",
          "BlinkScheduleChanged", "Idle"},
         1},
        // The layout itself cannot be read: no rows at all.
        {"an unreadable layout",
         kBadLayout,
         "",
         {"EntrySelected", "Busy", "LoadStarted", "PictureCleared", "BlinkScheduleChanged",
          "SlotsChanged", "Idle"},
         0},
    };
    for (const Case& c : cases) {
        Show(kOneSlot);
        session.SetAnimation(true);
        // Without a running blink here, the check after a failed load that nothing blinks would
        // prove nothing.
        ASSERT_TRUE(session.Blinking(0));
        // Show already cleared the record, but SetAnimation came after it; the lists compared
        // below must hold only what ChooseEntry tells.
        heard.heard.clear();
        if (c.error == nullptr) {
            session.ChooseEntry(c.entry);
        } else {
            // The error reaches the caller only after the listeners were told. Catching it here
            // lets the checks below run on the state left behind, including the closing "Idle".
            try {
                session.ChooseEntry(c.entry);
                ADD_FAILURE() << c.what << ": no error";
            } catch (const pelmora::Error& error) {
                EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos)
                    << c.what << ": " << error.what();
            }
        }
        EXPECT_EQ(heard.heard, c.heard) << c.what;
        EXPECT_EQ(session.Loaded(), c.error == nullptr) << c.what;
        EXPECT_EQ(session.Picture().Empty(), c.error != nullptr) << c.what;
        EXPECT_EQ(session.LoadedPortrait().EyeFrame(0, 0, 0).empty(), c.error != nullptr) << c.what;
        EXPECT_EQ(session.Rows(), c.rows) << c.what;
        // Rows and loaded slots part ways on failure: the missing file leaves 1 row but 0 loaded
        // slots, the unreadable layout 0 of both.
        EXPECT_EQ(session.LoadedSlots(), c.error == nullptr ? c.rows : 0) << c.what;
        EXPECT_EQ(session.Blinking(0), c.error == nullptr) << c.what;
    }
}

TEST_F(Load, AfterAFailedLoadNothingComposesSavesOrCopiesUntilTheNextLoad) {
    fixture::TempDir out;
    Show(kOneSlot);
    session.SetAnimation(true);
    EXPECT_THROW(session.ChooseEntry(kMissingFile), pelmora::FileOpenError);
    // The failed load told its own "Busy", which would spoil the count at the end. The compose
    // count is left alone, so it runs from Show and covers the failed load too.
    heard.heard.clear();
    session.SetFace(0, 1);
    session.SetEye(0, 1);
    session.SetMouth(0, 1);
    // Off and on again must not start a blink while nothing is loaded, yet the setting has to last
    // until the next load.
    session.SetAnimation(false);
    session.SetAnimation(true);
    EXPECT_EQ(heard.composes, 0);
    EXPECT_FALSE(session.Blinking(0));
    EXPECT_FALSE(session.Copy());
    // Neither save may throw or write a file; the folder is new, so a single leftover would show.
    session.Save((out.path() / "pic.bmp").string(), pelmora::kSaveFormats[0]);
    session.SaveBlinkLoop((out.path() / "pic.gif").string());
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
    EXPECT_EQ(std::count(heard.heard.begin(), heard.heard.end(), "Busy"), 0);

    session.ChooseEntry(kOneSlot);
    EXPECT_TRUE(session.Loaded());
    EXPECT_TRUE(session.Blinking(0)) << "the animation is still on";
    EXPECT_EQ(session.SlotPose(0).face, 0) << "the load resets the pose";
    EXPECT_EQ(session.SlotPose(0).eye, 0);
}

TEST_F(Load, ANamedCharacterFileThatWentAwayIsToldAndChangesNothing) {
    OpenCatalog();
    session.OpenCharFile(data.GameFolder() / "Nc10.bin");
    // Only the file goes, its folder stays. Unlike kMissingFile, whose load throws, this one ends
    // quietly before "Busy": the selection is told, but the old picture remains.
    std::filesystem::rename(data.GameFolder() / "Nc10.bin", data.GameFolder() / "gone.bin");
    heard.heard.clear();
    session.ChooseEntry(kThreeSlots);
    EXPECT_EQ(heard.heard, (Strings{"EntrySelected", "CharFileMissing"}));
    EXPECT_TRUE(session.Loaded());
    EXPECT_EQ(session.LoadedSlots(), 1) << "entry 0 is still shown";
}

TEST_F(Load, EntryStepsStopAtTheEndsOfTheList) {
    Show(kOneSlot);
    // Entry 146 is the last one, so a step from 145 moves and one from 146 does not.
    struct Step {
        int from;
        int step;
        bool moves;
        int to;
    } steps[] = {{0, -1, false, 0},
                 {0, 1, true, 1},
                 {1, -1, true, 0},
                 {145, 1, true, 146},
                 {146, 1, false, 146}};
    for (const Step& s : steps) {
        session.SelectEntry(s.from);
        // Reset after SelectEntry, so that only the step's own composing counts: 1 when it moves,
        // 0 at an end.
        heard.composes = 0;
        const bool moved = s.step > 0 ? session.NextEntry() : session.PreviousEntry();
        EXPECT_EQ(moved, s.moves) << s.from << " by " << s.step;
        EXPECT_EQ(session.Entry(), s.to) << s.from << " by " << s.step;
        EXPECT_EQ(heard.composes, s.moves ? 1 : 0) << "a step loads its entry";
    }
}

// The folders given to the failed OpenCatalog are remembered: the later messages list them again,
// although neither load names them.
TEST_F(Load, WithoutACatalogEveryLoadSaysWhy) {
    fixture::TempDir empty;
    const std::string notFound = "Pelmora.dat は次のﾌｫﾙﾀﾞにありません:\n";
    try {
        session.OpenCatalog({empty.path()});
        ADD_FAILURE() << "no error";
    } catch (const pelmora::Error& error) {
        EXPECT_EQ(error.what(), notFound + empty.path().string());
    }
    EXPECT_FALSE(session.HasCatalog());
    EXPECT_TRUE(session.EntryNames().empty());
    EXPECT_EQ(session.EntryName(0), "");
    // The plus turns each lambda into a plain function pointer; the list needs one common type,
    // and two lambdas never share one.
    for (auto load : {+[](pelmora::session::ViewerSession&s, const std::filesystem::path&f) {
                          s.OpenCharFile(f);
                      },
                      +[](pelmora::session::ViewerSession&s, const std::filesystem::path&f) {
                          // The parent of the file is the game folder, so both ways of loading
                          // must give the same message.
                          s.OpenGameFolder(f.parent_path());
                      }}) {
        // The game folder is searched first, then the usual folders.
        try {
            load(session, data.GameFolder() / "Nc10.bin");
            ADD_FAILURE() << "no error";
        } catch (const pelmora::Error& error) {
            EXPECT_EQ(error.what(),
                      notFound + data.GameFolder().string() + "\n" + empty.path().string());
        }
    }
    EXPECT_FALSE(session.Loaded());
    // The record is never cleared in this test, so this covers all three failed calls: each gives
    // up before it tells "Busy".
    EXPECT_EQ(std::count(heard.heard.begin(), heard.heard.end(), "Busy"), 0);
}
