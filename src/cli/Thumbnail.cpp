// thumbnail: a PNG of the first catalog entry drawn from a character file, in
// its default pose, for file managers (see dist/*.thumbnailer).
#include "cli/Thumbnail.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "base/Errors.h"
#include "base/Utf8Path.h"
#include "cli/Verbs.h"
#include "data/Compose.h"
#include "data/EntryFile.h"
#include "data/PortraitReader.h"
#include "data/Sjis.h"
#include "dib/Scale.h"
#include "encode/PngWriter.h"

namespace pelmora::cli {

void WriteInPlace(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw FileCreateError(PathToUtf8(std::filesystem::absolute(file)),
                              FileProblemFromErrno(errno));
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
        const int error = errno;
        out.close();
        // What was written is a cut PNG: leave nothing a reader could take.
        std::error_code ignored;
        std::filesystem::resize_file(file, 0, ignored);
        throw WriteError(PathToUtf8(std::filesystem::absolute(file)), FileProblemFromErrno(error));
    }
}

namespace {

// A thumbnail service may hand over the file under a name of its own: GNOME's
// sandbox shows the thumbnailer a copy called gnome-desktop-file-to-thumbnail.bin
// with nothing beside it. Such a file, away from the catalog, is known by its
// size, which the layout of its entry fixes to the byte. Beside the catalog a
// name it does not list stays refused.
Portrait ReadUnlistedFile(Catalog& catalog, const std::filesystem::path& input,
                          const std::filesystem::path& folder) {
    const std::string name = PathToUtf8(input.filename());
    std::filesystem::path catalogFolder = catalog.Path().parent_path();
    if (catalogFolder.empty()) {
        catalogFolder = ".";
    }
    std::error_code ignored;
    if (std::filesystem::equivalent(catalogFolder, folder, ignored)) {
        throw Error(Message("entry.not-in-catalog", {name}));
    }
    const auto in = ByteSource::OpenFile(input);
    if (!in) {
        throw FileOpenError(PathToUtf8(std::filesystem::absolute(input)));
    }
    const int entry = EntryOfFileSize(catalog, in->Size());
    if (entry < 0) {
        throw Error(Message("entry.not-in-catalog", {name}));
    }
    return ReadPortrait(catalog, entry, *in);
}

}  // namespace

int ThumbnailVerb(const std::vector<std::string>& argv) {
    const Args args = ParseArgs(argv, {"-s", "--catalog"}, {});
    if (args.positional.size() != 2) {
        throw UsageError(Message("cli.usage.takes", {"thumbnail", "INPUT OUTPUT"}));
    }
    const int size = args.Has("-s") ? ParseInt(args.Value("-s"), 1, kMaxThumbnailSize, "-s")
                                    : kDefaultThumbnailSize;
    const std::filesystem::path input = PathFromUtf8(args.positional[0]);
    const std::filesystem::path folder =
        input.parent_path().empty() ? std::filesystem::path(".") : input.parent_path();
    Catalog catalog = OpenCatalog(args, folder);
    const std::string name = PathToUtf8(input.filename());
    const auto& files = catalog.EntryFiles();
    const auto found = std::find_if(files.begin(), files.end(), [&](const std::string& file) {
        return SameIgnoringCase(SjisToUtf8(file), name);
    });
    const Portrait portrait =
        found != files.end()
            ? ReadPortrait(catalog, static_cast<int>(found - files.begin()), folder)
            : ReadUnlistedFile(catalog, input, folder);
    // Encoded whole before the file is touched: a failure leaves it as it was.
    WriteInPlace(PathFromUtf8(args.positional[1]),
                 EncodePng(ScaleToLongSide(Compose(portrait, {}), size)));
    return 0;
}

}  // namespace pelmora::cli
