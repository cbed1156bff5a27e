// pelmora-pot FILE: writes the translators' template of the core's and the
// command line's messages from the source table (base/MessageTable.h).
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "base/MessageTable.h"

namespace {

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        if (c == '\n') {
            out += "\\n\"\n\"";  // one line of the text to a line of the file
            continue;
        }
        out += c;
    }
    out += "\"";
    // A text of several lines starts with an empty string, as gettext writes it,
    // and its last line break leaves no empty string behind.
    if (text.find('\n') != std::string_view::npos) {
        out = "\"\"\n" + out;
        const std::string empty = "\n\"\"";
        if (out.ends_with(empty)) {
            out.erase(out.size() - empty.size());
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: pelmora-pot FILE\n", stderr);
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "# The messages of Pelmora's core and command line.\n"
           "# msgctxt is the message's key, msgid its Japanese source text; %1, %2 ...\n"
           "# are filled in by the program and may be moved within the sentence.\n"
           "msgid \"\"\n"
           "msgstr \"\"\n"
           "\"Project-Id-Version: Pelmora\\n\"\n"
           "\"MIME-Version: 1.0\\n\"\n"
           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
           "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const pelmora::SourceMessage& m : pelmora::kSourceMessages) {
        out << "\n#. " << m.note << "\nmsgctxt " << Quoted(m.key) << "\nmsgid " << Quoted(m.pattern)
            << "\nmsgstr \"\"\n";
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "pelmora-pot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
