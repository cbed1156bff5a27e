// The usage texts of pelmora-cli: the whole program's and one per verb, in the
// current language (the texts are messages of base/MessageTable.h). Every line
// fits 80 columns; limits and formats are taken from the code.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/I18n.h"
#include "base/Message.h"
#include "cli/Verbs.h"
#include "data/ExpressionSheet.h"
#include "encode/SaveFormats.h"

namespace pelmora::cli {

namespace {

// Looks a text up in the current language at the time of the call; it is for messages without
// arguments.
std::string T(std::string_view key) {
    return i18n::Text(Message(key));
}

// One verb's help as data: VerbHelpText finds the row by name and puts the page together from it,
// so a new verb needs a row here to have a help page.
struct Verb {
    std::string_view name;
    // Continuation lines are indented by hand to stand under the verb's first argument: 26 spaces
    // for export, which is 7 for "usage: ", 12 for "pelmora-cli " and 7 for "export ".
    std::string_view usage;                 // the line after "usage: pelmora-cli ", as typed
    std::string_view summary;               // the key of what it does
    // A function and not a finished list, so that the texts are looked up when help is asked for,
    // in the language then current, and not while kVerbs is being initialised.
    std::vector<std::string> (*options)();  // its own options, before the shared ones
    // Which shared option texts the page includes; the rows give them in this order by position,
    // so swapping two fields would silently change the pages.
    bool catalog, dir, pose, format;
};

std::vector<std::string> NoOptions() {
    return {};
}

const std::array<Verb, 8> kVerbs = {{
    {"list", "list [--dir D] [--catalog F]", "cli.list.summary", NoOptions, true, true, false,
     false},
    {"show", "show N [--dir D] [--catalog F] [--json]", "cli.show.summary",
     [] { return std::vector{T("cli.option.json")}; }, true, true, false, false},
    {"export",
     "export N -o OUT [--dir D] [--catalog F] [--format FMT]\n"
     "                          [--pose S:F,E,M]...",
     "cli.export.summary", [] { return std::vector{T("cli.option.out")}; }, true, true, true, true},
    {"animate",
     "animate N -o OUT [--dir D] [--catalog F] [--pose S:F,E,M]...\n"
     "                           [--seconds T] [--blink] [--talk]",
     "cli.animate.summary",
     [] {
         // Message arguments go by position, the limit first and the default second, as in the
         // sheet and thumbnail rows.
         return std::vector{
             T("cli.option.out"),
             i18n::Text(Message("cli.option.seconds", {kMaxLoopSeconds, kDefaultLoopSeconds})),
             T("cli.option.blink"), T("cli.option.talk")};
     },
     true, true, true, false},
    {"convert", "convert IN.bmp -o OUT [--format FMT]", "cli.convert.summary",
     [] { return std::vector{T("cli.option.out")}; }, false, false, false, true},
    {"export-all",
     "export-all --dir D --out-dir O [--catalog F] [--format FMT]\n"
     "                              [--all-faces] [--jobs N]",
     "cli.export-all.summary",
     [] {
         // The same constant bounds --jobs when export-all parses it, so the help cannot drift
         // from the check.
         return std::vector{T("cli.option.out-dir"), T("cli.option.all-faces"),
                            i18n::Text(Message("cli.option.jobs", {kMaxJobs}))};
     },
     true, true, false, true},
    {"sheet",
     "sheet N -o OUT.png [--slot S] [--columns C] [--dir D]\n"
     "                         [--catalog F] [--pose S:F,E,M]...",
     "cli.sheet.summary",
     [] {
         return std::vector{
             T("cli.option.out"), T("cli.option.slot"),
             i18n::Text(Message("cli.option.columns", {kMaxFaces, kDefaultSheetColumns}))};
     },
     true, true, true, false},
    {"thumbnail", "thumbnail [-s SIZE] [--catalog F] IN OUT", "cli.thumbnail.summary",
     [] {
         return std::vector{
             i18n::Text(Message("cli.option.size", {kMaxThumbnailSize, kDefaultThumbnailSize}))};
     },
     true, false, false, false},
}};

std::string FormatList() {
    constexpr size_t kWidth = 80;
    std::string text = i18n::Text(Message("cli.format-list", {kSaveFormats.size()})) + "\n";
    std::string line;
    for (const SaveFormat& f : kSaveFormats) {
        const std::string item = "  " + std::to_string(SaveFormatNumber(f)) + " " + f.name;
        // Wraps before an item that would pass 80 columns: a line of 70 takes an item of 10 but
        // not one of 11. The empty test keeps an overlong first item from putting out a blank
        // line.
        if (!line.empty() && line.size() + item.size() > kWidth) {
            text += line + "\n";
            line.clear();
        }
        line += item;
    }
    // The loop puts out a line only when the next item does not fit, so the last one is added
    // here.
    return text + line + "\n";
}

}  // namespace

std::string HelpText() {
#ifdef _WIN32
    const char* const catalogSearch = "cli.catalog-search-windows";
#else
    const char* const catalogSearch = "cli.catalog-search";
#endif
    return T("cli.usage") + "\n" + T(catalogSearch) + "\n" + FormatList() + T("cli.help-tail");
}

std::string VerbHelpText(const std::string& verb) {
    for (const Verb& v : kVerbs) {
        if (v.name != verb) {
            continue;
        }
        std::string text = i18n::Text(Message("cli.usage-line", {v.usage})) + "\n\n";
        // The sheet summary alone takes an argument, the gutter width, which T cannot pass.
        text += v.name == "sheet" ? i18n::Text(Message(v.summary, {kSheetGutter})) : T(v.summary);
        text += "\n";
        for (const std::string& option : v.options()) {
            // Nothing is added between options, so each text has to bring its own line break.
            text += option;
        }
        text += v.dir ? T("cli.option.dir") : "";
        text += v.catalog ? T("cli.option.catalog") : "";
        text += v.format ? T("cli.option.format") : "";
        text += v.pose ? T("cli.option.pose") : "";
        text += T("cli.option.help");
        return text;
    }
    // An unknown verb gives an empty string, which the caller can tell from a real page.
    return {};
}

}  // namespace pelmora::cli
