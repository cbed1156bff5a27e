// The interface's language: Japanese, the language the viewer is written in,
// or one of the translations built into the program (translations/*.ts). Qt's
// own dialogs and the core's messages follow the same choice.
#pragma once

#include <utility>

#include <QList>
#include <QString>
#include <QStringList>

namespace pelmora::ui {

// The source language's code.
inline const QString kSourceLanguage = QStringLiteral("ja");
// The language used when the user's is not among ours.
inline const QString kFallbackLanguage = QStringLiteral("en");

// The codes of the languages the viewer speaks, the source language first.
QStringList AvailableLanguages();

// Each available language's code and its name in that language, as the
// language menu lists them.
QList<std::pair<QString, QString>> LanguageChoices();

// The language for a user whose interface languages are `uiLanguages`, most
// preferred first (as QLocale::uiLanguages gives them, e.g. "ja-JP", "en-US"):
// the first one's language when the viewer has it, else English.
QString LanguageFor(const QStringList& uiLanguages);

// Puts `code` in force for every window (they retranslate on
// QEvent::LanguageChange), Qt's own dialogs, numbers and dates, and the core's
// messages. An unknown code gives English. Returns the language now in force.
QString ApplyLanguage(const QString& code);

// The language in force; the source language until one is applied.
QString CurrentLanguage();

}  // namespace pelmora::ui
