/*
 * Lets readers fetch bytes at any offset, whether they lie in an open file or in memory. The two
 * factories at the end choose the implementation and return it as an owning pointer. No read
 * depends on where an earlier one stopped, and file failures show as a null pointer, a size of 0
 * or a short count.
 */
#include "base/ByteSource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace pelmora {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

class FileSource final : public ByteSource {
  public:
    explicit FileSource(std::FILE* file) : file_(file) {}

    uint64_t Size() override {
        if (!Seek(0, SEEK_END)) {
            return 0;
        }
#ifdef _WIN32
        const int64_t end = _ftelli64(file_.get());
#else
        const int64_t end = ftello(file_.get());
#endif
        return end > 0 ? static_cast<uint64_t>(end) : 0;
    }

    size_t ReadAt(uint64_t offset, void* into, size_t count) override {
        // Seeking takes a signed offset; a value above INT64_MAX would turn negative in the cast,
        // so it reads nothing.
        if (offset > static_cast<uint64_t>(INT64_MAX) ||
            !Seek(static_cast<int64_t>(offset), SEEK_SET)) {
            return 0;
        }
        return std::fread(into, 1, count, file_.get());
    }

  private:
    bool Seek(int64_t offset, int whence) {
        // Drops the error flag an earlier read may have left on the stream.
        std::clearerr(file_.get());
#ifdef _WIN32
        return _fseeki64(file_.get(), offset, whence) == 0;
#else
        return fseeko(file_.get(), static_cast<off_t>(offset), whence) == 0;
#endif
    }

    std::unique_ptr<std::FILE, FileCloser> file_;
};

class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    uint64_t Size() override { return bytes_.size(); }

    size_t ReadAt(uint64_t offset, void* into, size_t count) override {
        if (offset >= bytes_.size()) {
            return 0;
        }
        // The offset is below the size here, so the subtraction cannot wrap: with 10 bytes held,
        // offset 8 and count 4 give 2.
        const size_t n = std::min<uint64_t>(count, bytes_.size() - offset);
        std::memcpy(into, bytes_.data() + offset, n);
        return n;
    }

  private:
    std::vector<uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<ByteSource> ByteSource::OpenFile(const std::filesystem::path& path) {
    std::error_code ec;
    // On POSIX systems fopen can open a folder for reading, and only the reads then fail.
    if (std::filesystem::is_directory(path, ec)) {
        return nullptr;
    }
#ifdef _WIN32
    std::FILE* file = _wfopen(path.c_str(), L"rb");
#else
    std::FILE* file = std::fopen(path.c_str(), "rb");
#endif
    if (file == nullptr) {
        return nullptr;
    }
    return std::make_unique<FileSource>(file);
}

std::unique_ptr<ByteSource> ByteSource::FromBytes(std::vector<uint8_t> bytes) {
    return std::make_unique<MemorySource>(std::move(bytes));
}

}  // namespace pelmora
