// SafeFile on Windows: the temporary file through the wide API, then
// MoveFileExW over the target. rename() cannot replace an existing file there,
// and the C runtime's own files would be opened in text mode.
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/Errors.h"
#include "base/Utf8Path.h"
#include "base/WinApi.h"
#include "base/WinUtf.h"
#include "encode/detail/SafeFile.h"

namespace pelmora {

namespace {

std::string FullPath(const std::string& name) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(PathFromUtf8(name), ec);
    return ec ? name : PathToUtf8(abs);
}

std::atomic<unsigned> tempCounter{0};

// ".name.<pid>.<n>.tmp" in the target's folder.
std::string TempName(const std::filesystem::path& target) {
    std::string name = ".";
    name += PathToUtf8(target.filename());
    name += '.';
    name += std::to_string(GetCurrentProcessId());
    name += '.';
    name += std::to_string(tempCounter.fetch_add(1));
    name += ".tmp";
    std::filesystem::path tmp = target;
    tmp.replace_filename(PathFromUtf8(name));
    return PathToUtf8(tmp);
}

HANDLE Handle(void* h) {
    return static_cast<HANDLE>(h);
}

}  // namespace

SafeFile::SafeFile(const std::string& target) : target_(target) {
    const std::filesystem::path path = PathFromUtf8(target);
    if (target.empty() || !path.has_filename()) {
        throw FileCreateError(FullPath(target));
    }
    HANDLE h = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        tempPath_ = TempName(path);
        h = CreateFileW(Utf8ToWide(tempPath_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
            break;
        }
    }
    if (h == INVALID_HANDLE_VALUE) {
        tempPath_.clear();
        throw FileCreateError(FullPath(target));
    }
    handle_ = h;
}

SafeFile::~SafeFile() {
    Discard();
}

void SafeFile::Discard() noexcept {
    if (handle_ != nullptr) {
        CloseHandle(Handle(handle_));
        handle_ = nullptr;
    }
    if (!tempPath_.empty()) {
        DeleteFileW(Utf8ToWide(tempPath_).c_str());
        tempPath_.clear();
    }
}

void SafeFile::Write(std::span<const uint8_t> bytes) {
    if (handle_ == nullptr) {
        throw WriteError(FullPath(target_));
    }
    const uint8_t* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(Handle(handle_), p, chunk, &written, nullptr) || written == 0) {
            Discard();
            throw WriteError(FullPath(target_));
        }
        p += written;
        left -= written;
    }
}

void SafeFile::Commit() {
    if (handle_ == nullptr) {
        throw WriteError(FullPath(target_));
    }
    const bool flushed = FlushFileBuffers(Handle(handle_)) != 0;
    const bool closed = CloseHandle(Handle(handle_)) != 0;
    handle_ = nullptr;
    // One step that replaces the target or leaves it as it was.
    if (!flushed || !closed ||
        !MoveFileExW(Utf8ToWide(tempPath_).c_str(), Utf8ToWide(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Discard();
        throw WriteError(FullPath(target_));
    }
    tempPath_.clear();
}

}  // namespace pelmora
