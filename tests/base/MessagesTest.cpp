// The core's messages: the English catalog the build embeds, errors as text in
// Japanese and English, and the language chosen from the user's settings.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "base/Errors.h"
#include "base/I18n.h"
#include "base/MessageTable.h"
#include "base/MoCatalog.h"
#include "data/Layout.h"
#include "dib/DibErrors.h"

using namespace pelmora;

namespace {

// Checks the translated messages from the raw table up to the text a user reads. Placeholders lets
// two languages be compared by the arguments they use, whatever their wording; errors are then
// built and read back through what() and i18n::ErrorText. The chosen language is shared by the
// whole process, so InLanguage limits a change to one scope, and a test that sets it directly has
// to end in Japanese. Language choice is tested through a lookup function in place of the real
// environment, and MoCatalog on bytes that MoBytes puts together.
std::set<std::string> Placeholders(std::string_view pattern) {
    std::set<std::string> found;
    // Comparing i + 1 with the size keeps the look at the next character in range and copes with
    // an empty pattern, where size() - 1 would wrap around. In "File %1", 7 characters long, the
    // last i is 5, which is the percent sign.
    for (size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] == '%' && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            // A set, so a translation may reorder or repeat its placeholders without failing the
            // comparison.
            found.insert(std::string(pattern.substr(i, 2)));
        }
    }
    return found;
}

// Sets the process's language for one test and puts Japanese back after it.
class InLanguage {
  public:
    explicit InLanguage(std::string_view code) { i18n::SetLanguage(code); }
    // Goes back to Japanese, not to the language set before, so one of these must not be nested
    // inside another.
    ~InLanguage() { i18n::SetLanguage("ja"); }
};

}  // namespace

// An entry missing from po/en.po, left empty or marked fuzzy is not compiled,
// and the user would see Japanese.
TEST(Messages, EveryKeyHasAnEnglishTextWithTheSamePlaceholders) {
    const std::vector<std::string> languages = i18n::Languages();
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages.front(), "ja");
    EXPECT_NE(std::find(languages.begin(), languages.end(), "en"), languages.end());
    std::set<std::string_view> keys;
    for (const SourceMessage& m : kSourceMessages) {
        EXPECT_TRUE(keys.insert(m.key).second) << "key twice: " << m.key;
        const auto english = i18n::Translation("en", m.key, m.pattern);
        // The text is dereferenced below, so a missing one is recorded and skipped; the loop goes
        // on and one run names every gap.
        if (!english || english->empty()) {
            ADD_FAILURE() << "no English text for " << m.key;
            continue;
        }
        EXPECT_EQ(Placeholders(*english), Placeholders(m.pattern)) << m.key << ": " << *english;
    }
}

TEST(Messages, ErrorsReadTheSameInJapaneseAndSayItInEnglish) {
    // The character index counts from 0 and is printed one higher, as character 1; face 2 and eye
    // frame 1 are printed as they stand.
    CutShort eyes{CutShort::Part::kEyes, 0, 2, 1, 5000, 4000};
    // Catches the error the check itself throws and hands back a copy: entry 3, character index 1,
    // printed as character 2. If nothing is thrown, the logic_error stops the test instead of
    // letting the lambda end without a value.
    const auto refused = [] {
        try {
            CheckFaceCount(0, 3, 1);
        } catch (const BadEntryError& e) {
            return e;
        }
        throw std::logic_error("no error");
    };
    struct Case {
        std::string name;
        // Returns a plain Error, so whatever a derived class adds is cut off and the text has to
        // come from the base part alone.
        std::function<Error()> make;
        std::string japanese;
        std::string english;
    };
    const std::vector<Case> cases = {
        {"open, folder missing", [] { return FileOpenError("Nc10.bin", "/g/x", false); },
         "ﾌｧｲﾙ Nc10.bin は開けません\nﾌｫﾙﾀﾞ /g/x がありません",
         "Cannot open the file Nc10.bin\nThe folder /g/x does not exist"},
        {"cut short in an eye frame", [&] { return ReadError("Nc10.bin", eyes); },
         "ｽﾄﾘｰﾑからの読み込みｴﾗｰ\nﾌｧｲﾙ Nc10.bin はｷｬﾗ1 表情 2 の目 1 の途中で終わっています\n"
         "ﾚｲｱｳﾄは 5000 ﾊﾞｲﾄを必要としますが、ﾌｧｲﾙは 4000 ﾊﾞｲﾄです",
         "Read error\nThe file Nc10.bin ends partway through eye frame 1 of character 1, face 2\n"
         "The layout needs 5000 bytes, but the file has 4000 bytes"},
        {"entry with a nested reason", refused, "ｴﾝﾄﾘ 3 は読み込めません: ｷｬﾗ2 に表情がありません",
         "Cannot load entry 3: character 2 has no faces"},
        {"create, with the system's reason",
         [] { return FileCreateError("/x/y.gif", FileProblem::kDiskFull); },
         "ﾌｧｲﾙ /x/y.gif を作成できません\nﾃﾞｨｽｸがいっぱいです",
         "Cannot create the file /x/y.gif\nThe disk is full"},
        {"depth", [] { return dibtext::BadBitCount(2, "depth.no-gif"); },
         "ﾋﾞｯﾄ数 2 の DIB はGIF にできません",
         "A DIB with 2 bits per pixel cannot be saved as GIF"},
        {"text from outside", [] { return Error(std::string("libpng: bad")); }, "libpng: bad",
         "libpng: bad"},
    };
    for (const Case& c : cases) {
        const Error error = c.make();
        const Error copy = error;  // as a throw makes it, before the text is first asked for
        {
            // The text is Japanese whatever language is chosen when it is first made.
            const InLanguage english("en");
            // This is the first call of what() on the copy, made while English is chosen; the
            // original is asked only after that scope has ended.
            EXPECT_EQ(std::string(copy.what()), c.japanese) << c.name;
        }
        EXPECT_EQ(std::string(error.what()), c.japanese) << c.name;
        EXPECT_EQ(i18n::ErrorText(error), c.japanese) << c.name;
        const InLanguage english("en");
        EXPECT_EQ(i18n::ErrorText(error), c.english) << c.name;
        // Asking for the English text must not have changed what the error itself says.
        EXPECT_EQ(std::string(error.what()), c.japanese) << c.name;
    }
    const InLanguage english("en");
    // An exception from outside the core has no key to translate, so its own text comes through.
    EXPECT_EQ(i18n::ErrorText(std::runtime_error("plain")), "plain");
}

TEST(Messages, LanguageComesFromTheLocaleVariables) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        std::optional<std::string> language;
    };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG, and an empty value is passed over.
    // LANGUAGE is tried from left to right, so "de:en" ends at en because there is no German text,
    // but it counts for nothing under the C locale or without a locale. A locale with no
    // translation gives English, not Japanese.
    const std::vector<Case> cases = {
        {{{"LANG", "C"}}, "en"},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "ja"}}, "en"},
        {{{"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "ja:en"}}, "ja"},
        {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "de:en"}}, "en"},
        {{{"LC_ALL", "C"}, {"LANGUAGE", "ja"}}, "en"},
        {{{"LC_MESSAGES", "ja_JP"}, {"LANG", "en_US"}}, "ja"},
        {{{"LC_ALL", "ja_JP.eucJP"}, {"LC_MESSAGES", "en_US"}}, "ja"},
        {{{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANGUAGE", "ja"}}, std::nullopt},  // no locale: the system's own language
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The lookup returns nullopt for a variable that is not in the map and an empty string for
        // one set to nothing, so the two cases stay apart.
        const auto language =
            i18n::LanguageFromEnvironment([&](const char* name) -> std::optional<std::string> {
                const auto it = c.env.find(name);
                return it != c.env.end() ? std::optional<std::string>(it->second) : std::nullopt;
            });
        std::string where;
        for (const auto& [name, value] : c.env) {
            where += name + "=" + value + " ";
        }
        EXPECT_EQ(language, c.language) << where;
    }
}

TEST(Messages, LocaleNamesMatchWholeThenByLanguage) {
    const std::vector<std::string> have = {"ja", "en", "pt_BR", "ko"};
    EXPECT_EQ(i18n::MatchLanguage("pt_BR.UTF-8", have), "pt_BR");
    EXPECT_EQ(i18n::MatchLanguage("ko-KR", have), "ko");
    EXPECT_EQ(i18n::MatchLanguage("ja_JP.UTF-8@cjknarrow", have), "ja");
    EXPECT_EQ(i18n::MatchLanguage("pt_PT", {"ja", "pt"}), "pt");
    // The fallback goes from pt_PT to plain pt, never across to another region such as pt_BR.
    EXPECT_EQ(i18n::MatchLanguage("pt_PT", have), std::nullopt);
    EXPECT_EQ(i18n::MatchLanguage("", have), std::nullopt);

    // An unknown language falls back to English; the second call also leaves the process in
    // Japanese for the tests that follow.
    i18n::SetLanguage("xx_YY");
    EXPECT_EQ(i18n::Language(), "en");
    i18n::SetLanguage("ja_JP.UTF-8");
    EXPECT_EQ(i18n::Language(), "ja");
}

namespace {

// A .mo file as msgfmt lays it out: header, the two string tables, the strings.
std::vector<uint8_t> MoBytes(const std::vector<std::pair<std::string, std::string>>& strings) {
    std::vector<uint8_t> out;
    // Writes the lowest byte first, whatever the byte order of the machine.
    const auto put = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    const auto n = static_cast<uint32_t>(strings.size());
    put(0x950412de);
    put(0);
    put(n);
    // The header is seven 4-byte words, so the table of originals starts at 28. Each entry takes 8
    // bytes, a length and an offset, which puts the table of translations at 28 + 8n and the
    // strings at 28 + 16n.
    put(28);
    put(28 + 8 * n);
    put(0);
    put(0);
    uint32_t at = 28 + 16 * n;
    for (const bool translated : {false, true}) {
        for (const auto& [id, text] : strings) {
            const std::string& s = translated ? text : id;
            put(static_cast<uint32_t>(s.size()));
            put(at);
            // The stored length leaves out the closing zero, but the offset has to step over it.
            at += static_cast<uint32_t>(s.size()) + 1;
        }
    }
    // Must visit the strings in the same order as the loop above, or the offsets would point at
    // the wrong text. The order is the caller's, and the format wants the originals sorted.
    for (const bool translated : {false, true}) {
        for (const auto& [id, text] : strings) {
            const std::string& s = translated ? text : id;
            out.insert(out.end(), s.begin(), s.end());
            out.push_back(0);
        }
    }
    return out;
}

}  // namespace

TEST(Messages, CatalogReaderFindsByContextAndStaysInsideDamagedBytes) {
    // gettext joins a context and its original with the byte 4, which is why Find takes the two
    // apart.
    const auto mo = MoBytes({{"", "header"}, {"a.b\x04ﾌｧｲﾙ %1", "File %1"}, {"c\x04x", "y"}});
    const MoCatalog whole(mo);
    EXPECT_EQ(whole.Find("a.b", "ﾌｧｲﾙ %1"), "File %1");
    EXPECT_EQ(whole.Find("c", "x"), "y");
    EXPECT_EQ(whole.Find("a.c", "ﾌｧｲﾙ %1"), std::nullopt);
    EXPECT_EQ(whole.Size(), 2u);  // without the header
    // Cut anywhere, the reader keeps what is whole and never reads past the end
    // (the sanitizer build checks the second half).
    for (size_t size = 0; size < mo.size(); ++size) {
        const std::vector<uint8_t> cut(mo.begin(), mo.begin() + static_cast<ptrdiff_t>(size));
        EXPECT_EQ(MoCatalog(cut).Find("c", "x"), std::nullopt) << size;
    }
    std::vector<uint8_t> badOffset = mo;
    // With three strings the text starts at 76, and the second original at 77, after the empty
    // one's zero. Setting the low byte to 0xFF moves it to 255, past the end of the file.
    badOffset[28 + 8 + 4] = 0xFF;  // the second original's offset points far away
    EXPECT_EQ(MoCatalog(badOffset).Find("a.b", "ﾌｧｲﾙ %1"), std::nullopt);
}
