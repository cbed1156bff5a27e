// Designed sizes and fonts. Windows are laid out in pixels at 144 pixels per inch;
// Qt's logical pixels are at 96, so a designed size is scaled by 96/144.
#pragma once

#include <QFont>
#include <QString>
#include <thread>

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

// Where Qt finds fonts through fontconfig, reading the system's font
// configuration (some fifty XML files and the font caches) is the largest
// part of the first text a program shows. Made at the start of main, this reads
// it on a thread of its own while the application connects to the display;
// Qt later finds it read. Wait() (or the destructor) before the first font
// is asked for. Where fonts come from elsewhere, it does nothing.
class FontConfigurationAhead {
  public:
    FontConfigurationAhead();
    ~FontConfigurationAhead() { Wait(); }
    FontConfigurationAhead(const FontConfigurationAhead&) = delete;
    FontConfigurationAhead& operator=(const FontConfigurationAhead&) = delete;

    void Wait();

  private:
    std::thread reader_;
};

}  // namespace pelmora::ui
