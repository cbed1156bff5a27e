// The picture as the clipboard takes it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "dib/Image.h"

namespace pelmora {

// The MIME type under which a packed DIB goes to the clipboard (CF_DIB).
inline constexpr std::string_view kDibMimeType =
    "application/x-qt-windows-mime;value=\"DeviceIndependentBitmap\"";

// The packed DIB: the 40-byte info header (biSizeImage 0) and the colour table
// of 2^b entries below 24 bits, then the rows bottom-up. BadDibError for an
// empty picture.
std::vector<uint8_t> MakeClipboardBlock(const Image& image);

}  // namespace pelmora
