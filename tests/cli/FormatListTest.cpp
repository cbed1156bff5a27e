// The formats as the help, the manual page and the bash completion list them
// are the save formats' table, in its order.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Verbs.h"
#include "encode/SaveFormats.h"

namespace {

// Binary mode keeps the bytes as they are on every system. A file that cannot be opened gives an
// empty string, which Source turns into a failure.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The check is EXPECT because a fatal assertion cannot be used in a function that returns a value;
// the caller goes on with the empty text.
std::string Source(const char* file) {
    const std::string text = Contents(std::string(PELMORA_SOURCE_DIR) + "/" + file);
    EXPECT_FALSE(text.empty()) << file;
    return text;
}

// Any run of blanks or line breaks separates two words, so padding and wrapping in the texts
// compared make no difference.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// "1 bmp", "2 bmp-rle8", ... as the table has them.
std::vector<std::string> Expected() {
    std::vector<std::string> rows;
    for (const pelmora::SaveFormat& f : pelmora::kSaveFormats) {
        rows.push_back(std::to_string(SaveFormatNumber(f)) + " " + f.name);
    }
    return rows;
}

TEST(FormatList, TheManualPageTableIsTheSaveFormats) {
    std::istringstream page(Source("dist/man/pelmora-cli.1.in"));
    std::vector<std::string> rows;
    bool inTable = false;
    for (std::string line; std::getline(page, line);) {
        if (line == ".SH FORMATS") {
            // Rows count only from this heading to the first table end after it, so tables
            // elsewhere on the page stay out.
            inTable = true;
        } else if (inTable && line == ".TE") {
            break;
        } else if (inTable && !line.empty() && line[0] != '.' && line.find('\t') != line.npos) {
            // The name is the second tab-separated field. Without a second tab, find gives npos
            // and the rest of the line is kept.
            std::string name = line.substr(line.find('\t') + 1);
            name = name.substr(0, name.find('\t'));
            // The page writes a hyphen as "\-", so "bmp\-rle8" becomes "bmp-rle8". Each round
            // removes one backslash, so the loop ends.
            for (size_t at; (at = name.find("\\-")) != name.npos;) {
                name.replace(at, 2, "-");
            }
            rows.push_back(line.substr(0, line.find('\t')) + " " + name);
        }
    }
    EXPECT_EQ(rows, Expected());
}

TEST(FormatList, TheCompletionOffersEveryNameAndNumber) {
    const std::string script = Source("dist/completion/pelmora-cli");
    const std::string key = "local formats=\"";
    const size_t from = script.find(key);
    ASSERT_NE(from, script.npos);
    // The search starts behind the key, whose own last character is the opening quote.
    const size_t to = script.find('"', from + key.size());
    std::vector<std::string> want;
    for (const pelmora::SaveFormat& f : pelmora::kSaveFormats) {
        want.push_back(f.name);
    }
    // The numbers follow in a loop of their own, as the script is expected to list all names
    // first; the comparison is by order, so merging the loops would break it.
    for (const pelmora::SaveFormat& f : pelmora::kSaveFormats) {
        want.push_back(std::to_string(SaveFormatNumber(f)));
    }
    EXPECT_EQ(Words(script.substr(from + key.size(), to - from - key.size())), want);
}

TEST(FormatList, TheHelpListsEveryFormatInOrder) {
    testing::internal::CaptureStdout();
    // This RunCli runs inside the test process, which is why capturing the process's own standard
    // output works.
    ASSERT_EQ(pelmora::cli::RunCli({"--help"}), 0);
    const std::vector<std::string> words = Words(testing::internal::GetCapturedStdout());
    std::vector<std::string> pairs;
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        for (const pelmora::SaveFormat& f : pelmora::kSaveFormats) {
            // Only a number directly followed by its own format's name counts, so other numbers in
            // the help are passed over. A pair printed twice would be collected twice and fail the
            // comparison.
            if (words[i] == std::to_string(SaveFormatNumber(f)) && words[i + 1] == f.name) {
                pairs.push_back(words[i] + " " + words[i + 1]);
            }
        }
    }
    EXPECT_EQ(pairs, Expected());
}

}  // namespace
