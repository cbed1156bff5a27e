/*
 * Gathers pipe bytes in pending_ and passes on the part that ends on a whole character, keeping
 * the rest for the next Take; Finish must come last to flush it.
 */
#include "cli/ConsoleText.h"

namespace pelmora::cli {

size_t WholeCharacters(std::string_view bytes) {
    size_t end = bytes.size();
    for (size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80) {
            continue;  // a continuation byte: look further back for its lead
        }
        // If the bytes end in E3 81, back is 2 and need is 3, so both wait; once 82 follows, back
        // is 3 and all pass.
        const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        end = need > back ? bytes.size() - back : bytes.size();
        break;
    }
    return end;
}

void ConsoleText::Take(std::string_view bytes) {
    static constexpr std::string_view kEraseLine = "\033[K";
    pending_.append(bytes);
    std::string_view text(pending_.data(), WholeCharacters(pending_));
    if (!virtualTerminal_) {
        for (size_t at; (at = text.find(kEraseLine)) != std::string_view::npos;) {
            console_.Write(text.substr(0, at));
            console_.EraseToEndOfLine();
            text.remove_prefix(at + kEraseLine.size());
        }
    }
    console_.Write(text);
    // text has moved past the erase sequences, so its end, not its length, tells how much to drop.
    pending_.erase(0, static_cast<size_t>(text.data() + text.size() - pending_.data()));
}

void ConsoleText::Finish() {
    console_.Write(pending_);
    pending_.clear();
}

}  // namespace pelmora::cli
