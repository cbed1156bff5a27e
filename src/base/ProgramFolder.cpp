/*
 * Asks the system for the running executable's path and returns its parent folder; outside
 * Windows, an unreadable /proc/self/exe link gives the current folder instead.
 */
#include "base/ProgramFolder.h"

#include <filesystem>

#include "base/WinApi.h"

namespace pelmora {

std::filesystem::path ProgramFolder() {
#ifdef _WIN32
    wchar_t buf[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, buf, static_cast<DWORD>(std::size(buf)));
    return std::filesystem::path(std::wstring(buf, n)).parent_path();
#else
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return std::filesystem::current_path();
    }
    return exe.parent_path();
#endif
}

}  // namespace pelmora
