#include "app/ConsoleText.h"

#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include "base/WinApi.h"
#endif

namespace pelmora::app {

#ifdef _WIN32

namespace {

bool WriteAll(HANDLE out, const char* text) {
    const char* at = text;
    size_t left = std::strlen(text);
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = left > 65536 ? 65536 : static_cast<DWORD>(left);
        if (!WriteFile(out, at, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

}  // namespace

void TellUser(const char* text) {
    // Output sent to a file or a pipe ("pelmora --help > help.txt") arrives as the
    // process's standard output even for a window program.
    const HANDLE given = GetStdHandle(STD_OUTPUT_HANDLE);
    if (given != nullptr && given != INVALID_HANDLE_VALUE &&
        GetFileType(given) != FILE_TYPE_UNKNOWN) {
        WriteAll(given, text);
        return;
    }
    // Started from a console, the program was not given it: it joins it. The
    // console's shell does not wait for a window program, so the text comes after
    // its next prompt.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
            const bool done = WriteAll(console, "\n") && WriteAll(console, text);
            CloseHandle(console);
            FreeConsole();
            if (done) {
                return;
            }
        } else {
            FreeConsole();
        }
    }
    MessageBoxA(nullptr, text, "Pelmora", MB_OK | MB_ICONINFORMATION);
}

#else

void TellUser(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

#endif

}  // namespace pelmora::app
