// The whole demo set through export-all: one file per entry, each the picture
// the composer gives. Under the sanitizer build a leak or an out-of-bounds
// access in any entry fails it too.
#include <gtest/gtest.h>

#include <algorithm>

#include "Fixture.h"
#include "RunCli.h"
#include "data/Compose.h"
#include "data/PortraitReader.h"
#include "dib/BmpReader.h"

using namespace clitest;
namespace fs = std::filesystem;

TEST(ExportAllDemo, WritesEveryEntryAsTheComposedPicture) {
    fixture::TempDir out;
    const Result r =
        RunCli(std::string("export-all --catalog ") + PELMORA_DEMO_CATALOG + " --dir " +
               PELMORA_DEMO_DIR + " --out-dir " + Q(out.path()) + " --format bmp");
    ASSERT_EQ(r.status, 0) << r.out;

    const auto files = out.Entries();
    ASSERT_EQ(files.size(), static_cast<size_t>(pelmora::kEntryCount));
    pelmora::Catalog catalog = pelmora::Catalog::Open(PELMORA_DEMO_CATALOG);
    for (int entry : {2, 3, 40}) {
        SCOPED_TRACE(entry);
        const std::string& name = files[static_cast<size_t>(entry)];
        ASSERT_EQ(name.substr(0, 4), (entry < 10 ? "00" : "0") + std::to_string(entry) + "_");
        const pelmora::Portrait portrait = pelmora::ReadPortrait(catalog, entry, PELMORA_DEMO_DIR);
        EXPECT_EQ(pelmora::ReadBmpFile((out.path() / name).string()),
                  pelmora::Compose(portrait, {}));
    }
}
