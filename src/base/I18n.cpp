/*
 * Turns a Message into text in the process's language and works out which language that is. A
 * locale name or code is matched against Languages(), and SetLanguage stores its place in that
 * list in an atomic index that Language reads back. Text renders nested arguments first, takes the
 * Japanese pattern from the message table, swaps in a catalog's translation where there is one,
 * and fills the placeholders last. The catalogs are read once and then shared unchanged, so the
 * index is the one piece of state that moves.
 */
#include "base/I18n.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "base/EmbeddedCatalogs.h"
#include "base/Errors.h"
#include "base/MessageTable.h"
#include "base/MoCatalog.h"

#ifdef _WIN32
#include "base/WinApi.h"
#include "base/WinUtf.h"
#endif

namespace pelmora {

// Works in one pass, so text put in for a placeholder is not scanned again: a file named "a%2.bmp"
// comes out as it is. "%%1" gives "%1", and "%10" is argument 1 followed by "0".
std::string FillPattern(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next == '%') {
            out += '%';
            ++i;
        } else if (pattern[i] == '%' && next >= '1' && next <= '9' &&
                   static_cast<size_t>(next - '1') < args.size()) {
            out += args[static_cast<size_t>(next - '1')];
            ++i;
        } else {
            // With two arguments "%3" ends up here (index 2 is not below 2): the "%" is copied now
            // and the "3" on the next round.
            out += pattern[i];
        }
    }
    return out;
}

namespace i18n {

namespace {

constexpr std::string_view kSource = "ja";
constexpr std::string_view kFallback = "en";

struct Compiled {
    std::string language;
    MoCatalog catalog;
};

// Read once, on first use; never changed after.
const std::vector<Compiled>& Catalogs() {
    // A local static is initialised once even when several threads get here together, so no lock
    // is needed.
    static const std::vector<Compiled> catalogs = [] {
        std::vector<Compiled> all;
        for (const EmbeddedCatalog& c : EmbeddedCatalogs()) {
            all.push_back({c.language, MoCatalog(c.mo)});
        }
        return all;
    }();
    return catalogs;
}

// Null for a language with no catalog. The pointer may be kept, because the vector does not change
// once built.
const MoCatalog* CatalogOf(std::string_view language) {
    for (const Compiled& c : Catalogs()) {
        if (c.language == language) {
            return &c.catalog;
        }
    }
    return nullptr;
}

// The index into Languages() of the current language.
std::atomic<size_t> current{0};

bool IsCLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

}  // namespace

// The order must be the same on each call: SetLanguage stores a position that Language looks up in
// a newly built list, and the index starts at 0, the source language.
std::vector<std::string> Languages() {
    std::vector<std::string> all{std::string(kSource)};
    for (const Compiled& c : Catalogs()) {
        all.push_back(c.language);
    }
    return all;
}

std::optional<std::string> MatchLanguage(std::string_view locale) {
    return MatchLanguage(locale, Languages());
}

std::optional<std::string> MatchLanguage(std::string_view locale,
                                         const std::vector<std::string>& languages) {
    // "ll_CC.encoding@modifier" or "ll-CC": the part before "." and "@".
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::string name(locale);
    std::replace(name.begin(), name.end(), '-', '_');
    const std::string part = name.substr(0, name.find('_'));
    // The whole name goes first, so that a regional catalog wins over the plain language: "pt-BR"
    // tries "pt_BR", then "pt". Case matters.
    for (const std::string& candidate : {name, part}) {
        if (!candidate.empty() &&
            std::find(languages.begin(), languages.end(), candidate) != languages.end()) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> LanguageFromEnvironment(
    const std::function<std::optional<std::string>(const char*)>& env) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set to an empty string counts as not set, and the next one is asked.
        if (auto value = env(name); value && !value->empty()) {
            locale = *value;
            break;
        }
    }
    if (locale.empty()) {
        return std::nullopt;
    }
    if (IsCLocale(locale)) {
        return std::string(kFallback);
    }
    // LANGUAGE, a list such as "ja:en", comes first where the locale is not C.
    const std::string list = env("LANGUAGE").value_or("");
    // In "xx:ja", with no xx compiled, the pieces are [0, 2) and [3, 5), and the second gives
    // "ja". An empty list makes one pass with an empty piece, which matches nothing.
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(':', start), list.size());
        if (auto match = MatchLanguage(std::string_view(list).substr(start, end - start))) {
            return match;
        }
        start = end + 1;
    }
    return MatchLanguage(locale).value_or(std::string(kFallback));
}

std::string UserLanguage() {
    const auto fromEnv =
        LanguageFromEnvironment([](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        });
    if (fromEnv) {
        return *fromEnv;
    }
#ifdef _WIN32
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    // Asked only when none of the three locale variables is set; a result of 0 means failure and
    // leads to English below.
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                         LOCALE_NAME_MAX_LENGTH, 0) > 0) {
        return MatchLanguage(WideToUtf8(name)).value_or(std::string(kFallback));
    }
#endif
    return std::string(kFallback);
}

void SetLanguage(std::string_view code) {
    const std::string chosen = MatchLanguage(code).value_or(std::string(kFallback));
    const std::vector<std::string> languages = Languages();
    const auto it = std::find(languages.begin(), languages.end(), chosen);
    // With no English catalog compiled, an unknown code keeps the source.
    current.store(it != languages.end() ? static_cast<size_t>(it - languages.begin()) : 0);
}

std::string Language() {
    const std::vector<std::string> languages = Languages();
    const size_t index = current.load();
    return index < languages.size() ? languages[index] : std::string(kSource);
}

std::optional<std::string> Translation(std::string_view language, std::string_view key,
                                       std::string_view pattern) {
    if (const MoCatalog* catalog = CatalogOf(language)) {
        if (auto text = catalog->Find(key, pattern)) {
            return std::string(*text);
        }
    }
    return std::nullopt;
}

std::string Text(const Message& message, std::string_view language) {
    std::vector<std::string> args;
    for (const MessageArg& arg : message.Args()) {
        args.push_back(arg.Nested() != nullptr ? Text(*arg.Nested(), language) : arg.PlainText());
    }
    // Verbatim text bypasses FillPattern, so a "%1" inside a path or a library's text is not taken
    // for a placeholder.
    if (message.Key().empty()) {  // a verbatim line
        std::string text;
        for (const std::string& arg : args) {
            text += arg;
        }
        return text;
    }
    const std::string_view source = SourcePattern(message.Key());
    // A pattern missing from a catalog falls back to the source's.
    const std::string pattern =
        language == kSource
            ? std::string(source)
            : Translation(language, message.Key(), source).value_or(std::string(source));
    return FillPattern(pattern, args);
}

std::string Text(const Message& message) {
    return Text(message, Language());
}

std::string Text(const std::vector<Message>& lines, std::string_view language) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += i == 0 ? "" : "\n";
        text += Text(lines[i], language);
    }
    return text;
}

std::string ErrorText(const std::exception& error) {
    const auto* ours = dynamic_cast<const Error*>(&error);
    if (ours == nullptr) {
        return error.what();
    }
    // Language() is read once for all the lines, so they share one language even if another thread
    // changes it meanwhile.
    return Text(ours->Lines(), Language());
}

}  // namespace i18n

}  // namespace pelmora
