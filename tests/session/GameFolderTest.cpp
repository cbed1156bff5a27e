// Character files and the game folder: opening a file shows the entry that names it,
// the game folder is the session's own and not the process's current folder, a
// failed load names the folder it looked in; and the names and formats a save takes.
#include <algorithm>

#include "SessionFixture.h"
#include "base/Errors.h"
#include "encode/SaveFormats.h"

using namespace sessiontest;
using Strings = std::vector<std::string>;

using GameFolder = SessionTest;

namespace {

// A folder beside the game folder with copies of some of its character files,
// under the names given.
void CopyInto(const std::filesystem::path& from, const std::filesystem::path& to,
              std::initializer_list<std::pair<const char*, const char*>> names) {
    // An existing folder is no error here, so the path of a TempDir can be passed as `to`.
    std::filesystem::create_directories(to);
    for (const auto& [source, target] : names) {
        // Without copy options copy_file throws if the target exists, so the targets given for one
        // folder must differ. A pair with two different names, such as Nc11.bin and Nc50.bin, puts
        // a real character file under a name of the test's choosing.
        std::filesystem::copy_file(from / source, to / target);
    }
}

}  // namespace

// The cases share one session, so each starts with the game folder the case before it left behind.
// The second folder also has to hold the file of kLarge: the last case stays at that entry and
// expects it to load from there.
TEST_F(GameFolder, OpeningACharacterFileShowsTheEntryThatNamesIt) {
    fixture::TempDir other;
    CopyInto(data.GameFolder(), other.path(),
             {{"Nc15.bin", "NC15.BIN"}, {"Nc16.bin", "Nc16.bin"}, {"Nc11.bin", "Nc50.bin"}});
    struct Case {
        const char* what;
        std::filesystem::path file;
        int entry;  // the entry shown after
        // False when the catalog has no entry for the file; the last thing heard is then
        // NoEntryForFile instead of Idle.
        bool named;
    } cases[] = {
        {"its own entry", data.GameFolder() / "Nc14.bin", kSixEyes, true},
        {"the first of the entries that name it", data.GameFolder() / "Nc10.bin", kOneSlot, true},
        {"a name in another case, in another folder", other.path() / "NC15.BIN", kTwoSlots, true},
        // No entry names Nc50.bin: the selected entry comes from its folder.
        {"a file no entry names", other.path() / "Nc50.bin", kLarge, false},
    };
    OpenCatalog();
    const auto current = std::filesystem::current_path();
    for (const Case& c : cases) {
        // No case with a named file expects kLarge, so a session that failed to switch entries
        // would be noticed. Only the last case expects the selection to stay.
        session.SelectEntry(kLarge);
        // Cleared after the selection, so that whatever SelectEntry reported is not counted below.
        heard.heard.clear();
        session.OpenCharFile(c.file);
        EXPECT_EQ(session.Entry(), c.entry) << c.what;
        EXPECT_TRUE(session.Loaded()) << c.what;
        EXPECT_EQ(session.GameFolder(), c.file.parent_path()) << c.what;
        EXPECT_EQ(session.CharFile(), c.file) << c.what;
        // A file no entry names is told once the entry is in.
        EXPECT_EQ(heard.heard.back(), c.named ? "Idle" : "NoEntryForFile") << c.what;
        // Exactly one load: a change of folder and entry together must not load the old entry
        // first and then the new one.
        EXPECT_EQ(std::count(heard.heard.begin(), heard.heard.end(), "EntryLoaded"), 1) << c.what;
        EXPECT_EQ(std::filesystem::current_path(), current) << c.what << ": the process's folder";
    }
}

// The other folder holds nothing but Nc50.bin, so reloading the selected entry from it throws. By
// then the game folder has already changed, and it stays changed with no entry loaded; the notice
// about the file still comes, as the last thing heard.
TEST_F(GameFolder, AFileNoEntryNamesIsToldEvenWhenTheReloadFails) {
    fixture::TempDir other;
    CopyInto(data.GameFolder(), other.path(), {{"Nc10.bin", "Nc50.bin"}});
    OpenCatalog();
    session.SelectEntry(kThreeSlots);
    EXPECT_THROW(session.OpenCharFile(other.path() / "Nc50.bin"), pelmora::FileOpenError);
    EXPECT_EQ(heard.heard.back(), "NoEntryForFile");
    EXPECT_EQ(session.GameFolder(), other.path());
    EXPECT_FALSE(session.Loaded());
}

// A missing character file is reported to the listener and not thrown, unlike an entry whose file
// cannot be opened. The whole log is compared, so this also relies on Show leaving the log empty.
TEST_F(GameFolder, AFileThatIsNotThereChangesNothing) {
    Show(kThreeSlots);
    session.OpenCharFile(data.GameFolder() / "Nc77.bin");
    EXPECT_EQ(heard.heard, Strings{"CharFileMissing"});
    EXPECT_EQ(session.Entry(), kThreeSlots);
    EXPECT_EQ(session.GameFolder(), data.GameFolder());
    EXPECT_TRUE(session.Loaded());
}

TEST_F(GameFolder, EntriesComeFromTheGameFolderWhereverTheProcessIs) {
    fixture::TempDir elsewhere;
    const auto current = std::filesystem::current_path();
    OpenCatalog();
    session.OpenCharFile(data.GameFolder() / "Nc10.bin");
    // The process now stands in a folder without character files, so a load that resolved names
    // against the current folder would fail.
    std::filesystem::current_path(elsewhere.path());
    EXPECT_TRUE(session.NextEntry());
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow. NextEntry is checked with EXPECT and not ASSERT, so a false result still reaches
    // this line.
    std::filesystem::current_path(current);
    EXPECT_TRUE(session.Loaded());
    EXPECT_EQ(session.LoadedSlots(), 3) << "entry 1 from the game folder";
}

TEST_F(GameFolder, AFailedLoadNamesTheFolderItLookedIn) {
    Show(kOneSlot);
    // Caught by hand because the message itself is compared, which EXPECT_THROW does not offer.
    try {
        session.ChooseEntry(kMissingFile);
        // Reached only if nothing was thrown; without it the test would pass with no message
        // checked.
        ADD_FAILURE() << "no error";
    } catch (const pelmora::FileOpenError& error) {
        EXPECT_EQ(std::string(error.what()), "ﾌｧｲﾙ Nc99.bin は開けません\nﾌｫﾙﾀﾞ " +
                                                 data.GameFolder().string() + " にありません");
    }
}

// A typed picture extension, in any case, wins over the chosen filter. If the chosen format
// already uses that extension it is kept, so typed.gif with 5 stays 5; otherwise the first format
// with the extension is taken, so typed.gif with 1 becomes 2 and typed.bmp with 6 becomes 0.
TEST(SaveNames, ATypedExtensionOfAFormatChoosesIt) {
    // Filters: 1 BMP, 2 BMP RLE, 3-6 GIF, 7 PNG, 8 PNG transparent (0-based here).
    struct Case {
        const char* chosen;
        size_t format;
        // A recognised extension stays exactly as typed, capitals included. Otherwise the chosen
        // format's extension is appended to the full name, so "name." with format 0 ends in two
        // dots.
        const char* name;
        size_t written;
    } cases[] = {
        {"/tmp/x/typed.png", 0, "/tmp/x/typed.png", 6},
        {"/tmp/x/typed.PNG", 1, "/tmp/x/typed.PNG", 6},
        {"/tmp/x/typed.png", 7, "/tmp/x/typed.png", 7},
        {"/tmp/x/typed.gif", 1, "/tmp/x/typed.gif", 2},
        {"/tmp/x/typed.gif", 5, "/tmp/x/typed.gif", 5},
        {"/tmp/x/typed.bmp", 6, "/tmp/x/typed.bmp", 0},
        {"/tmp/x/typed.bmp", 1, "/tmp/x/typed.bmp", 1},
        {"/tmp/x/typed.Gif", 6, "/tmp/x/typed.Gif", 2},
        {"/tmp/x/typed", 3, "/tmp/x/typed.gif", 3},
        {"/tmp/x.png/typed", 7, "/tmp/x.png/typed.png", 7},
        // Any other dot is part of the name: the format's extension is added.
        {"/tmp/x/typed.jpg", 1, "/tmp/x/typed.jpg.bmp", 1},
        {"/tmp/x/typed.txt", 6, "/tmp/x/typed.txt.png", 6},
        {"/tmp/x/v1.2 final", 2, "/tmp/x/v1.2 final.gif", 2},
        {"/tmp/x/v1.2 final.png", 2, "/tmp/x/v1.2 final.png", 6},
        {"/tmp/x/.png", 0, "/tmp/x/.png", 6},
        {"/tmp/x/name.", 0, "/tmp/x/name..bmp", 0},
    };
    for (const auto& c : cases) {
        // Only the last part of the path counts: the .png of the folder x.png is no extension of
        // the file, while a file called just ".png" does choose PNG.
        const auto target = pelmora::session::ViewerSession::SaveTargetFor(c.chosen, c.format);
        EXPECT_EQ(target.fileName, c.name) << c.chosen << " with " << c.format;
        EXPECT_EQ(target.format, c.written) << c.chosen << " with " << c.format;
    }
}

// Here the format is fixed, so a picture extension is replaced instead of choosing a format:
// blink.bmp becomes blink.gif, and .GIF becomes lower case. Only the last extension is looked at;
// in blink.gif.txt that is .txt, which is no picture's, so .gif is added behind it.
TEST(SaveNames, TheAnimationsNameKeepsEveryDotButAPictureExtension) {
    using pelmora::session::ViewerSession;
    for (const auto& [chosen, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"/tmp/x/blink", "/tmp/x/blink.gif"},
             {"/tmp/x/blink.GIF", "/tmp/x/blink.gif"},
             {"/tmp/x/blink.bmp", "/tmp/x/blink.gif"},
             {"/tmp/x/v1.2 final", "/tmp/x/v1.2 final.gif"},
             {"/tmp/x/blink.gif.txt", "/tmp/x/blink.gif.txt.gif"}}) {
        EXPECT_EQ(ViewerSession::ForcedName(chosen, ".gif"), name) << chosen;
    }
}

// The number is the entry's 0-based index padded to three digits. It keeps names apart where
// entries share a file, as 0, 12 and 146 share Nc10.bin.
TEST_F(GameFolder, TheSuggestedNameIsTheEntrysNumberAndFileStem) {
    OpenCatalog();
    for (const auto& [entry, name] :
         std::initializer_list<std::pair<int, const char*>>{{kOneSlot, "000_Nc10"},
                                                            {kTwoSlots, "005_Nc15"},
                                                            {12, "012_Nc10"},
                                                            {146, "146_Nc10"}}) {
        session.SelectEntry(entry);
        EXPECT_EQ(session.SuggestedName(), name);
    }
}

namespace {

// A game folder with a catalog of its own, under `catalogName`: one entry,
// "own", whose file Own.bin is there.
void WriteOwnGame(const std::filesystem::path& folder, const char* catalogName) {
    // One plan serves both the catalog's layout and the character file, so the two describe the
    // same picture.
    const fixture::Face face{1, 1, 0, 0, 1, 1, 1, 1, {{1, 1}}};
    const fixture::LayoutPlan plan{3, 2, 1, 0, {{face}}, {}};
    fixture::WriteFile(folder / catalogName,
                       fixture::CatalogBytes({{"Own.bin", "own", fixture::LayoutBytes(plan)}}));
    fixture::WriteFile(folder / "Own.bin", fixture::CharFileBytes(
                                               plan, {0x7FFF}, [](int, int) { return 1; },
                                               [](int, int, char, int, int, int) { return 2; }));
}

}  // namespace

TEST_F(GameFolder, AGameFolderWithItsOwnCatalogUsesIt) {
    fixture::TempDir own;
    WriteOwnGame(own.path(), "PELMORA.DAT");  // found whatever the case of its name
    OpenCatalog();
    const auto usual = session.CatalogPath();

    heard.heard.clear();
    session.OpenCharFile(own.path() / "Own.bin");
    // Compares the files and not the spelling of the paths, since the session may hold the
    // catalog's name in another case.
    EXPECT_TRUE(std::filesystem::equivalent(session.CatalogPath(), own.path() / "PELMORA.DAT"));
    EXPECT_EQ(session.EntryNames()[0], "own");
    EXPECT_EQ(session.EntryName(0), "own");
    // Indexes just outside the range at both ends give an empty name and no error.
    EXPECT_EQ(session.EntryName(-1), "");
    EXPECT_EQ(session.EntryName(pelmora::kEntryCount), "");
    EXPECT_EQ(session.Entry(), 0);
    EXPECT_TRUE(session.Loaded());
    // The plan is 3 tiles wide, and 3 x 8 pixels make 24.
    EXPECT_EQ(session.Picture().Width(), 24);
    // The viewer hears of the new entry list before anything loads.
    const auto opened = std::find(heard.heard.begin(), heard.heard.end(), "CatalogOpened");
    ASSERT_NE(opened, heard.heard.end());
    // Both iterators point into the same log, so the smaller one was heard earlier.
    EXPECT_LT(opened, std::find(heard.heard.begin(), heard.heard.end(), "LoadStarted"));

    // The same folder again: the same catalog, nothing told.
    heard.heard.clear();
    session.OpenGameFolder(own.path());
    EXPECT_EQ(std::count(heard.heard.begin(), heard.heard.end(), "CatalogOpened"), 0);

    // Back to a folder without one: the usual catalog again.
    heard.heard.clear();
    session.OpenCharFile(data.GameFolder() / "Nc14.bin");
    EXPECT_EQ(session.CatalogPath(), usual);
    EXPECT_EQ(session.Entry(), kSixEyes);
    EXPECT_EQ(std::count(heard.heard.begin(), heard.heard.end(), "CatalogOpened"), 1);
}

TEST_F(GameFolder, ACatalogThatCannotBeReadLeavesEverythingAsItWas) {
    fixture::TempDir broken;
    fixture::WriteFile(broken.path() / "Pelmora.dat", {1, 2, 3});
    // The character file has to exist, or OpenCharFile would only report CharFileMissing and never
    // get as far as the catalog.
    std::filesystem::copy_file(data.GameFolder() / "Nc10.bin", broken.path() / "Nc10.bin");
    Show(kThreeSlots);
    const auto usual = session.CatalogPath();
    // Both ways into the folder must read the new catalog before they give up anything of the old
    // state, since everything below is still that of kThreeSlots.
    EXPECT_THROW(session.OpenCharFile(broken.path() / "Nc10.bin"), pelmora::ReadError);
    EXPECT_THROW(session.OpenGameFolder(broken.path()), pelmora::ReadError);
    EXPECT_EQ(session.CatalogPath(), usual);
    EXPECT_EQ(session.GameFolder(), data.GameFolder());
    EXPECT_EQ(session.Entry(), kThreeSlots);
    EXPECT_TRUE(session.Loaded());
}

TEST_F(GameFolder, WithoutTheUsualCatalogAGameFolderOfItsOwnStillOpens) {
    fixture::TempDir none, own, bare;
    WriteOwnGame(own.path(), "Pelmora.dat");
    // The folder list outlives the failure: the message checked at the end names none.path() again
    // as a place searched.
    EXPECT_THROW(session.OpenCatalog({none.path()}), pelmora::CatalogNotFoundError);
    session.OpenCharFile(own.path() / "Own.bin");
    EXPECT_TRUE(session.Loaded());
    // A folder with none anywhere names every folder searched, the game folder first.
    std::filesystem::copy_file(own.path() / "Own.bin", bare.path() / "Own.bin");
    try {
        session.OpenCharFile(bare.path() / "Own.bin");
        ADD_FAILURE() << "no error";
    } catch (const pelmora::CatalogNotFoundError& error) {
        // The folder of the game now open is not listed although it has a catalog: a game folder's
        // own catalog serves that folder alone.
        EXPECT_EQ(std::string(error.what()), "Pelmora.dat は次のﾌｫﾙﾀﾞにありません:\n" +
                                                 bare.path().string() + "\n" +
                                                 none.path().string());
    }
    // The failed opening leaves the session in the game folder it had before.
    EXPECT_EQ(session.GameFolder(), own.path());
}

TEST_F(GameFolder, ChecksSayWhatAFileOrFolderWouldShowWithoutOpeningIt) {
    fixture::TempDir own, pictures;
    WriteOwnGame(own.path(), "Pelmora.dat");
    fixture::WriteFile(pictures.path() / "photo.png", {1});
    Show(kOneSlot);
    const auto usual = session.CatalogPath();
    struct Case {
        const char* what;
        pelmora::session::ViewerSession::FileCheck check;
        std::filesystem::path catalog;
        // Empty when no entry would be shown; entry 0 is a real answer, so it could not stand for
        // none.
        std::optional<int> entry;
    } cases[] = {
        {"a character file", session.CheckCharFile(data.GameFolder() / "Nc15.bin"), usual,
         kTwoSlots},
        {"a file no entry names", session.CheckCharFile(pictures.path() / "photo.png"), usual,
         std::nullopt},
        {"a file of a folder with its own catalog", session.CheckCharFile(own.path() / "Own.bin"),
         own.path() / "Pelmora.dat", 0},
        {"a game folder: its first entry whose file is there",
         session.CheckFolder(data.GameFolder()), usual, kOneSlot},
        {"a folder without any entry's file", session.CheckFolder(pictures.path()), usual,
         std::nullopt},
        {"a folder with its own catalog", session.CheckFolder(own.path()),
         own.path() / "Pelmora.dat", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.check.catalog, c.catalog) << c.what;
        EXPECT_EQ(c.check.entry, c.entry) << c.what;
    }
    // All six checks ran while the table was built, two of them on a folder with another catalog,
    // and the session still has its own catalog and folder.
    EXPECT_EQ(session.CatalogPath(), usual);
    EXPECT_EQ(session.GameFolder(), data.GameFolder());
}
