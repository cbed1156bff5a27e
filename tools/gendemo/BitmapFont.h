// A small 5×7 pixel font (with two rows for descenders) for ASCII text.
#pragma once

#include <string_view>

#include "Canvas.h"

namespace gendemo {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 9;  // 7 above the baseline, 2 below
inline constexpr int kGlyphAdvance = 6;

// True when pixel (x, y) of the glyph of `c` is ink; characters without a
// glyph are blank.
bool GlyphInk(char c, int x, int y);

// Width in pixels of `text` at `scale`.
int TextWidth(std::string_view text, int scale);

// Draws `text` with its top-left corner at (x, y), each font pixel a
// scale × scale block.
void DrawText(Canvas& canvas, std::string_view text, int x, int y, int scale, int colour);

}  // namespace gendemo
