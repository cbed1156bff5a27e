// The language messages are shown in, and messages as text in it.
//
// Japanese ("ja") is the source language: its patterns are base/MessageTable.h.
// The other languages are the po/<code>.po files compiled into the program
// (PELMORA_MESSAGE_LANGUAGES in cmake/Messages.cmake). The current language is
// one value for the whole process, Japanese until SetLanguage is called; it is
// kept in an atomic, so a worker thread may render messages while another
// thread sets it (a message is then in one language or the other, whole).
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Message.h"

namespace pelmora::i18n {

// "ja" first, then the compiled languages.
std::vector<std::string> Languages();

// The language of the user's settings: on Windows the locale variables where
// one is set (as GNU gettext reads them there), else the system's display
// language; elsewhere the locale variables.
std::string UserLanguage();
// The choice from the locale variables alone, read through `env` (nullopt for
// a variable that is not set): LC_ALL, LC_MESSAGES, LANG, LANGUAGE. English for
// the C locale; nullopt when none of the first three is set.
std::optional<std::string> LanguageFromEnvironment(
    const std::function<std::optional<std::string>(const char*)>& env);
// A locale name ("pt_BR.UTF-8", "ja-JP") as one of Languages(), matched whole
// and then by its language part; nullopt when there is none.
std::optional<std::string> MatchLanguage(std::string_view locale);
// The same against another list.
std::optional<std::string> MatchLanguage(std::string_view locale,
                                         const std::vector<std::string>& languages);

// An unknown code selects English.
void SetLanguage(std::string_view code);
std::string Language();

// A message in the current language, or in `language`.
std::string Text(const Message& message);
std::string Text(const Message& message, std::string_view language);
// Lines in `language`, joined with "\n".
std::string Text(const std::vector<Message>& lines, std::string_view language);
// The lines of a pelmora::Error joined with "\n" in the current language; what()
// for any other exception.
std::string ErrorText(const std::exception& error);

// The translation of a source pattern in a compiled language, nullopt where the
// catalog has none.
std::optional<std::string> Translation(std::string_view language, std::string_view key,
                                       std::string_view pattern);

}  // namespace pelmora::i18n
