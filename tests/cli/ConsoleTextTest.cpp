// The text the console relay of pelmora-cli on Windows writes, with a console
// that records what it is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/ConsoleText.h"

using namespace pelmora::cli;

namespace {

// Writes as "text", erases as "<erase>"; empty writes change nothing and are
// left out.
class FakeConsole : public Console {
  public:
    void Write(std::string_view utf8) override {
        if (!utf8.empty()) {
            calls.emplace_back(utf8);
        }
    }
    void EraseToEndOfLine() override { calls.emplace_back("<erase>"); }

    std::vector<std::string> calls;
};

// Each string stands for one read and goes to Take by itself, so where a test splits its strings
// is where the stream is cut. The calls come back in order, which lets a test check the grouping
// of the writes as well as their text.
std::vector<std::string> Relay(const std::vector<std::string>& reads, bool virtualTerminal) {
    FakeConsole console;
    ConsoleText text(console, virtualTerminal);
    for (const std::string& r : reads) {
        text.Take(r);
    }
    // Bytes held back for an unfinished character come out only here; without it the last case
    // below would end at "ok" and lose its two bytes.
    text.Finish();
    return console.calls;
}

using Calls = std::vector<std::string>;

TEST(ConsoleText, ACharacterCutByAReadWaitsForItsRest) {
    const std::string a = "\xE3\x81\x82";      // あ, 3 bytes
    const std::string g = "\xF0\x9F\x98\x80";  // 4 bytes
    struct Case {
        const char* what;
        std::vector<std::string> reads;
        Calls expected;
    } cases[] = {
        {"whole reads", {"ab", a}, {"ab", a}},
        {"3 bytes cut after 2", {"x" + a.substr(0, 2), a.substr(2) + "y"}, {"x", a + "y"}},
        {"3 bytes cut after 1", {a.substr(0, 1), a.substr(1)}, {a}},
        {"4 bytes in three reads", {g.substr(0, 1), g.substr(1, 2), g.substr(3)}, {g}},
        {"2 bytes cut", {"\xC3", "\xA9!"}, {"\xC3\xA9!"}},
        {"a cut character at the end is written as it is",
         {"ok" + a.substr(0, 2)},
         {"ok", a.substr(0, 2)}},
    };
    for (const Case& c : cases) {
        // None of these reads holds an escape sequence, so both modes must give the same calls.
        EXPECT_EQ(Relay(c.reads, true), c.expected) << c.what;
        EXPECT_EQ(Relay(c.reads, false), c.expected) << c.what;
    }
}

TEST(ConsoleText, EraseToTheLineEndIsDoneByHandWithoutAVirtualTerminal) {
    // One read with two erase sequences. By hand it becomes five calls, the sequence itself never
    // reaching Write; the "[" of the progress bar has no escape before it and stays text.
    const std::vector<std::string> reads = {"\r[##  ] 1/2\r\033[Kentry 3: bad\n\r\033[K[####] 2/2"};
    EXPECT_EQ(Relay(reads, false),
              (Calls{"\r[##  ] 1/2\r", "<erase>", "entry 3: bad\n\r", "<erase>", "[####] 2/2"}));
    EXPECT_EQ(Relay(reads, true), Calls{reads[0]});
}

TEST(ConsoleText, WholeCharactersCountsBytesUpToTheLastCompleteOne) {
    EXPECT_EQ(WholeCharacters(""), 0u);
    EXPECT_EQ(WholeCharacters("abc"), 3u);
    // 0xE3 opens a three-byte character, so with one or two of its bytes present the count stops
    // at 2; the third makes it 5.
    EXPECT_EQ(WholeCharacters("ab\xE3"), 2u);
    EXPECT_EQ(WholeCharacters("ab\xE3\x81"), 2u);
    EXPECT_EQ(WholeCharacters("ab\xE3\x81\x82"), 5u);
    EXPECT_EQ(WholeCharacters("\xF0\x9F\x98"), 0u);
}

}  // namespace
