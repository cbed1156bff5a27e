#include <cstdio>

#include "base/Errors.h"
#include "base/Utf8Path.h"
#include "cli/Verbs.h"
#include "data/PortraitReader.h"
#include "dib/BmpReader.h"
#include "encode/BlinkLoop.h"
#include "encode/SaveFormats.h"
#include "session/PoseText.h"

namespace pelmora::cli {

namespace {

// The format given by --format, else the one the output's extension suggests.
const SaveFormat& ChooseFormat(const Args& args, const std::string& out) {
    if (args.Has("--format")) {
        const SaveFormat* f = FindSaveFormat(args.Value("--format"));
        if (f == nullptr) {
            std::string names;
            for (const SaveFormat& each : kSaveFormats) {
                names += (names.empty() ? "" : ", ") + std::string(each.name);
            }
            throw UsageError(Message("cli.usage.unknown-format-use",
                                     {args.Value("--format"), kSaveFormats.size(), names}));
        }
        return *f;
    }
    const std::string ext = PathToUtf8(PathFromUtf8(out).extension());
    auto lower = ext;
    for (char& c : lower) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (lower == ".bmp") {
        return kSaveFormats[0];
    }
    if (lower == ".gif") {
        return kSaveFormats[2];
    }
    if (lower == ".png") {
        return kSaveFormats[6];
    }
    throw UsageError(Message("cli.usage.need-format"));
}

std::string RequireOut(const Args& args) {
    if (!args.Has("--out")) {
        throw UsageError(Message("cli.usage.need-out"));
    }
    return args.Value("--out");
}

// The --pose words against the loaded entry; one that does not fit is bad usage.
Choice PoseOf(const Args& args, const Portrait& portrait) {
    try {
        return session::ParsePoses(args.All("--pose"), portrait);
    } catch (const session::PoseTextError& e) {
        throw UsageError(e.Said());
    }
}

}  // namespace

int ExportVerb(const std::vector<std::string>& argv) {
    const Args args = ParseArgs(argv, {"--out", "--dir", "--catalog", "--format", "--pose"}, {});
    if (args.positional.size() != 1) {
        throw UsageError(Message("cli.usage.one-entry", {"export"}));
    }
    const int entry = ParseEntry(args.positional[0]);
    const std::string out = RequireOut(args);
    const SaveFormat& format = ChooseFormat(args, out);
    Catalog catalog = OpenCatalog(args);
    const Portrait portrait = ReadPortrait(catalog, entry, PathFromUtf8(args.Value("--dir", ".")));
    const Image picture = Compose(portrait, PoseOf(args, portrait));
    const std::string file = ForceExtension(out, format.extension);
    SavePicture(file, format, picture);
    std::printf("%s\n", file.c_str());
    return 0;
}

int AnimateVerb(const std::vector<std::string>& argv) {
    const Args args = ParseArgs(argv, {"--out", "--dir", "--catalog", "--pose", "--seconds"}, {});
    if (args.positional.size() != 1) {
        throw UsageError(Message("cli.usage.one-entry", {"animate"}));
    }
    const int entry = ParseEntry(args.positional[0]);
    const std::string out = RequireOut(args);
    const int seconds = args.Has("--seconds")
                            ? ParseInt(args.Value("--seconds"), 1, kMaxLoopSeconds, "--seconds")
                            : kDefaultLoopSeconds;
    Catalog catalog = OpenCatalog(args);
    const Portrait portrait = ReadPortrait(catalog, entry, PathFromUtf8(args.Value("--dir", ".")));
    const Choice pose = PoseOf(args, portrait);
    const std::string file = ForceExtension(out, ".gif");
    SaveBlinkLoop(file, portrait, pose, int64_t{seconds} * 1000);
    std::printf("%s\n", file.c_str());
    return 0;
}

int ConvertVerb(const std::vector<std::string>& argv) {
    const Args args = ParseArgs(argv, {"--out", "--format"}, {});
    if (args.positional.size() != 1) {
        throw UsageError(Message("cli.usage.takes", {"convert", "IN.bmp -o OUT"}));
    }
    const std::string out = RequireOut(args);
    const SaveFormat& format = ChooseFormat(args, out);
    const Image picture = ReadBmpFile(args.positional[0]);
    const std::string file = ForceExtension(out, format.extension);
    try {
        SavePicture(file, format, picture, true);
    } catch (const UnsupportedDepthError& e) {
        std::fprintf(
            stderr, "pelmora-cli: %s cannot hold a picture of %d bits per pixel; nothing written\n",
            format.name, e.Bits());
        return 1;
    }
    std::printf("%s\n", file.c_str());
    return 0;
}

}  // namespace pelmora::cli
