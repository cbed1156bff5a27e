// A whole entry load: the input holds a catalog and a character file.
// Layout: 2 bytes catalog length (little-endian), 1 byte entry number, the
// catalog, then the character file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Errors.h"
#include "data/Compose.h"
#include "data/PortraitReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    const size_t catalogSize = std::min<size_t>(data[0] | (data[1] << 8), size - 3);
    const int entry = data[2] % pelmora::kEntryCount;
    const uint8_t* p = data + 3;
    try {
        auto catalog = pelmora::Catalog::FromBytes({p, p + catalogSize});
        const auto charFile = pelmora::ByteSource::FromBytes({p + catalogSize, data + size});
        const pelmora::Portrait portrait = pelmora::ReadPortrait(catalog, entry, *charFile);
        pelmora::Image picture = pelmora::Compose(portrait, {});
        pelmora::DrawEyes(picture, portrait, 0, 0, 1);
    } catch (const pelmora::Error&) {
    }
    return 0;
}
