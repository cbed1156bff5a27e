// Where the catalog and the other data files are looked for.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "base/DataFolders.h"
#include "base/Errors.h"
#include "data/Catalog.h"

namespace {

using namespace pelmora;
namespace fs = std::filesystem;
using Folders = std::vector<fs::path>;

// The values are passed in as arguments, null standing for an unset variable, so no case depends
// on the environment the tests run in.
TEST(DataFolders, XdgVariablesAndTheirDefaults) {
    struct Case {
        const char* dataHome;
        const char* dataDirs;
        const char* home;
        Folders expected;
    };
    // An empty variable gives the same defaults as an unset one. The user's folder comes first,
    // then the system folders in their listed order, and the trailing slash of "/b/" makes no
    // difference.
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
    // Each catalog has a different first file name, which tells below which of them was opened.
    fixture::WriteFile(user / "Pelmora.dat", fixture::CatalogBytes({{"User.bin", "u", {}, -1}}));
    fixture::WriteFile(system / "Pelmora.dat",
                       fixture::CatalogBytes({{"System.bin", "s", {}, -1}}));
    // The program folder is searched first, so a lookup that only asked whether the name exists
    // would stop here.
    fs::create_directory(program / "Pelmora.dat");  // a folder of that name is not the file

    const Folders folders{program.path(), user.path(), system.path()};
    EXPECT_EQ(FindDataFile(folders, "Pelmora.dat"), user / "Pelmora.dat");
    EXPECT_EQ(Catalog::OpenFirst(folders).EntryFiles()[0], "User.bin");
    EXPECT_EQ(Catalog::OpenFirst({program.path(), system.path()}).EntryFiles()[0], "System.bin");
}

TEST(DataFolders, AMissingCatalogNamesEveryPlaceTried) {
    fixture::TempDir a, b;
    try {
        Catalog::OpenFirst({a.path(), b.path()});
        FAIL();
    } catch (const FileOpenError& e) {
        // The first place tried stands in the sentence itself; the next follows on a line of its
        // own, in the order of the search.
        EXPECT_EQ(std::string(e.what()), "ﾌｧｲﾙ " + (a / "Pelmora.dat").string() +
                                             " は開けません\n" + (b / "Pelmora.dat").string());
    }
}

}  // namespace
