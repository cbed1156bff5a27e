// The catalog head and every layout record of any file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Errors.h"
#include "data/Catalog.h"

// Input the parser refuses with a pelmora::Error is a normal outcome; any other exception escapes
// and stops the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto catalog = pelmora::Catalog::FromBytes({data, data + size});
        for (int i = 0; i < pelmora::kEntryCount; ++i) {
            (void)catalog.EntryNameUtf8(i);
            pelmora::Layout layout;
            // Caught per entry, so one refused record does not keep the later ones from being
            // read; the outer catch would end the loop.
            try {
                catalog.ReadLayout(i, layout);
            } catch (const pelmora::Error&) {
            }
        }
    } catch (const pelmora::Error&) {
    }
    return 0;
}
