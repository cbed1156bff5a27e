/*
 * Picks the first installed family from a fixed list, in order of preference, and builds
 * pixel-sized fonts from it; where none is installed, fonts keep Qt's default family.
 */
#include "ui/platform/FontSetup.h"

#include <QFontDatabase>
#include <QStringList>

namespace pelmora::ui {

QString UiFontFamily() {
    // Searched once, at the first call, which needs the application object to exist already; a
    // font installed later goes unnoticed.
    static const QString family = [] {
        const QStringList candidates = {QStringLiteral("ＭＳ Ｐゴシック"),
                                        QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                                        QStringLiteral("IPAexGothic"),
                                        QStringLiteral("Noto Sans CJK JP")};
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

}  // namespace pelmora::ui
