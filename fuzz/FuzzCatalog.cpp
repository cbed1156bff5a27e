// The catalog head and every layout record of any file.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Errors.h"
#include "data/Catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto catalog = pelmora::Catalog::FromBytes({data, data + size});
        // A record is read from its offset alone, so entries that share an offset
        // read the same bytes the same way: each offset is read once. Most fuzzed
        // records are refused, and a throw under the sanitizers costs far more
        // than the read.
        std::bitset<65536> read;
        for (int i = 0; i < pelmora::kEntryCount; ++i) {
            (void)catalog.EntryNameUtf8(i);
            const uint16_t offset = catalog.LayoutOffset(i);
            if (read.test(offset)) {
                continue;
            }
            read.set(offset);
            pelmora::Layout layout;
            try {
                catalog.ReadLayout(i, layout);
            } catch (const pelmora::Error&) {
            }
        }
    } catch (const pelmora::Error&) {
    }
    return 0;
}
