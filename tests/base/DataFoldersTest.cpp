// Where the catalog and the other data files are looked for.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "base/DataFolders.h"
#include "base/Errors.h"
#include "base/I18n.h"
#include "data/Catalog.h"

namespace {

using namespace pelmora;
namespace fs = std::filesystem;
using Folders = std::vector<fs::path>;

// Checks how the list of folders to search is built and how the catalog is then found in it.
// XdgDataFolders gets its environment values as plain arguments, while the other tests put real
// files into temporary folders and open them through FindDataFile and Catalog::OpenFirst. The
// order of a list is its priority, so whole lists are compared, order and length included.
// CatalogFolders puts the game folder ahead of the data folders, and a failed search must report
// the folders it tried.
TEST(DataFolders, XdgVariablesAndTheirDefaults) {
    struct Case {
        const char* dataHome;
        const char* dataDirs;
        const char* home;
        Folders expected;
    };
    // A variable set to nothing counts as unset, so the first two rows expect the same list. In
    // the third, "/a:/b/" splits at the colon, and the trailing slash makes no difference:
    // /b/pelmora.
    const Case cases[] = {
        {nullptr,
         nullptr,
         "/home/u",
         {"/home/u/.local/share/pelmora", "/usr/local/share/pelmora", "/usr/share/pelmora"}},
        {"",
         "",
         "/home/u",
         {"/home/u/.local/share/pelmora", "/usr/local/share/pelmora", "/usr/share/pelmora"}},
        {"/d/home", "/a:/b/", "/home/u", {"/d/home/pelmora", "/a/pelmora", "/b/pelmora"}},
        // Relative and empty entries are passed over; no HOME, no user folder.
        {"rel", "::rel/x:/c", nullptr, {"/c/pelmora"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XdgDataFolders(c.dataHome, c.dataDirs, c.home), c.expected)
            << (c.dataHome ? c.dataHome : "(unset)") << " | "
            << (c.dataDirs ? c.dataDirs : "(unset)");
    }
}

TEST(DataFolders, TheFirstFolderThatHasTheCatalogWins) {
    fixture::TempDir program, user, system;
    fixture::WriteFile(user / "Pelmora.dat", fixture::CatalogBytes({{"User.bin", "u", {}, -1}}));
    fixture::WriteFile(system / "Pelmora.dat",
                       fixture::CatalogBytes({{"System.bin", "s", {}, -1}}));
    fs::create_directory(program / "Pelmora.dat");  // a folder of that name is not the file

    const Folders folders{program.path(), user.path(), system.path()};
    EXPECT_EQ(FindDataFile(folders, "Pelmora.dat"), user / "Pelmora.dat");
    EXPECT_EQ(Catalog::OpenFirst(folders).EntryFiles()[0], "User.bin");
    // Without the user folder the search passes the program folder's directory and ends at the
    // last one.
    EXPECT_EQ(Catalog::OpenFirst({program.path(), system.path()}).EntryFiles()[0], "System.bin");
}

TEST(DataFolders, AMissingCatalogNamesEveryFolderSearched) {
    fixture::TempDir a, b;
    // Neither folder has a usable file: a holds only a directory of that name, b holds nothing.
    fs::create_directory(a / "Pelmora.dat");
    try {
        Catalog::OpenFirst({a.path(), b.path()});
        FAIL();
    } catch (const CatalogNotFoundError& e) {
        EXPECT_EQ(e.Folders(), (std::vector<std::string>{a.path().string(), b.path().string()}));
        EXPECT_EQ(std::string(e.what()), "Pelmora.dat は次のﾌｫﾙﾀﾞにありません:\n" +
                                             a.path().string() + "\n" + b.path().string());
        // The same error object gives the English text from its lines, while what() is Japanese.
        EXPECT_EQ(pelmora::i18n::Text(e.Lines(), "en"),
                  "Pelmora.dat was not found in:\n" + a.path().string() + "\n" + b.path().string());
    }
}

TEST(DataFolders, TheGameFolderIsSearchedFirstAndTheCatalogsNameInAnyCase) {
    fixture::TempDir game, data;
    fixture::WriteFile(game / "pelmora.DAT", fixture::CatalogBytes({{"Game.bin", "g", {}, -1}}));
    fixture::WriteFile(data / "Pelmora.dat", fixture::CatalogBytes({{"Data.bin", "d", {}, -1}}));
    // The game folder comes back as "game/." and the data folder twice, so four paths must shrink
    // to two, each kept at its first place.
    const Folders folders = CatalogFolders(game.path(), {data.path(), game / ".", data.path()});
    EXPECT_EQ(folders, (Folders{game.path(), data.path()})) << "each folder once";
    const Catalog catalog = Catalog::OpenFirst(folders);
    EXPECT_EQ(catalog.EntryFiles()[0], "Game.bin");
    // The file itself, whichever spelling a case-blind file system gives back.
    EXPECT_TRUE(std::filesystem::equivalent(catalog.Path(), game / "pelmora.DAT"));
    EXPECT_EQ(CatalogFolders({}, {data.path()}), Folders{data.path()}) << "no game folder";
}

}  // namespace
