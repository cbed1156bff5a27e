// The help of the program and of every verb: asked for, it goes to standard
// output with exit status 0, in the user's language, and every line fits an
// 80-column terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "RunCli.h"

using namespace clitest;

namespace {

const char* const kVerbs[] = {"list",    "show",       "export",    "animate",
                              "convert", "export-all", "thumbnail", "sheet"};

// The columns a terminal gives a code point: two for the ideographs, kana
// and full-width forms, one for the rest (half-width katakana among them).
size_t Columns(char32_t c) {
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                      (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
    return wide ? 2 : 1;
}

// Lines wider than 80 columns.
std::vector<std::string> WideLines(const std::string& text) {
    std::vector<std::string> wide;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        size_t columns = 0;
        for (size_t i = 0; i < line.size();) {
            const auto lead = static_cast<unsigned char>(line[i]);
            const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
            for (size_t k = 1; k < length && i + k < line.size(); ++k) {
                c = (c << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
            }
            columns += Columns(c);
            i += length;
        }
        if (columns > 80) {
            wide.push_back(line);
        }
    }
    return wide;
}

struct Language {
    const char* name;
    Environment env;
    std::string usage;  // how the usage begins
    bool ascii;         // the English texts are plain ASCII; no Japanese line slips in
};

bool Ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

const Language kLanguages[] = {{"Japanese", kJapaneseUser, "使い方: pelmora-cli ", false},
                               {"English", kEnglishUser, "usage: pelmora-cli ", true}};

}  // namespace

TEST(Help, TheProgramsHelpFitsAndNamesEveryVerb) {
    for (const Language& language : kLanguages)
        for (const char* ask : {"--help", "-h", "help"}) {
            SCOPED_TRACE(std::string(language.name) + " " + ask);
            const Result r = RunCli(ask, language.env);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out.rfind(language.usage + "VERB", 0), 0u) << r.out;
            EXPECT_NE(r.out.find("Pelmora.dat"), std::string::npos) << r.out;
            EXPECT_EQ(Ascii(r.out), language.ascii) << r.out;
            EXPECT_EQ(WideLines(r.out), std::vector<std::string>{});
            for (const char* verb : kVerbs) {
                EXPECT_NE(r.out.find("\n  " + std::string(verb) + " "), std::string::npos) << verb;
            }
        }
    // Without a verb the usage goes to standard error, as bad usage.
    EXPECT_EQ(RunCli("2>/dev/null").status, 2);
}

TEST(Help, EveryVerbHasAHelpThatFits) {
    for (const Language& language : kLanguages)
        for (const char* verb : kVerbs) {
            for (const char* ask : {" --help", " -h", " 0 --help"}) {
                const std::string args = verb + std::string(ask);
                SCOPED_TRACE(std::string(language.name) + " " + args);
                const Result r = RunCli(args, language.env);
                EXPECT_EQ(r.status, 0) << r.out;
                EXPECT_EQ(r.out.rfind(language.usage + verb + " ", 0), 0u) << r.out;
                EXPECT_NE(r.out.find("  -h, --help "), std::string::npos) << r.out;
                EXPECT_EQ(Ascii(r.out), language.ascii) << r.out;
                EXPECT_EQ(WideLines(r.out), std::vector<std::string>{});
            }
        }
    // An unknown verb is not helped, whatever follows it.
    const Result r = RunCli("frobnicate --help", kEnglishUser);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("unknown verb \"frobnicate\""), std::string::npos) << r.out;
}
