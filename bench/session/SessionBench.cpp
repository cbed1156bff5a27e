// What the viewer and the web page ask of the session, natively: load and show
// an entry, pose a face, save in a format. bench/web/web-bench.mjs runs the same
// steps in the web build's module, so the two can be set side by side.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "session/ViewerSession.h"

namespace {

using pelmora::session::ViewerSession;

class NoClock : public pelmora::session::Clock {
  public:
    int64_t Now() override { return 0; }
};

// A session on the demo set with `entry` shown.
struct Demo {
    NoClock clock;
    ViewerSession session{clock};
    explicit Demo(int entry) {
        session.OpenCatalog({std::filesystem::path(PELMORA_DEMO_CATALOG).parent_path()});
        session.SelectEntry(entry);
        session.OpenCharFile(std::filesystem::path(PELMORA_DEMO_DIR) / "Nc10.bin");
    }
};

// Entries 12 (a character of 28 x 32 tiles) and 40 (127 x 127 tiles).
void BM_SessionChooseEntry(benchmark::State& state) {
    Demo demo(0);
    const int entry = static_cast<int>(state.range(0));
    for (auto _ : state) {
        demo.session.ChooseEntry(entry);
        benchmark::DoNotOptimize(demo.session.Screen().pixels.data());
    }
}
BENCHMARK(BM_SessionChooseEntry)->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_SessionSetFace(benchmark::State& state) {
    Demo demo(12);
    int face = 0;
    for (auto _ : state) {
        face = demo.session.Range(0).face > 0 ? 1 - face : 0;
        demo.session.SetFace(0, face);
        benchmark::DoNotOptimize(demo.session.Screen().pixels.data());
    }
}
BENCHMARK(BM_SessionSetFace)->Unit(benchmark::kMicrosecond);

// Formats by table index: 0 BMP, 1 BMP RLE8, 2 GIF87a, 6 PNG.
void BM_SessionSave(benchmark::State& state) {
    Demo demo(12);
    const auto& format = ViewerSession::SaveFormats()[static_cast<size_t>(state.range(0))];
    const std::string file =
        (std::filesystem::temp_directory_path() / ("pelmora-bench" + std::string(format.extension)))
            .string();
    for (auto _ : state) {
        demo.session.Save(file, format);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_SessionSave)->Arg(0)->Arg(1)->Arg(2)->Arg(6)->Unit(benchmark::kMicrosecond);

// One step of the animation on entry 12 (0 the blink, 1 the talk): an eye
// frame drawn over the picture, or a mouth frame composed afresh.
void BM_SessionAnimationStep(benchmark::State& state) {
    Demo demo(12);
    demo.session.SetMotionKind(state.range(0) == 0 ? pelmora::Motion::Blink
                                                   : pelmora::Motion::Talk);
    demo.session.SetAnimation(true);
    for (auto _ : state) {
        demo.session.Advance(*demo.session.NextChange());
        benchmark::DoNotOptimize(demo.session.Screen().pixels.data());
    }
}
BENCHMARK(BM_SessionAnimationStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The eight-second loop of entry 12 as a GIF: 0 the blink, 1 the talk, 2 both.
void BM_SessionSaveAnimation(benchmark::State& state) {
    Demo demo(12);
    const pelmora::Motion motions[] = {pelmora::Motion::Blink, pelmora::Motion::Talk,
                                       pelmora::Motion::Both};
    const std::string file =
        (std::filesystem::temp_directory_path() / "pelmora-bench.gif").string();
    for (auto _ : state) {
        demo.session.SaveAnimation(file, motions[state.range(0)]);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_SessionSaveAnimation)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
