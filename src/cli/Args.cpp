/*
 * Sorts command-line words into flags, option values and positional words in one pass, and gives
 * the verbs lookups over the result. Bad input leaves as a UsageError that carries its message, so
 * a caller can show it in another language.
 */
#include "cli/Args.h"

#include <charconv>
#include <utility>

#include "base/I18n.h"

namespace pelmora::cli {

// The base class is built first, so the text is made before the message is moved from.
UsageError::UsageError(Message message)
    : std::runtime_error(i18n::Text(message, "ja")), said_(std::move(message)) {}

std::string Args::Value(const std::string& name, const std::string& fallback) const {
    auto range = values.equal_range(name);
    if (range.first == range.second) {
        return fallback;
    }
    // A multimap keeps equal keys in insertion order, so the last in the range was typed last.
    return std::prev(range.second)->second;
}

std::vector<std::string> Args::All(const std::string& name) const {
    std::vector<std::string> out;
    for (auto [it, end] = values.equal_range(name); it != end; ++it) {
        out.push_back(it->second);
    }
    return out;
}

Args ParseArgs(const std::vector<std::string>& argv, const std::set<std::string>& withValue,
               const std::set<std::string>& flags) {
    Args args;
    for (size_t i = 0; i < argv.size(); ++i) {
        std::string word = argv[i];
        if (word == "-o") {
            word = "--out";
        }
        // A lone "-" is a positional word.
        if (word.size() > 1 && word[0] == '-') {
            if (flags.count(word)) {
                args.flags.insert(word);
            } else if (withValue.count(word)) {
                if (i + 1 >= argv.size()) {
                    throw UsageError(Message("cli.usage.needs-value", {word}));
                }
                // The next word is taken whatever it looks like, so a value may itself start with
                // "-".
                args.values.emplace(word, argv[++i]);
            } else {
                throw UsageError(Message("cli.usage.unknown-option", {argv[i]}));
            }
        } else {
            args.positional.push_back(word);
        }
    }
    return args;
}

int ParseInt(const std::string& text, int min, int max, const MessageArg& what) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters: "12x" parses as 12 but stops before the x.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw UsageError(Message("cli.usage.number", {what, min, max, text}));
    }
    return value;
}

}  // namespace pelmora::cli
