// The usage texts of pelmora-cli: the whole program's and one per verb. Every
// line fits 80 columns; limits and formats are taken from the code.
#include <array>
#include <string>
#include <string_view>

#include "cli/Verbs.h"
#include "encode/SaveFormats.h"

namespace pelmora::cli {

namespace {

const char kHead[] =
    "usage: pelmora-cli VERB [options]\n"
    "       pelmora-cli VERB --help      the options of one verb\n"
    "       pelmora-cli --version\n"
    "\n"
    "  list                 one line per catalog entry\n"
    "  show N               the layout record of entry N\n"
    "  export N -o OUT      compose entry N and write it as a picture\n"
    "  animate N -o OUT     write entry N's blink as a looping animated GIF\n"
    "  convert IN.bmp -o OUT\n"
    "                       write a BMP file in another format\n"
    "  export-all --dir D --out-dir O\n"
    "                       export every entry (and every face) of a game\n"
    "  thumbnail IN OUT     write a PNG thumbnail of a character file\n"
    "\n"
#ifdef _WIN32
    "The catalog is Pelmora.dat in the folder that holds pelmora-cli.exe; no other\n"
    "folder is searched. --catalog F reads F instead. Character files are read\n"
    "from --dir (default: the current folder).\n"
#else
    "The catalog is Pelmora.dat from the first folder that has it: beside this\n"
    "program, then $XDG_DATA_HOME/pelmora (default ~/.local/share/pelmora), then\n"
    "pelmora/ in each folder of $XDG_DATA_DIRS (default /usr/local/share and\n"
    "/usr/share); on Windows only beside this program. --catalog F reads F\n"
    "instead. Character files are read from --dir (default: the current folder).\n"
#endif
    "\n";

const char kTail[] =
    "Without --format, an OUT ending in .bmp gives 1, .gif gives 3 and .png gives 7.\n"
    "The output name always gets the format's extension. PNG keeps the picture's\n"
    "palette (png-transparent makes colour 0 transparent); convert turns a 24-bit\n"
    "BMP into a truecolour PNG.\n"
    "\n"
    "Exit status: 0 done, 1 bad input or a failed write, 2 bad usage.\n";

const char kCatalogOption[] = "  --catalog F          read the catalog F instead of Pelmora.dat\n";
const char kDirOption[] = "  --dir D              the folder of the character files (default: .)\n";
const char kPoseOption[] =
    "  --pose S:F,E,M       put character slot S (0-2) at face F, eye frame E and\n"
    "                       mouth frame M; once per slot (default: 0,0,0)\n";
const char kFormatOption[] =
    "  --format FMT         1-8 or a format's name (see pelmora-cli --help)\n";

struct Verb {
    std::string_view name;
    std::string_view usage;    // the line after "usage: pelmora-cli "
    std::string_view summary;  // what it does
    std::string_view options;  // its own options, before the shared ones
    bool catalog, dir, pose, format;
};

const std::array<Verb, 7> kVerbs = {{
    {"list", "list [--catalog F]",
     "Print one line per catalog entry: its number, character file, name and\n"
     "size, or why its layout cannot be read.\n",
     "", true, false, false, false},
    {"show", "show N [--catalog F] [--json]",
     "Print the layout record of entry N (0-146): its size and, for each\n"
     "character slot, its faces with their eye and mouth frames.\n",
     "  --json               print it as one JSON object\n", true, false, false, false},
    {"export",
     "export N -o OUT [--dir D] [--catalog F] [--format FMT]\n"
     "                          [--pose S:F,E,M]...",
     "Compose entry N (0-146) and write it to OUT, whose extension becomes the\n"
     "format's. Without --format, .bmp gives bmp, .gif gives gif87a and .png\n"
     "gives png. The name of the file written is printed.\n",
     "  -o OUT               the file to write\n", true, true, true, true},
    {"animate",
     "animate N -o OUT [--dir D] [--catalog F] [--pose S:F,E,M]...\n"
     "                           [--seconds T]",
     "Write entry N's blink, as the viewer shows it, to OUT (which gets .gif) as\n"
     "a GIF89a animation that loops forever and ends on the pose it starts with.\n",
     "  -o OUT               the file to write\n"
     "  --seconds T          the length of the loop, 1-{seconds} (default: {default})\n",
     true, true, true, false},
    {"convert", "convert IN.bmp -o OUT [--format FMT]",
     "Read a BMP file and write it in another format. A picture with more bits\n"
     "per pixel than the format holds is refused and nothing is written.\n",
     "  -o OUT               the file to write\n", false, false, false, true},
    {"export-all",
     "export-all --dir D --out-dir O [--catalog F] [--format FMT]\n"
     "                              [--all-faces] [--jobs N]",
     "Export every entry to O as NNN_stem.ext (NNN the entry, stem the name of\n"
     "its character file). An entry that cannot be read is reported and the\n"
     "others are still written. Without --format, gif87a.\n",
     "  --out-dir O          the folder to write to, made if needed\n"
     "  --all-faces          one file per face of each character,\n"
     "                       NNN_stem_cS_fF.ext\n"
     "  --jobs N             N entries at a time, 1-{jobs} (default: the number\n"
     "                       of processors)\n",
     true, true, false, true},
    {"thumbnail", "thumbnail [-s SIZE] [--catalog F] IN OUT",
     "Write to OUT a PNG of the first catalog entry whose character file is IN\n"
     "(names compared ignoring case), in the default pose, scaled to SIZE pixels\n"
     "on its longer side by nearest neighbour, with its palette. The catalog is\n"
     "looked for in IN's folder first, then as for the other verbs. File\n"
     "managers run it through pelmora.thumbnailer.\n",
     "  -s SIZE              the longer side in pixels, 1-{size} (default: {dsize})\n", true, false,
     false, false},
}};

// `text` with `key` replaced by a number.
std::string Put(std::string text, std::string_view key, int value) {
    if (const auto at = text.find(key); at != std::string::npos) {
        text.replace(at, key.size(), std::to_string(value));
    }
    return text;
}

std::string WithLimits(std::string text) {
    text =
        Put(Put(std::move(text), "{seconds}", kMaxLoopSeconds), "{default}", kDefaultLoopSeconds);
    text = Put(Put(std::move(text), "{size}", kMaxThumbnailSize), "{dsize}", kDefaultThumbnailSize);
    return Put(std::move(text), "{jobs}", kMaxJobs);
}

std::string FormatList() {
    constexpr size_t kWidth = 80;
    std::string text =
        "FMT is a number 1-" + std::to_string(kSaveFormats.size()) + " or its name:\n";
    std::string line;
    for (const SaveFormat& f : kSaveFormats) {
        const std::string item = "  " + std::to_string(f.filter) + " " + f.name;
        if (!line.empty() && line.size() + item.size() > kWidth) {
            text += line + "\n";
            line.clear();
        }
        line += item;
    }
    return text + line + "\n";
}

}  // namespace

std::string HelpText() {
    return kHead + FormatList() + kTail;
}

std::string VerbHelpText(const std::string& verb) {
    for (const Verb& v : kVerbs) {
        if (v.name != verb) {
            continue;
        }
        std::string text = "usage: pelmora-cli " + std::string(v.usage) + "\n\n";
        text += v.summary;
        text += "\n";
        text += v.options;
        text += v.dir ? kDirOption : "";
        text += v.catalog ? kCatalogOption : "";
        text += v.format ? kFormatOption : "";
        text += v.pose ? kPoseOption : "";
        text += "  -h, --help           print this text\n";
        return WithLimits(std::move(text));
    }
    return {};
}

}  // namespace pelmora::cli
