/*
 * Serialises painted pictures into two byte streams: a compact record of sizes, counts and
 * rectangles, and a data file with the palette and pixels those numbers describe. Both walk slots
 * and faces in the same order, and the data file carries no per-frame sizes or offsets, so a
 * change of order in one must be made in the other. Both should get the same baseTiles.
 */
#include "FileFormat.h"

#include <stdexcept>
#include <string>

#include "ByteWriter.h"
#include "Rng.h"

namespace gendemo {

namespace {

void Junk(ByteWriter& out, std::size_t count, Rng& rng) {
    for (std::size_t i = 0; i < count; ++i) {
        out.U8(static_cast<int>(rng.Next() & 0xFF));
    }
}

// Sizes are in tiles of 8 by 8 pixels at one byte each, so a 3 by 2 frame must hold 384 bytes; any
// other length would shift everything written after it.
void RequireFrameSize(const std::vector<std::uint8_t>& frame, int wide, int high) {
    if (frame.size() != static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) * 64) {
        throw std::logic_error("frame size does not match its rectangle");
    }
}

}  // namespace

std::vector<std::uint8_t> LayoutRecord(const PictureData& picture, int baseTiles) {
    ByteWriter out;
    out.I8(picture.tilesWide);
    out.I8(picture.tilesHigh);
    out.Le16(static_cast<int>(picture.slots.size()));
    out.Le16(baseTiles);
    for (const auto& slot : picture.slots) {
        out.Le16(static_cast<int>(slot.size()));
        for (const FaceFrames& f : slot) {
            out.I8(f.eyeW);
            out.I8(f.eyeH);
            out.I8(f.eyeX);
            out.I8(f.eyeY);
            // The pairs below come from mouthSizes while the count comes from mouthFrames, so the
            // two vectors must have equal length.
            out.I8(static_cast<int>(f.eyeFrames.size()));
            out.I8(static_cast<int>(f.mouthFrames.size()));
            out.I8(f.mouthX);
            out.I8(f.mouthY);
            for (const auto& [w, h] : f.mouthSizes) {
                out.I8(w);
                out.I8(h);
            }
        }
    }
    return out.Data();
}

std::vector<std::uint8_t> CharacterFile(const PictureData& picture,
                                        const std::array<std::uint16_t, 256>& palette,
                                        int baseTiles, std::uint64_t junkSeed) {
    // One generator feeds both the header filler and the base filler, so the same seed and inputs
    // repeat the file byte for byte.
    Rng rng(junkSeed);
    ByteWriter out;
    // The game keeps a header of its own in front; the viewer never reads it.
    const std::string magic = "NCHR0102 demo character data";
    out.Text(magic, magic.size() + 4);
    out.Le16(picture.tilesWide * 8);
    out.Le16(picture.tilesHigh * 8);
    out.Le32(static_cast<std::uint32_t>(picture.slots.size()));
    // The subtraction is unsigned: the fields above must stay within kGameHeaderSize, or the count
    // wraps to a huge number.
    Junk(out, kGameHeaderSize - out.Size(), rng);

    for (std::uint16_t word : palette) {
        out.Be16(word);
    }
    const std::size_t pixels = static_cast<std::size_t>(picture.tilesWide) *
                               static_cast<std::size_t>(picture.tilesHigh) * 64;
    if (picture.base.size() != pixels) {
        throw std::logic_error("base picture size does not match the picture");
    }
    out.Bytes(picture.base);
    // With a 10 by 10 tile picture and baseTiles 120, the area is 7680 bytes against 6400 pixels,
    // so 1280 filler bytes follow. A smaller baseTiles adds nothing and cuts nothing.
    const long long area = 64LL * baseTiles;
    if (area > static_cast<long long>(pixels)) {
        Junk(out, static_cast<std::size_t>(area) - pixels, rng);
    }
    for (const auto& slot : picture.slots) {
        for (const FaceFrames& f : slot) {
            for (const auto& frame : f.eyeFrames) {
                RequireFrameSize(frame, f.eyeW, f.eyeH);
                out.Bytes(frame);
            }
            for (std::size_t k = 0; k < f.mouthFrames.size(); ++k) {
                RequireFrameSize(f.mouthFrames[k], f.mouthSizes[k].first, f.mouthSizes[k].second);
                out.Bytes(f.mouthFrames[k]);
            }
        }
    }
    return out.Data();
}

}  // namespace gendemo
