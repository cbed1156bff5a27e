#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "data/Compose.h"
#include "data/PortraitReader.h"

using namespace pelmora;

namespace {

// The loaded entry and the picture composed from it.
struct Work {
    Portrait portrait;
    Image picture;
};

// The places where two pictures of the loaded entry differ, as rectangles
// would count them: x from the left, y from the top.
struct Diff {
    int count = 0;
    int outside = 0;  // of those, how many lie outside every allowed rectangle
};

bool Inside(const PixelRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

Diff Compare(const Portrait& pic, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
             std::initializer_list<PixelRect> allowed) {
    Diff d;
    const int w = pic.Width();
    const int h = pic.Height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t at =
                static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            if (a[at] != b[at]) {
                ++d.count;
                if (std::none_of(allowed.begin(), allowed.end(),
                                 [&](const PixelRect& r) { return Inside(r, x, y); })) {
                    ++d.outside;
                }
            }
        }
    }
    return d;
}

std::vector<uint8_t> Composed(Work& work, int slot, SlotChoice c) {
    Choice choice{};
    choice[static_cast<size_t>(slot)] = c;
    Compose(work.portrait, choice, work.picture);
    const auto pixels = work.picture.Pixels();
    return std::vector<uint8_t>(pixels.begin(), pixels.end());
}

// Every other eye and mouth frame of a face changes the picture, and only
// inside its own rectangle; drawing an eye frame over the picture as the
// blink does stays inside the eye rectangle too.
void CheckFace(Work& work, int s, int f) {
    const Portrait& pic = work.portrait;
    const FaceRecord& face = *pic.Face(s, f);
    const auto base = Composed(work, s, {f, 0, 0});
    for (int e = 1; e < pic.EyeCount(s, f); ++e) {
        SCOPED_TRACE("eye " + std::to_string(e));
        const Diff d = Compare(pic, base, Composed(work, s, {f, e, 0}), {EyeRect(face)});
        EXPECT_GT(d.count, 0);
        EXPECT_EQ(d.outside, 0);
        Composed(work, s, {f, 0, 0});
        DrawEyes(work.picture, pic, s, f, e);
        const auto pixels = work.picture.Pixels();
        EXPECT_EQ(
            Compare(pic, base, std::vector<uint8_t>(pixels.begin(), pixels.end()), {EyeRect(face)})
                .outside,
            0);
    }
    for (int m = 1; m < pic.MouthCount(s, f); ++m) {
        SCOPED_TRACE("mouth " + std::to_string(m));
        const Diff d = Compare(pic, base, Composed(work, s, {f, 0, m}),
                               {MouthRect(face, 0), MouthRect(face, m)});
        EXPECT_GT(d.count, 0);
        EXPECT_EQ(d.outside, 0);
    }
}

// Loads every demo entry and composes every face, eye and mouth of it.
// Returns how many entries had 0, 1, 2 and 3 characters.
std::array<int, 4> LoadAndComposeAll(Catalog& catalog, Work& work, bool check = false) {
    std::array<int, 4> slotsSeen{};
    const Portrait& pic = work.portrait;
    for (int entry = 0; entry < kEntryCount; ++entry) {
        SCOPED_TRACE(entry);
        work.portrait = ReadPortrait(catalog, entry, PELMORA_DEMO_DIR);
        ++slotsSeen[static_cast<size_t>(pic.layout().Slots())];
        for (int s = 0; s < pic.layout().Slots(); ++s) {
            for (int f = 0; f < pic.FaceCount(s); ++f) {
                if (check) {
                    SCOPED_TRACE("slot " + std::to_string(s) + " face " + std::to_string(f));
                    CheckFace(work, s, f);
                }
                for (int e = 0; e < std::max(1, pic.EyeCount(s, f)); ++e) {
                    for (int m = 0; m < std::max(1, pic.MouthCount(s, f)); ++m) {
                        Choice choice{};
                        choice[static_cast<size_t>(s)] = {f, e, m};
                        Compose(pic, choice, work.picture);
                    }
                    DrawEyes(work.picture, pic, s, f, e);
                }
            }
        }
    }
    return slotsSeen;
}

}  // namespace

// Every block this test program takes through operator new is counted, large or
// small, with or without a sanitizer's allocator underneath.
namespace {

std::atomic<int64_t> liveBytes{0};
constexpr size_t kTag = 16;  // keeps the block aligned for any fundamental type

void* Take(size_t n) {
    auto* block = static_cast<unsigned char*>(std::malloc(n + kTag));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    std::memcpy(block, &n, sizeof n);
    liveBytes += static_cast<int64_t>(n);
    return block + kTag;
}

void Give(void* p) noexcept {
    if (p == nullptr) {
        return;
    }
    auto* block = static_cast<unsigned char*>(p) - kTag;
    size_t n = 0;
    std::memcpy(&n, block, sizeof n);
    liveBytes -= static_cast<int64_t>(n);
    std::free(block);
}

int64_t HeapInUse() {
    return liveBytes.load();
}

}  // namespace

void* operator new(size_t n) {
    return Take(n);
}
void* operator new[](size_t n) {
    return Take(n);
}
void operator delete(void* p) noexcept {
    Give(p);
}
void operator delete[](void* p) noexcept {
    Give(p);
}
void operator delete(void* p, size_t) noexcept {
    Give(p);
}
void operator delete[](void* p, size_t) noexcept {
    Give(p);
}

TEST(DemoData, EveryEntryLoadsAndComposesEveryChoice) {
    Catalog catalog = Catalog::Open(PELMORA_DEMO_CATALOG);
    Work work;
    const auto slotsSeen = LoadAndComposeAll(catalog, work, true);
    for (size_t n = 0; n < slotsSeen.size(); ++n) {
        EXPECT_GT(slotsSeen[n], 0) << "no demo entry with " << n << " characters";
    }
}

// Twenty rounds over the whole demo set use no more memory than the first.
TEST(DemoData, RepeatedLoadsDoNotGrowTheHeap) {
    Catalog catalog = Catalog::Open(PELMORA_DEMO_CATALOG);
    Work work;
    const int64_t empty = HeapInUse();
    work.portrait = ReadPortrait(catalog, 40, PELMORA_DEMO_DIR);  // 1016 x 1016
    Compose(work.portrait, {}, work.picture);                     // base and work picture
    if (HeapInUse() - empty < 2 * 1016 * 1016) {
        GTEST_SKIP() << "the allocation counter does not see this program's blocks";
    }
    LoadAndComposeAll(catalog, work);
    const int64_t afterFirst = HeapInUse();
    for (int round = 1; round < 20; ++round) {
        LoadAndComposeAll(catalog, work);
    }
    // The last entry loaded is the same each round, so the same buffers are held.
    EXPECT_LE(HeapInUse(), afterFirst + 64 * 1024) << "before " << afterFirst;
}
