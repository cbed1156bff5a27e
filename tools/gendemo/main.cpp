// pelmora-gendemo: writes the demo catalog, its character files and the
// about box artwork. The output is the same, byte for byte, on every run.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "AboutArt.h"
#include "ByteWriter.h"
#include "DemoSet.h"

namespace {

constexpr const char* kUsage =
    "usage: pelmora-gendemo --catalog <Pelmora.dat> --dir <folder for Nc*.bin>\n"
    "                       [--about <about.bmp>]\n";

struct Options {
    std::filesystem::path catalog, folder, about;
};

// Returns true only if both required paths end up non-empty; an unknown option or a missing value
// fails at once. A repeated option overwrites the earlier value.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Advances the loop's own index, so the value is not read again as an option. Whatever
        // follows is taken as the path, even another option name: "--catalog --dir" sets the
        // catalog to "--dir".
        auto value = [&](std::filesystem::path& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--catalog") {
            ok = value(options.catalog);
        } else if (arg == "--dir") {
            ok = value(options.folder);
        } else if (arg == "--about") {
            ok = value(options.about);
        } else {
            ok = false;
        }
        if (!ok)
            return false;
    }
    return !options.catalog.empty() && !options.folder.empty();
}

}  // namespace

// Exit code 2 means a bad command line, 1 an exception while writing, 0 success.
int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        const gendemo::DemoSummary summary = gendemo::WriteDemoSet(options.catalog, options.folder);
        std::printf("pelmora-gendemo: %zu character files, %zu bytes with the catalog\n",
                    summary.characterFiles, summary.bytes);
        // The artwork comes after the demo set, so an exception there leaves it unwritten, and the
        // byte count printed above does not include it.
        if (!options.about.empty()) {
            // A bare name such as "about.bmp" has no parent path, and there is no folder to create
            // for it.
            if (options.about.has_parent_path()) {
                std::filesystem::create_directories(options.about.parent_path());
            }
            gendemo::WriteFile(options.about, gendemo::AboutBitmap());
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelmora-gendemo: %s\n", e.what());
        return 1;
    }
}
