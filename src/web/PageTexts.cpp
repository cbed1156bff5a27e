// pelmora-page-texts IN OUT: writes the page's script IN to OUT with its
// captions filled in. The captions are the message table's "web." keys
// (base/MessageTable.h) in every language the program has, so the page shows
// the same words as the rest of the program and has them before its module
// has loaded. IN holds the marker once; OUT gets, in its place, a JSON
// object of languages, each an object of captions named by their key without
// "web.".
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "base/I18n.h"
#include "base/MessageTable.h"

namespace {

constexpr std::string_view kMarker = "/* @PAGE_TEXTS@ */ {}";
constexpr std::string_view kPrefix = "web.";

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Captions() {
    std::string out = "{";
    for (const std::string& language : pelmora::i18n::Languages()) {
        out += (out.size() > 1 ? "," : "") + Quoted(language) + ":{";
        bool first = true;
        for (const pelmora::SourceMessage& m : pelmora::kSourceMessages) {
            if (m.key.starts_with(kPrefix)) {
                out += (first ? "" : ",") + Quoted(m.key.substr(kPrefix.size())) + ":" +
                       Quoted(pelmora::i18n::Text(pelmora::Message(m.key), language));
                first = false;
            }
        }
        out += "}";
    }
    return out + "}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pelmora-page-texts IN OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string script{std::istreambuf_iterator<char>(in), {}};
    const size_t at = script.find(kMarker);
    if (!in || at == std::string::npos || script.find(kMarker, at + 1) != std::string::npos) {
        std::fprintf(stderr, "pelmora-page-texts: %s needs the marker %s once\n", argv[1],
                     std::string(kMarker).c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << script.substr(0, at) << Captions() << script.substr(at + kMarker.size());
    out.close();
    if (!out) {
        std::fprintf(stderr, "pelmora-page-texts: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
