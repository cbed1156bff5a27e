// The table the web build reads code page 932 from gives what the system's
// converter gives on every input it is asked for: each byte alone, and each
// lead byte with each second byte.
#include <gtest/gtest.h>

#include <string>

#include "data/Cp932Table.h"
#include "data/Sjis.h"
#include "data/SjisChar.h"

namespace pelmora::detail {
namespace {

void ExpectSame(std::string_view bytes) {
    std::string fromConverter, fromTable;
    const bool converted = AppendSjisChar(bytes, fromConverter);
    const bool looked = AppendCp932FromTable(bytes, fromTable);
    ASSERT_EQ(looked, converted) << "bytes " << std::hex << static_cast<int>(bytes[0] & 0xFF) << " "
                                 << (bytes.size() > 1 ? static_cast<int>(bytes[1] & 0xFF) : -1);
    ASSERT_EQ(fromTable, fromConverter);
}

TEST(Cp932Table, GivesWhatTheSystemConverterGivesForEveryOneAndTwoByteInput) {
    for (int first = 0; first <= 0xFF; ++first) {
        const char one = static_cast<char>(first);
        ExpectSame(std::string_view(&one, 1));
        if (!IsSjisLeadByte(static_cast<unsigned char>(first))) {
            continue;
        }
        for (int second = 0; second <= 0xFF; ++second) {
            const char two[2] = {one, static_cast<char>(second)};
            ExpectSame(std::string_view(two, 2));
        }
    }
}

}  // namespace
}  // namespace pelmora::detail
