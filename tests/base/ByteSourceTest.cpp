// Reading by offset from a file and from memory: the same bytes, short reads
// at the end, and no source for what is no file.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "base/ByteSource.h"

using namespace pelmora;

TEST(ByteSource, FileAndMemoryReadTheSameBytesAndStopAtTheEnd) {
    fixture::TempDir dir;
    const fixture::Bytes bytes = {1, 2, 3, 4, 5, 6, 7};
    fixture::WriteFile(dir.path() / "f.bin", bytes);
    std::unique_ptr<ByteSource> sources[] = {ByteSource::OpenFile(dir.path() / "f.bin"),
                                             ByteSource::FromBytes(bytes)};
    for (auto& source : sources) {
        ASSERT_TRUE(source);
        EXPECT_EQ(source->Size(), 7u);
        struct Case {
            uint64_t offset;
            size_t count;
            std::vector<uint8_t> got;
        } cases[] = {
            {0, 3, {1, 2, 3}}, {5, 4, {6, 7}},    {7, 1, {}},
            {2, 0, {}},        {1u << 31, 2, {}}, {~uint64_t{0} - 1, 2, {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.offset);
            std::vector<uint8_t> into(c.count + 1, 0xEE);
            const size_t n = source->ReadAt(c.offset, into.data(), c.count);
            EXPECT_EQ(std::vector<uint8_t>(into.begin(), into.begin() + n), c.got);
            EXPECT_EQ(into[c.count], 0xEE) << "nothing past the count is written";
        }
        // Reading from anywhere after the end still reads the start.
        uint8_t first = 0;
        EXPECT_EQ(source->ReadAt(0, &first, 1), 1u);
        EXPECT_EQ(first, 1);
    }
}

TEST(ByteSource, AFolderOrAMissingFileIsNoSource) {
    fixture::TempDir dir;
    EXPECT_FALSE(ByteSource::OpenFile(dir.path()));
    EXPECT_FALSE(ByteSource::OpenFile(dir.path() / "none.bin"));
    EXPECT_EQ(ByteSource::FromBytes({})->Size(), 0u);
}
