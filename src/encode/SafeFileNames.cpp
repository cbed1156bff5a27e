/*
 * Names and error details shared by the SafeFile implementations: checking the target, building
 * temporary names beside it and choosing what an error reports. File names are UTF-8 strings
 * outside and become filesystem paths only within.
 */
#include "encode/detail/SafeFileNames.h"

#include <atomic>
#include <system_error>

#include "base/Errors.h"
#include "base/Utf8Path.h"

namespace pelmora::safefile {

namespace {

// Shared by all threads; the atomic increment gives each call its own number.
std::atomic<unsigned> tempCounter{0};

}  // namespace

// Falls back to the name as given when no absolute path can be formed, so an error can still be
// reported.
std::string FullPath(const std::string& name) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(PathFromUtf8(name), ec);
    return ec ? name : PathToUtf8(abs);
}

std::filesystem::path TargetPath(const std::string& target) {
    std::filesystem::path path = PathFromUtf8(target);
    if (target.empty() || !path.has_filename()) {
        throw FileCreateError(FullPath(target), FileProblem::kBadName);
    }
    return path;
}

FileProblem Problem(const std::string& target, FileProblem reported) {
    std::error_code ec;
    return std::filesystem::is_directory(PathFromUtf8(target), ec) ? FileProblem::kIsFolder
                                                                   : reported;
}

// Target "out/a.gif" with pid 42 and counter 7 gives "out/.a.gif.42.7.tmp". Staying in the
// target's directory keeps the later rename within one directory.
std::string TempName(const std::filesystem::path& target, unsigned long pid) {
    // Appended piece by piece: GCC 12 at -O3 misreads a chain of operator+ on
    // strings as an overlapping copy (-Wrestrict).
    std::string name = ".";
    name += PathToUtf8(target.filename());
    name += '.';
    name += std::to_string(pid);
    name += '.';
    name += std::to_string(tempCounter.fetch_add(1));
    name += ".tmp";
    std::filesystem::path tmp = target;
    tmp.replace_filename(PathFromUtf8(name));
    return PathToUtf8(tmp);
}

}  // namespace pelmora::safefile
