#include "ui/Language.h"

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "base/I18n.h"
#include "ui/Texts.h"

namespace pelmora::ui {

namespace {

// Where the build puts the viewer's compiled translations (qt_add_translations).
const QString kTranslations = QStringLiteral(":/i18n");
const QString kPrefix = QStringLiteral("pelmora_");

QString TranslationFile(const QString& code) {
    return kTranslations + QLatin1Char('/') + kPrefix + code + QStringLiteral(".qm");
}

struct InForce {
    QString code = kSourceLanguage;
    std::unique_ptr<QTranslator> viewer;
    std::unique_ptr<QTranslator> qt;
};

InForce& Current() {
    static InForce current;
    return current;
}

void Remove(std::unique_ptr<QTranslator>& translator) {
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
}

}  // namespace

QStringList AvailableLanguages() {
    // The translations are compiled in: listed once.
    static const QStringList codes = [] {
        QStringList found{kSourceLanguage};
        const QStringList files =
            QDir(kTranslations)
                .entryList({kPrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            const QString code = file.mid(kPrefix.size()).chopped(3);
            if (!found.contains(code)) {
                found << code;
            }
        }
        return found;
    }();
    return codes;
}

QList<std::pair<QString, QString>> LanguageChoices() {
    // Each translation names its own language: the translation of the source
    // language's name.
    const char* sourceName = Texts::kLanguageName;
    QList<std::pair<QString, QString>> choices;
    for (const QString& code : AvailableLanguages()) {
        QString name;
        QTranslator translator;
        if (code != kSourceLanguage && translator.load(TranslationFile(code))) {
            name = translator.translate(Texts::kContext, sourceName);
        }
        if (code == kSourceLanguage) {
            name = QString::fromUtf8(sourceName);
        }
        choices.append({code, name.isEmpty() ? code : name});
    }
    return choices;
}

QString LanguageFor(const QStringList& uiLanguages) {
    if (uiLanguages.isEmpty()) {
        return kFallbackLanguage;
    }
    std::vector<std::string> available;
    for (const QString& code : AvailableLanguages()) {
        available.push_back(code.toStdString());
    }
    // The core's rule: "pt-BR" is looked for as itself, then as "pt".
    const auto match = i18n::MatchLanguage(uiLanguages.first().toStdString(), available);
    return match ? QString::fromStdString(*match) : kFallbackLanguage;
}

QString ApplyLanguage(const QString& wanted) {
    const QString code = AvailableLanguages().contains(wanted) ? wanted : kFallbackLanguage;
    InForce& current = Current();
    Remove(current.viewer);
    Remove(current.qt);
    // The locale first: the language change event that installing a translator
    // sends finds the new locale in force.
    QLocale::setDefault(QLocale(code));
    // Qt's dialogs are written in English and have translations of their own.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        current.qt = std::move(qt);
    }
    if (code != kSourceLanguage) {
        auto viewer = std::make_unique<QTranslator>();
        if (viewer->load(TranslationFile(code))) {
            QCoreApplication::installTranslator(viewer.get());
            current.viewer = std::move(viewer);
        }
    }
    current.code = code;
    // The core's messages: in this language where it has them, else in English.
    i18n::SetLanguage(code.toStdString());
    // Windows retranslate even when no translator came or went.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    return code;
}

QString CurrentLanguage() {
    return Current().code;
}

}  // namespace pelmora::ui
