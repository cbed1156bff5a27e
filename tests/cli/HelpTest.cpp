// The help of the program and of every verb: asked for, it goes to standard
// output with exit status 0, and every line fits an 80-column terminal.
#include <gtest/gtest.h>

#include <sstream>

#include "RunCli.h"

using namespace clitest;

namespace {

const char* const kVerbs[] = {"list",    "show",       "export",   "animate",
                              "convert", "export-all", "thumbnail"};

// Lines wider than 80 columns (one column per UTF-8 character).
std::vector<std::string> WideLines(const std::string& text) {
    std::vector<std::string> wide;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        size_t columns = 0;
        for (const char c : line) {
            columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }
        if (columns > 80) {
            wide.push_back(line);
        }
    }
    return wide;
}

}  // namespace

TEST(Help, TheProgramsHelpFitsAndNamesEveryVerb) {
    for (const char* ask : {"--help", "-h", "help"}) {
        SCOPED_TRACE(ask);
        const Result r = RunCli(ask);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("usage: pelmora-cli VERB", 0), 0u) << r.out;
        EXPECT_EQ(WideLines(r.out), std::vector<std::string>{});
        for (const char* verb : kVerbs) {
            EXPECT_NE(r.out.find("\n  " + std::string(verb) + " "), std::string::npos) << verb;
        }
    }
    // Without a verb the usage goes to standard error, as bad usage.
    EXPECT_EQ(RunCli("2>/dev/null").status, 2);
}

TEST(Help, EveryVerbHasAHelpThatFits) {
    for (const char* verb : kVerbs) {
        for (const char* ask : {" --help", " -h", " 0 --help"}) {
            const std::string args = verb + std::string(ask);
            SCOPED_TRACE(args);
            const Result r = RunCli(args);
            EXPECT_EQ(r.status, 0) << r.out;
            EXPECT_EQ(r.out.rfind("usage: pelmora-cli " + std::string(verb) + " ", 0), 0u) << r.out;
            EXPECT_NE(r.out.find("  -h, --help "), std::string::npos) << r.out;
            EXPECT_EQ(WideLines(r.out), std::vector<std::string>{});
        }
    }
    // An unknown verb is not helped, whatever follows it.
    const Result r = RunCli("frobnicate --help");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("unknown verb \"frobnicate\""), std::string::npos) << r.out;
}
