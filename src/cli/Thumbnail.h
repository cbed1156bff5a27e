// The thumbnail verb's picture work, apart from the command line.
#pragma once

#include <filesystem>

#include "dib/Image.h"

namespace pelmora::cli {

// `image` (1, 4 or 8 bits per pixel, palette kept) scaled by nearest neighbour
// so that its longer side is `longSide` pixels; the shorter side is rounded
// and never below 1.
Image ScaleToLongSide(const Image& image, int longSide);

// The folders the thumbnail verb looks for Pelmora.dat in: the character
// file's own folder, then those of the viewer (DataFolders).
std::vector<std::filesystem::path> ThumbnailCatalogFolders(const std::filesystem::path& input);

}  // namespace pelmora::cli
