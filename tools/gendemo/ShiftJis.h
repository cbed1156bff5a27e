// UTF-8 to Shift-JIS (code page 932) for the display names of the demo
// catalog: ASCII, kana, a few symbols and the kanji the names use.
#pragma once

#include <string>
#include <string_view>

namespace gendemo {

// Throws std::invalid_argument for a character outside the supported set.
std::string ToShiftJis(std::string_view utf8);

}  // namespace gendemo
