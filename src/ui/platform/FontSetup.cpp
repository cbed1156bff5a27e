#include "ui/platform/FontSetup.h"

#include <QFontDatabase>
#include <QStringList>
#include <system_error>

#ifdef PELMORA_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace pelmora::ui {

QString UiFontFamily() {
    static const QString family = [] {
        // Each family under its English name and, where it has one, its Japanese
        // one: the font database lists a family by the name of the user's
        // language.
        const QStringList candidates = {
            QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
            QStringLiteral("IPAPGothic"),      QStringLiteral("IPA Pゴシック"),
            QStringLiteral("IPAexGothic"),     QStringLiteral("IPAexゴシック"),
            QStringLiteral("Noto Sans CJK JP")};
        // A family installed under one of the names is taken by its name:
        // asking the font database whether it has a name it does not list
        // has fontconfig work out that name's aliases, once a name.
        const QStringList installed = QFontDatabase::families();
        for (const QString& name : candidates) {
            if (installed.contains(name, Qt::CaseInsensitive)) {
                return name;
            }
        }
        for (const QString& name : candidates) {
            if (QFontDatabase::hasFamily(name)) {
                return name;
            }
        }
        return QString();
    }();
    return family;
}

QFont UiFont(int pixels) {
    QFont font;
    const QString family = UiFontFamily();
    if (!family.isEmpty()) {
        font.setFamilies({family});
    }
    font.setPixelSize(pixels);
    return font;
}

FontConfigurationAhead::FontConfigurationAhead() {
#ifdef PELMORA_FONTCONFIG
    // fontconfig keeps the configuration read first (it is safe across
    // threads: a second reader at the same time reads for nothing).
    try {
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration itself when it needs it.
    }
#endif
}

void FontConfigurationAhead::Wait() {
    if (reader_.joinable()) {
        reader_.join();
    }
}

}  // namespace pelmora::ui
