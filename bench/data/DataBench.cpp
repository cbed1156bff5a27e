// Loading, composing and converting demo entries: a typical one and the largest.
#include <benchmark/benchmark.h>

#include "data/Compose.h"
#include "data/PortraitReader.h"
#include "dib/DeviceBitmap.h"

using namespace pelmora;

namespace {

// Times three steps on a stored picture separately: reading a Portrait from the catalogue,
// composing it into an Image and turning that Image into a DeviceBitmap. The compose and convert
// benchmarks make their input before the timed loop, so that only their own step is measured. The
// catalogue is opened and searched once, for the static in TheDemo, and the two indices found then
// serve every run, picked through EntryOf.
struct Demo {
    Catalog catalog = Catalog::Open(PELMORA_DEMO_CATALOG);
    int typical = -1;  // the first entry of 2 characters of a middling size
    int largest = -1;

    Demo() {
        int largestArea = 0;
        for (int i = 0; i < kEntryCount; ++i) {
            Layout l;
            catalog.ReadLayout(i, l);
            const int area = l.tilesWide * l.tilesHigh;
            // Strictly greater, so the first of several equally large entries is kept.
            if (area > largestArea) {
                largestArea = area;
                largest = i;
            }
            // Both bounds count tiles and are inclusive: 20 x 20 (400) and 40 x 40 (1600) fit.
            // Once typical is set, later matches are passed over.
            if (typical < 0 && l.Slots() == 2 && area >= 400 && area <= 1600) {
                typical = i;
            }
        }
        if (typical < 0) {
            typical = 0;
        }
    }
};

Demo& TheDemo() {
    static Demo demo;
    return demo;
}

int EntryOf(const benchmark::State& state) {
    return state.range(0) == 0 ? TheDemo().typical : TheDemo().largest;
}

void BM_LoadEntry(benchmark::State& state) {
    Portrait pic;
    for (auto _ : state) {
        pic = ReadPortrait(TheDemo().catalog, EntryOf(state), PELMORA_DEMO_DIR);
    }
    state.SetLabel(std::to_string(pic.Width()) + "x" + std::to_string(pic.Height()));
}

void BM_ComposeImage(benchmark::State& state) {
    const Portrait pic = ReadPortrait(TheDemo().catalog, EntryOf(state), PELMORA_DEMO_DIR);
    Image picture;
    for (auto _ : state) {
        Compose(pic, {}, picture);
        benchmark::DoNotOptimize(picture.Row(0));
    }
    // Read after the loop, as picture has its size only once Compose has filled it.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture.Pixels().size()));
    state.SetLabel(std::to_string(pic.Width()) + "x" + std::to_string(pic.Height()));
}

void BM_ToDeviceBitmap(benchmark::State& state) {
    const Portrait pic = ReadPortrait(TheDemo().catalog, EntryOf(state), PELMORA_DEMO_DIR);
    const Image picture = Compose(pic, {});
    DeviceBitmap bitmap;
    for (auto _ : state) {
        ToDeviceBitmap(picture, bitmap);
        benchmark::DoNotOptimize(bitmap.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(picture.Pixels().size()));
    state.SetLabel(std::to_string(pic.Width()) + "x" + std::to_string(pic.Height()));
}

}  // namespace

// Argument 0: a typical entry; 1: the largest entry.
BENCHMARK(BM_LoadEntry)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeImage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToDeviceBitmap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
