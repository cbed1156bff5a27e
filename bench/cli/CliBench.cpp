// Whole commands: pelmora-cli convert run in process through its entry point,
// and the same conversions as separate processes of pelmora-cli, of a small
// giflib program (giflib-convert) and of ImageMagick's convert, in one run so
// that the figures stand side by side. Pictures: a 1016 x 1016 8-bit picture
// of noise to GIF, and 4096 x 4096 8-bit pictures (noise, and flat bands) to
// RLE8. Every output goes through the safe write (fsync and rename) in ours.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "cli/Verbs.h"
#include "encode/BmpWriter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The pictures, written once per run into a folder of the benchmark's own.
class Inputs {
  public:
    Inputs() : dir_(fs::temp_directory_path() / ("pelmora-clibench-" + std::to_string(getpid()))) {
        fs::create_directories(dir_);
        std::mt19937 rng(1);
        Write("noise1016.bmp", 1016, [&](int, int) { return static_cast<uint8_t>(rng() >> 24); });
        Write("noise4096.bmp", 4096, [&](int, int) { return static_cast<uint8_t>(rng() >> 24); });
        Write("flat4096.bmp", 4096,
              [](int x, int y) { return static_cast<uint8_t>((x / 64) * 13 + (y / 40) * 7); });
    }
    ~Inputs() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string operator/(const char* name) const { return (dir_ / name).string(); }

  private:
    template <typename Fill>
    void Write(const char* name, int side, Fill fill) {
        pelmora::Image picture(side, side, 8);
        for (int i = 0; i < 256; ++i) {
            picture.Palette()[static_cast<size_t>(i)] = {static_cast<uint8_t>(255 - i),
                                                         static_cast<uint8_t>(i * 7),
                                                         static_cast<uint8_t>(i)};
        }
        // Rows as the file stores them: bottom-up.
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                picture.Row(side - 1 - y)[x] = fill(x, y);
            }
        }
        pelmora::SaveBmp((dir_ / name).string(), picture);
    }

    fs::path dir_;
};

const Inputs& In() {
    static const Inputs inputs;
    return inputs;
}

std::string ProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path().string();
}

// Runs a program to its end with its output thrown away; false when it fails.
bool Run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return error == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// pelmora-cli's entry point in this process; its printed file name goes to /dev/null.
void InProcess(benchmark::State& state, const std::vector<std::string>& args) {
    std::fflush(stdout);
    const int saved = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    for (auto _ : state) {
        if (pelmora::cli::RunCli(args) != 0) {
            state.SkipWithError("pelmora-cli failed");
            break;
        }
    }
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(null);
}

void Process(benchmark::State& state, const std::vector<std::string>& argv) {
    for (auto _ : state) {
        if (!Run(argv)) {
            state.SkipWithError(("cannot run " + argv[0]).c_str());
            break;
        }
    }
}

void BM_Gif_PelmoraInProcess(benchmark::State& state) {
    InProcess(state,
              {"convert", In() / "noise1016.bmp", "-o", In() / "out.gif", "--format", "gif87a"});
}
void BM_Gif_PelmoraProcess(benchmark::State& state) {
    Process(state, {ProgramFolder() + "/pelmora-cli", "convert", In() / "noise1016.bmp", "-o",
                    In() / "out.gif", "--format", "gif87a"});
}
void BM_Gif_GiflibProcess(benchmark::State& state) {
    Process(state, {ProgramFolder() + "/giflib-convert", In() / "noise1016.bmp", In() / "g.gif"});
}
void BM_Gif_ImageMagickProcess(benchmark::State& state) {
    Process(state, {"convert", In() / "noise1016.bmp", In() / "im.gif"});
}

void BM_Rle8_PelmoraInProcess(benchmark::State& state, const char* input) {
    InProcess(state, {"convert", In() / input, "-o", In() / "out.bmp", "--format", "bmp-rle8"});
}
void BM_Rle8_PelmoraProcess(benchmark::State& state, const char* input) {
    Process(state, {ProgramFolder() + "/pelmora-cli", "convert", In() / input, "-o",
                    In() / "out.bmp", "--format", "bmp-rle8"});
}
void BM_Rle8_ImageMagickProcess(benchmark::State& state, const char* input) {
    Process(state, {"convert", In() / input, "-compress", "RLE", "BMP3:" + In() / "im.bmp"});
}

}  // namespace

BENCHMARK(BM_Gif_PelmoraInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gif_PelmoraProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gif_GiflibProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gif_ImageMagickProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Rle8_PelmoraInProcess, noise4096, "noise4096.bmp")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Rle8_PelmoraProcess, noise4096, "noise4096.bmp")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Rle8_ImageMagickProcess, noise4096, "noise4096.bmp")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Rle8_PelmoraInProcess, flat4096, "flat4096.bmp")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Rle8_PelmoraProcess, flat4096, "flat4096.bmp")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Rle8_ImageMagickProcess, flat4096, "flat4096.bmp")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
