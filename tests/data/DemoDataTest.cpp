#include <gtest/gtest.h>

#include "data/PictureState.h"

using namespace pelmora;

// Every entry of the demo data set loads, and every face, eye and mouth composes.
TEST(DemoData, EveryEntryLoadsAndComposesEveryChoice) {
    Catalog catalog = Catalog::Open(PELMORA_DEMO_CATALOG);
    PictureState pic;
    int slotsSeen[4] = {};
    for (int entry = 0; entry < kEntryCount; ++entry) {
        SCOPED_TRACE(entry);
        ASSERT_NO_THROW(pic.LoadEntry(catalog, entry, PELMORA_DEMO_DIR));
        ++slotsSeen[pic.layout().Slots()];
        for (int s = 0; s < pic.layout().Slots(); ++s) {
            for (int f = 0; f < pic.FaceCount(s); ++f) {
                for (int e = 0; e < std::max(1, pic.EyeCount(s, f)); ++e) {
                    for (int m = 0; m < std::max(1, pic.MouthCount(s, f)); ++m) {
                        Choice choice{};
                        choice[static_cast<size_t>(s)] = {f, e, m};
                        pic.ComposeImage(choice);
                    }
                }
            }
        }
    }
    for (int n = 0; n <= 3; ++n) {
        EXPECT_GT(slotsSeen[n], 0) << "no demo entry with " << n << " characters";
    }
}
