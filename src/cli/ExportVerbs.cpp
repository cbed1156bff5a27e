/*
 * Carries out the export, animate, sheet and convert verbs. The first three follow one path: parse
 * the words, check the entry number and output name, open the catalog, read the portrait, fit the
 * poses to it, then save. The convert verb needs no catalog and takes its picture from a BMP file.
 * On success each prints the name of the written file on stdout and returns 0; bad usage leaves as
 * a UsageError.
 */
#include <cstdio>

#include "base/Errors.h"
#include "base/Utf8Path.h"
#include "cli/Verbs.h"
#include "data/ExpressionSheet.h"
#include "data/PortraitReader.h"
#include "dib/BmpReader.h"
#include "encode/BlinkLoop.h"
#include "encode/SaveFormats.h"
#include "session/PoseText.h"

namespace pelmora::cli {

namespace {

// The format given by --format, else the one the output's extension suggests.
const SaveFormat& ChooseFormat(const Args& args, const std::string& out) {
    // An explicit --format wins over the extension, and an unknown name is an error that lists the
    // accepted ones, not a reason to fall back on the extension.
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
        // Only A to Z are lowered, so the result does not depend on the locale: "face.PNG" gives
        // ".png".
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (lower == ".bmp") {
        // The extension picks its format by position in kSaveFormats, so reordering that table
        // changes what .bmp, .gif and .png mean here.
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
        // The words can be checked only once the portrait is loaded, so the verbs call this after
        // ReadPortrait. The session error is rethrown as a UsageError with its message kept, so a
        // bad pose is reported like other bad usage.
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
    // The output name and format are settled before the catalog is opened, so a mistake there is
    // reported without reading game data.
    const std::string out = RequireOut(args);
    const SaveFormat& format = ChooseFormat(args, out);
    Catalog catalog = OpenCatalog(args);
    const Portrait portrait = ReadPortrait(catalog, entry, PathFromUtf8(args.Value("--dir", ".")));
    const Image picture = Compose(portrait, PoseOf(args, portrait));
    // The extension follows the chosen format, so the name printed below can differ from the one
    // given with --out.
    const std::string file = ForceExtension(out, format.extension);
    SavePicture(file, format, picture);
    std::printf("%s\n", file.c_str());
    return 0;
}

int AnimateVerb(const std::vector<std::string>& argv) {
    const Args args = ParseArgs(argv, {"--out", "--dir", "--catalog", "--pose", "--seconds"},
                                {"--blink", "--talk"});
    if (args.positional.size() != 1) {
        throw UsageError(Message("cli.usage.one-entry", {"animate"}));
    }
    // Without --talk the loop blinks, whether or not --blink is given; --talk alone only talks,
    // and both flags together do both.
    const Motion motion = !args.Has("--talk")   ? Motion::Blink
                          : args.Has("--blink") ? Motion::Both
                                                : Motion::Talk;
    const int entry = ParseEntry(args.positional[0]);
    const std::string out = RequireOut(args);
    const int seconds = args.Has("--seconds")
                            ? ParseInt(args.Value("--seconds"), 1, kMaxLoopSeconds, "--seconds")
                            : kDefaultLoopSeconds;
    Catalog catalog = OpenCatalog(args);
    const Portrait portrait = ReadPortrait(catalog, entry, PathFromUtf8(args.Value("--dir", ".")));
    const Choice pose = PoseOf(args, portrait);
    const std::string file = ForceExtension(out, ".gif");
    // Seconds become thousandths, 5 giving 5000, and are widened to 64 bits before the
    // multiplication.
    SaveAnimation(file, portrait, pose, motion, int64_t{seconds} * 1000);
    std::printf("%s\n", file.c_str());
    return 0;
}

int SheetVerb(const std::vector<std::string>& argv) {
    const Args args =
        ParseArgs(argv, {"--out", "--dir", "--catalog", "--pose", "--slot", "--columns"}, {});
    if (args.positional.size() != 1) {
        throw UsageError(Message("cli.usage.one-entry", {"sheet"}));
    }
    const int entry = ParseEntry(args.positional[0]);
    const std::string out = RequireOut(args);
    const int columns = args.Has("--columns")
                            ? ParseInt(args.Value("--columns"), 1, kMaxFaces, "--columns")
                            : kDefaultSheetColumns;
    Catalog catalog = OpenCatalog(args);
    const Portrait portrait = ReadPortrait(catalog, entry, PathFromUtf8(args.Value("--dir", ".")));
    const int slots = portrait.layout().Slots();
    // This must come before --slot is parsed: with no slots the range would be 0 to -1 and no
    // number could fit it.
    if (slots == 0) {
        throw UsageError(Message("cli.usage.no-slots"));
    }
    // Slots count from 0, so a portrait with 3 slots accepts 0 to 2; without the option the first
    // one is used.
    const int slot = args.Has("--slot")
                         ? ParseInt(args.Value("--slot"), 0, slots - 1, Message("cli.what.slot"))
                         : 0;
    const Choice pose = PoseOf(args, portrait);
    const std::string file = ForceExtension(out, ".png");
    // The lookup result is dereferenced unchecked, so the format table must keep an entry named
    // "png".
    SavePicture(file, *FindSaveFormat("png"), ExpressionSheet(portrait, pose, slot, columns));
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
        // The arguments were well formed and only the picture does not suit the format, so this
        // returns 1 instead of throwing a UsageError. Other errors from saving go on to the
        // caller.
        std::fprintf(
            stderr, "pelmora-cli: %s cannot hold a picture of %d bits per pixel; nothing written\n",
            format.name, e.Bits());
        return 1;
    }
    std::printf("%s\n", file.c_str());
    return 0;
}

}  // namespace pelmora::cli
