#include <gtest/gtest.h>
#include <malloc.h>

#include "data/PictureState.h"

using namespace pelmora;

namespace {

// Loads every demo entry and composes every face, eye and mouth of it.
// Returns how many entries had 0, 1, 2 and 3 characters.
std::array<int, 4> LoadAndComposeAll(Catalog& catalog, PictureState& pic) {
    std::array<int, 4> slotsSeen{};
    for (int entry = 0; entry < kEntryCount; ++entry) {
        SCOPED_TRACE(entry);
        pic.LoadEntry(catalog, entry, PELMORA_DEMO_DIR);
        ++slotsSeen[static_cast<size_t>(pic.layout().Slots())];
        for (int s = 0; s < pic.layout().Slots(); ++s) {
            for (int f = 0; f < pic.FaceCount(s); ++f) {
                for (int e = 0; e < std::max(1, pic.EyeCount(s, f)); ++e) {
                    for (int m = 0; m < std::max(1, pic.MouthCount(s, f)); ++m) {
                        Choice choice{};
                        choice[static_cast<size_t>(s)] = {f, e, m};
                        pic.ComposeImage(choice);
                    }
                    pic.ComposeEyes(s, f, e);
                }
            }
        }
    }
    return slotsSeen;
}

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

}  // namespace

TEST(DemoData, EveryEntryLoadsAndComposesEveryChoice) {
    Catalog catalog = Catalog::Open(PELMORA_DEMO_CATALOG);
    PictureState pic;
    const auto slotsSeen = LoadAndComposeAll(catalog, pic);
    for (size_t n = 0; n < slotsSeen.size(); ++n) {
        EXPECT_GT(slotsSeen[n], 0) << "no demo entry with " << n << " characters";
    }
}

// Twenty rounds over the whole demo set use no more memory than the first.
TEST(DemoData, RepeatedLoadsDoNotGrowTheHeap) {
    Catalog catalog = Catalog::Open(PELMORA_DEMO_CATALOG);
    PictureState pic;
    LoadAndComposeAll(catalog, pic);
    const size_t afterFirst = HeapInUse();
    for (int round = 1; round < 20; ++round) {
        LoadAndComposeAll(catalog, pic);
    }
    // The last entry loaded is the same each round, so the same buffers are held.
    EXPECT_LE(HeapInUse(), afterFirst + 64 * 1024) << "before " << afterFirst;
}
