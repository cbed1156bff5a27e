// The command line of pelmora-cli: the help text and the verbs by name.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/Errors.h"
#include "cli/Verbs.h"
#include "encode/SaveFormats.h"

namespace {

const char kHelpHead[] =
    "usage: pelmora-cli VERB [options]\n"
    "\n"
    "  list [--catalog F]                        one line per catalog entry\n"
    "  show N [--catalog F] [--json]             the layout record of entry N\n"
    "  export N -o OUT [--dir D] [--catalog F] [--format FMT] [--pose SLOT:FACE,EYE,MOUTH]...\n"
    "                                            compose entry N and write it\n"
    "  animate N -o OUT [--dir D] [--catalog F] [--pose SLOT:FACE,EYE,MOUTH]... [--seconds T]\n"
    "                                            write entry N's blink as a looping\n"
    "                                            animated GIF of T seconds (1-{seconds},\n"
    "                                            default {default}); OUT gets .gif\n"
    "  convert IN.bmp -o OUT --format FMT        write a BMP file in another format\n"
    "  export-all --dir D --out-dir O [--catalog F] [--format FMT] [--all-faces] [--jobs N]\n"
    "                                            export every entry (and every face),\n"
    "                                            N entries at a time (1-{jobs}, default:\n"
    "                                            the number of processors)\n"
    "\n"
    "The catalog defaults to Pelmora.dat beside this program; character files are\n"
    "read from --dir (default: the current folder). FMT is a number 1-";

const char kHelpTail[] =
    "Without --format, an OUT ending in .bmp gives 1, .gif gives 3 and .png gives 7.\n"
    "The output name always gets the format's extension. PNG keeps the picture's\n"
    "palette (png-transparent makes colour 0 transparent); convert turns a 24-bit\n"
    "BMP into a truecolour PNG.\n"
    "\n"
    "Exit status: 0 done, 1 bad input or a failed write, 2 bad usage.\n";

constexpr size_t kHelpWidth = 80;

// `text` with `key` replaced by a number.
std::string Put(std::string text, std::string_view key, int value) {
    text.replace(text.find(key), key.size(), std::to_string(value));
    return text;
}

// The help text, its limits and its list of formats taken from the code.
std::string HelpText() {
    using pelmora::kSaveFormats;
    using namespace pelmora::cli;
    std::string text =
        Put(Put(Put(kHelpHead, "{seconds}", kMaxLoopSeconds), "{default}", kDefaultLoopSeconds),
            "{jobs}", kMaxJobs);
    text += std::to_string(kSaveFormats.size()) + " or its name:\n";
    std::string line;
    for (const pelmora::SaveFormat& f : kSaveFormats) {
        const std::string item = "  " + std::to_string(f.filter) + " " + f.name;
        if (!line.empty() && line.size() + item.size() > kHelpWidth) {
            text += line + "\n";
            line.clear();
        }
        line += item;
    }
    text += line + "\n";
    return text + kHelpTail;
}

}  // namespace

namespace pelmora::cli {

int RunCli(std::vector<std::string> args) {
    if (args.size() == 1 && args[0] == "--version") {
        std::fputs("pelmora-cli " PELMORA_VERSION "\n", stdout);
        return 0;
    }
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::fputs(HelpText().c_str(), args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const std::string verb = args[0];
    args.erase(args.begin());
    return ReportErrors([&] {
        if (verb == "list")
            return ListVerb(args);
        if (verb == "show")
            return ShowVerb(args);
        if (verb == "export")
            return ExportVerb(args);
        if (verb == "animate")
            return AnimateVerb(args);
        if (verb == "convert")
            return ConvertVerb(args);
        if (verb == "export-all")
            return ExportAllVerb(args);
        throw UsageError("unknown verb \"" + verb + "\"");
    });
}

int ReportErrors(const std::function<int()>& verb) {
    try {
        return verb();
    } catch (const UsageError& e) {
        std::fprintf(stderr, "pelmora-cli: %s\n(see pelmora-cli --help)\n", e.what());
        return 2;
    } catch (const pelmora::Error& e) {
        std::fprintf(stderr, "pelmora-cli: %s\n", e.what());
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        std::fprintf(stderr, "pelmora-cli: %s\n", e.what());
        return 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "pelmora-cli: out of memory\n");
        return 1;
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "pelmora-cli: %s\n", e.what());
        return 1;
    } catch (const std::logic_error& e) {
        std::fprintf(stderr, "pelmora-cli: internal error: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelmora-cli: %s\n", e.what());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "pelmora-cli: unknown error\n");
        return 1;
    }
}

}  // namespace pelmora::cli
