#include <unistd.h>

#include <cstdio>

#include "cli/Verbs.h"
#include "base/Errors.h"
#include "data/PictureState.h"
#include "encode/SaveFormats.h"
#include "data/Sjis.h"

namespace pelmora::cli {

namespace {

// A file-name stem from an entry's file name: its name without the extension, with
// anything but letters, digits, "-" and "_" replaced.
std::string Stem(const std::string& entryFile) {
    std::string name = SjisToUtf8(entryFile);
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
        name.resize(dot);
    }
    for (char& c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        c = ok ? c : '_';
    }
    return name.empty() ? "entry" : name;
}

class Progress {
  public:
    Progress(int total) : total_(total), shown_(isatty(STDERR_FILENO) != 0) {}
    ~Progress() {
        if (shown_) {
            std::fputs("\r\033[K", stderr);
        }
    }
    void Step(int done) {
        if (!shown_) {
            return;
        }
        constexpr int kWidth = 40;
        const int filled = done * kWidth / total_;
        std::fprintf(stderr, "\r[%.*s%*s] %3d/%d", filled,
                     "########################################", kWidth - filled, "", done, total_);
        std::fflush(stderr);
    }

  private:
    int total_;
    bool shown_;
};

}  // namespace

int ExportAllVerb(const std::vector<std::string>& argv) {
    const Args args =
        ParseArgs(argv, {"--dir", "--out-dir", "--catalog", "--format"}, {"--all-faces"});
    if (!args.positional.empty() || !args.Has("--out-dir")) {
        throw UsageError("export-all takes --dir D --out-dir O [--format FMT] [--all-faces]");
    }
    const SaveFormat* format = FindSaveFormat(args.Value("--format", "gif87a"));
    if (format == nullptr) {
        throw UsageError("unknown format \"" + args.Value("--format") + "\"");
    }
    const std::filesystem::path outDir = args.Value("--out-dir");
    std::filesystem::create_directories(outDir);
    const std::filesystem::path dir = args.Value("--dir", ".");
    const bool allFaces = args.Has("--all-faces");
    Catalog catalog = OpenCatalog(args);

    PictureState picture;
    Progress progress(kEntryCount);
    int failed = 0;
    int files = 0;
    for (int entry = 0; entry < kEntryCount; ++entry) {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%03d_", entry);
        const std::string stem = prefix + Stem(catalog.EntryFiles()[static_cast<size_t>(entry)]);
        try {
            picture.LoadEntry(catalog, entry, dir);
            auto save = [&](const Choice& choice, const std::string& name) {
                picture.ComposeImage(choice);
                SavePicture((outDir / (name + format->extension)).string(), *format,
                            picture.BmpInfo(), picture.WorkBits());
                ++files;
            };
            if (!allFaces || picture.layout().Slots() == 0) {
                save({}, stem);
            } else {
                for (int s = 0; s < picture.layout().Slots(); ++s) {
                    for (int f = 0; f < picture.FaceCount(s); ++f) {
                        Choice choice{};
                        choice[static_cast<size_t>(s)].face = f;
                        save(choice,
                             stem + "_c" + std::to_string(s + 1) + "_f" + std::to_string(f));
                    }
                }
            }
        } catch (const Error& e) {
            ++failed;
            std::fprintf(stderr, "\r\033[Kentry %d (%s): %s\n", entry, stem.c_str(), e.what());
        }
        progress.Step(entry + 1);
    }
    std::fprintf(stderr, "%d entries, %d files written to %s, %d failed\n", kEntryCount, files,
                 outDir.string().c_str(), failed);
    return failed > 0 ? 1 : 0;
}

}  // namespace pelmora::cli
