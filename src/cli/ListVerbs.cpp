/*
 * Prints the catalog's entries: one line for each, or the whole layout of a single one as text or
 * JSON. Both verbs check their arguments first, then open the catalog and fill a Layout with
 * ReadLayout. The two printers walk that Layout by slot, face and mouth frame, and build their
 * output in memory before writing it in one call. Errors not caught here reach the caller as
 * exceptions.
 */
#include <cstdio>
#include <sstream>

#include "base/Errors.h"
#include "base/I18n.h"
#include "cli/Verbs.h"
#include "data/Sjis.h"

namespace pelmora::cli {

int ListVerb(const std::vector<std::string>& argv) {
    const Args args = ParseArgs(argv, {"--catalog", "--dir"}, {});
    if (!args.positional.empty()) {
        throw UsageError(Message("cli.usage.no-arguments", {"list"}));
    }
    Catalog catalog = OpenCatalog(args);
    for (int i = 0; i < kEntryCount; ++i) {
        Layout layout;
        std::string size;
        try {
            catalog.ReadLayout(i, layout);
            size =
                i18n::Text(Message(layout.Slots() == 1 ? "cli.list.size-one" : "cli.list.size",
                                   {int{layout.tilesWide}, int{layout.tilesHigh}, layout.Slots()}));
        } catch (const Error& e) {
            // The error text takes the size's column, so one unreadable entry doesn't end the
            // list; the status stays 0 even then.
            size = i18n::ErrorText(e);
        }
        std::printf("%3d  %-12s  %s  %s\n", i,
                    SjisToUtf8(catalog.EntryFiles()[static_cast<size_t>(i)]).c_str(),
                    catalog.EntryNameUtf8(i).c_str(), size.c_str());
    }
    return 0;
}

namespace {

// Quotes a string for JSON. The input must be UTF-8 already, since bytes from 0x20 up pass
// unchanged, apart from the quote and the backslash.
std::string JsonString(const std::string& s) {
    std::string out = "\"";
    // Unsigned, because a UTF-8 byte of 0x80 or more in a signed char would be negative and fall
    // into the control character branch.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The keys are the same in every language, unlike the wording of PrintText. int{} makes a
// byte-sized field print as a number, where the stream would print a character.
void PrintJson(const Catalog& catalog, int entry, const Layout& l) {
    std::ostringstream o;
    o << "{\"entry\": " << entry
      << ", \"file\": " << JsonString(SjisToUtf8(catalog.EntryFiles()[static_cast<size_t>(entry)]))
      << ", \"name\": " << JsonString(catalog.EntryNameUtf8(entry))
      << ", \"layoutOffset\": " << catalog.LayoutOffset(entry)
      << ", \"tilesWide\": " << int{l.tilesWide} << ", \"tilesHigh\": " << int{l.tilesHigh}
      << ", \"charCount\": " << l.charCount << ", \"baseTiles\": " << l.baseTiles
      << ", \"slots\": [";
    for (int s = 0; s < l.Slots(); ++s) {
        const FaceTable& t = l.faceTables[static_cast<size_t>(s)];
        // The separator goes before each element but the first, so an empty list stays a valid [].
        o << (s ? ", " : "") << "{\"faceCount\": " << t.faceCount << ", \"faces\": [";
        // The printed faceCount is the field itself, but Count() sets how many faces follow;
        // mouthCount and MouthFrames() share the work the same way below.
        for (int f = 0; f < t.Count(); ++f) {
            const FaceRecord& r = t.faces[static_cast<size_t>(f)];
            o << (f ? ", " : "") << "{\"eyeWide\": " << int{r.eyeWide}
              << ", \"eyeHigh\": " << int{r.eyeHigh} << ", \"eyeX\": " << int{r.eyeX}
              << ", \"eyeY\": " << int{r.eyeY} << ", \"eyeCount\": " << int{r.eyeCount}
              << ", \"mouthCount\": " << int{r.mouthCount} << ", \"mouthX\": " << int{r.mouthX}
              << ", \"mouthY\": " << int{r.mouthY} << ", \"mouths\": [";
            for (int k = 0; k < r.MouthFrames(); ++k) {
                const MouthSize& m = r.mouths[static_cast<size_t>(k)];
                o << (k ? ", " : "") << "[" << int{m.mouthWide} << ", " << int{m.mouthHigh} << "]";
            }
            o << "]}";
        }
        o << "]}";
    }
    o << "]}\n";
    std::fputs(o.str().c_str(), stdout);
}

void PrintText(const Catalog& catalog, int entry, const Layout& l) {
    std::string text =
        i18n::Text(Message("cli.show.entry",
                           {entry, SjisToUtf8(catalog.EntryFiles()[static_cast<size_t>(entry)]),
                            catalog.EntryNameUtf8(entry), catalog.LayoutOffset(entry)})) +
        "\n";
    text += i18n::Text(Message("cli.show.picture",
                               {int{l.tilesWide}, int{l.tilesHigh}, l.charCount, l.baseTiles})) +
            "\n";
    for (int s = 0; s < l.Slots(); ++s) {
        const FaceTable& t = l.faceTables[static_cast<size_t>(s)];
        text += i18n::Text(Message("cli.show.slot", {s, t.faceCount})) + "\n";
        for (int f = 0; f < t.Count(); ++f) {
            const FaceRecord& r = t.faces[static_cast<size_t>(f)];
            // Faces below 10 get a leading blank, " 7" above "12", so the columns line up as far
            // as 99.
            const std::string number = (f < 10 ? " " : "") + std::to_string(f);
            text += i18n::Text(
                Message("cli.show.face",
                        {number, int{r.eyeWide}, int{r.eyeHigh}, int{r.eyeX}, int{r.eyeY},
                         int{r.eyeCount}, int{r.mouthX}, int{r.mouthY}, int{r.mouthCount}}));
            for (int k = 0; k < r.MouthFrames(); ++k) {
                const MouthSize& m = r.mouths[static_cast<size_t>(k)];
                text += " " + std::to_string(m.mouthWide) + "x" + std::to_string(m.mouthHigh);
            }
            text += "\n";
        }
    }
    std::fputs(text.c_str(), stdout);
}

}  // namespace

int ShowVerb(const std::vector<std::string>& argv) {
    const Args args = ParseArgs(argv, {"--catalog", "--dir"}, {"--json"});
    if (args.positional.size() != 1) {
        throw UsageError(Message("cli.usage.one-entry", {"show"}));
    }
    const int entry = ParseEntry(args.positional[0]);
    Catalog catalog = OpenCatalog(args);
    Layout layout;
    // Unlike in ListVerb, a failed read isn't caught here: nothing has been printed yet, and the
    // exception decides the exit status.
    catalog.ReadLayout(entry, layout);
    if (args.Has("--json")) {
        PrintJson(catalog, entry, layout);
    } else {
        PrintText(catalog, entry, layout);
    }
    return 0;
}

}  // namespace pelmora::cli
