#include "encode/detail/SafeFile.h"
#include "encode/detail/SafeFileNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/Errors.h"

namespace pelmora {

SafeFile::SafeFile(const std::string& target) : target_(target) {
    const std::filesystem::path path = safefile::TargetPath(target);
    for (unsigned attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        tempPath_ = safefile::TempName(path, static_cast<unsigned long>(::getpid()));
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST && errno != EINTR) {
            break;
        }
    }
    if (fd_ < 0) {
        const int error = errno;
        tempPath_.clear();
        throw FileCreateError(safefile::FullPath(target),
                              safefile::Problem(target, FileProblemFromErrno(error)));
    }
    // A replaced file keeps its permission bits.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        (void)::fchmod(fd_, st.st_mode & 07777);
        replaces_ = st.st_size > 0;
    }
}

SafeFile::~SafeFile() {
    Discard();
}

// Can be called repeatedly: fd_ at -1 and an empty tempPath_ mark what is already done. After a
// successful Commit it does nothing.
void SafeFile::Discard() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

void SafeFile::Write(std::span<const uint8_t> bytes) {
    if (fd_ < 0) {
        throw WriteError(safefile::FullPath(target_));
    }
    const uint8_t* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take only part of the bytes, so the loop goes on with the rest.
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;  // nothing taken: no room
            // errno was saved above because close and unlink can change it. Later calls of Write
            // or Commit find fd_ at -1 and throw.
            Discard();
            throw WriteError(safefile::FullPath(target_), FileProblemFromErrno(error));
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    written_ += static_cast<long long>(bytes.size());
}

void SafeFile::Commit() {
    if (fd_ < 0) {
        throw WriteError(safefile::FullPath(target_));
    }
    // A file that replaces one with something in it reaches the disk before
    // the rename, so that after a crash the name holds the old file whole or
    // the new one whole, never the new one in part. Where no file was there
    // to lose, the wait for the disk buys nothing of that kind and is skipped.
    int error = !replaces_ || ::fsync(fd_) == 0 ? 0 : errno;
    if (::close(fd_) != 0 && error == 0) {
        error = errno;
    }
    fd_ = -1;
    if (error == 0 && ::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        Discard();
        throw WriteError(safefile::FullPath(target_),
                         safefile::Problem(target_, FileProblemFromErrno(error)));
    }
    // The folder is not synced as well: the new name reaches the disk with the
    // file system's next commit, and whatever comes first, the name stands for
    // the old file whole or the new one whole, as the data went to the disk
    // before the rename. Syncing the folder was a second wait for the disk on
    // each save (and each thumbnail), for the rename alone.
    tempPath_.clear();
}

}  // namespace pelmora
