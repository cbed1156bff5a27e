// The composer over any layout the loader accepts. The input holds a layout
// record and the choices to compose; the character file is made to fit the
// layout, so that nearly every accepted layout gets composed.
// Layout: 1 byte layout length, the layout record, then choices (3 bytes each).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Errors.h"
#include "data/Compose.h"
#include "data/PortraitReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const size_t layoutSize = std::min<size_t>(data[0], size - 1);
    std::vector<uint8_t> catalogBytes(4410, 0);
    for (int i = 0; i < pelmora::kEntryCount; ++i) {
        catalogBytes[30 * i] = 'a';
        catalogBytes[30 * i + 28] = 4410 & 0xFF;
        catalogBytes[30 * i + 29] = 4410 >> 8;
    }
    catalogBytes.insert(catalogBytes.end(), data + 1, data + 1 + layoutSize);
    try {
        auto catalog = pelmora::Catalog::FromBytes(std::move(catalogBytes));
        pelmora::Layout layout;
        catalog.ReadLayout(0, layout);
        const uint64_t needed = pelmora::CharFileBytes(layout);
        if (needed > (uint64_t{8} << 20)) {
            return 0;  // keep runs fast
        }
        std::vector<uint8_t> file(needed, 0);
        for (size_t i = 1040; i < file.size(); ++i) {
            file[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);  // any pixels, some zero
        }
        const auto charFile = pelmora::ByteSource::FromBytes(std::move(file));
        const pelmora::Portrait portrait = pelmora::ReadPortrait(catalog, 0, *charFile);
        pelmora::Image picture;
        const uint8_t* choices = data + 1 + layoutSize;
        size_t left = size - 1 - layoutSize;
        pelmora::Choice choice{};
        for (int n = 0; left >= 3 && n < 64; ++n, choices += 3, left -= 3) {
            auto& c = choice[static_cast<size_t>(n % 3)];
            c = {static_cast<int8_t>(choices[0]) % 20, static_cast<int8_t>(choices[1]) % 8,
                 static_cast<int8_t>(choices[2]) % 8};
            pelmora::Compose(portrait, choice, picture);
            pelmora::DrawEyes(picture, portrait, n % 4, c.face, c.eye);
        }
        pelmora::Compose(portrait, choice, picture);
    } catch (const pelmora::Error&) {
    }
    return 0;
}
