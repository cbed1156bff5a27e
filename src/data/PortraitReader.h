// Reading an entry: its layout from the catalog, then palette, base picture
// and frames from its character file.
#pragma once

#include <filesystem>
#include <functional>
#include <span>

#include "base/ByteSource.h"
#include "data/Catalog.h"
#include "data/Portrait.h"

namespace pelmora {

// Where a character file keeps its palette (kPaletteColours colour words) and
// its base picture.
inline constexpr int kPaletteOffset = 1040;
inline constexpr int kBaseOffset = 1552;

// Told the entry's layout as soon as it has been read, before the character
// file is opened.
using LayoutRead = std::function<void(const Layout&)>;

// The bytes a character file of `layout` needs: less is cut short, and what
// lies beyond is never read.
uint64_t CharFileBytes(const Layout& layout);

// The entry a character file of `fileSize` bytes belongs to when its name
// says nothing: the first whose layout needs exactly that many bytes, when
// every entry that does has the same layout (entries that share a file, or
// files drawn alike). -1 when none fits or the fitting layouts differ.
int EntryOfFileSize(Catalog& catalog, uint64_t fileSize);

// Reads an entry whose character file is in `folder`, found whatever the case
// of its name. Throws the catalog's errors for the layout, BadFileNameError
// for a name that is no plain file name, FileOpenError, and ReadError naming
// the file and the part of the layout where it ends.
// Where the file is cut short inside its palette, the colours it lacks are
// those of `previousPalette` (the entry before), black past its end.
Portrait ReadPortrait(Catalog& catalog, int entry, const std::filesystem::path& folder,
                      const LayoutRead& layoutRead = {}, std::span<const Rgb> previousPalette = {});
// The same with the character file given as a source of bytes, named in the
// errors as the catalog names it.
Portrait ReadPortrait(Catalog& catalog, int entry, ByteSource& charFile,
                      std::span<const Rgb> previousPalette = {});

}  // namespace pelmora
