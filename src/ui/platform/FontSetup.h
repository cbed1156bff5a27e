// Designed sizes and fonts. Windows are laid out in pixels at 144 pixels per inch;
// Qt's logical pixels are at 96, so a designed size is scaled by 96/144.
#pragma once

#include <QFont>
#include <QString>

namespace pelmora::ui {

// A designed size in logical pixels, rounded to the nearest.
constexpr int Px(int designed) {
    return designed >= 0 ? (designed * 2 + 1) / 3 : -((-designed * 2 + 1) / 3);
}

// The family of the windows' font: "ＭＳ Ｐゴシック" where it is installed, else a
// proportional Japanese Gothic that has every caption's characters.
QString UiFontFamily();

// The windows' font with a character height of `pixels` logical pixels.
QFont UiFont(int pixels);

}  // namespace pelmora::ui
