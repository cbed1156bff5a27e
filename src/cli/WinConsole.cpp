#include "cli/WinConsole.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "base/WinApi.h"
#include "base/WinUtf.h"
#include "cli/Terminal.h"

namespace pelmora::cli {

namespace {

bool stderrIsConsole = false;

bool IsConsole(HANDLE h) {
    DWORD mode = 0;
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

// The length of the longest start of `bytes` that ends on a whole UTF-8
// character; what follows waits for the next read.
size_t WholeCharacters(std::string_view bytes) {
    size_t end = bytes.size();
    for (size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80) {
            continue;  // a continuation byte: look further back for its lead
        }
        const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        end = need > back ? bytes.size() - back : bytes.size();
        break;
    }
    return end;
}

void Write(HANDLE console, std::string_view utf8) {
    const std::wstring wide = Utf8ToWide(utf8);
    DWORD done = 0;
    WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr);
}

void EraseToEndOfLine(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(console, &info)) {
        DWORD done = 0;
        const DWORD count = static_cast<DWORD>(info.dwSize.X - info.dwCursorPosition.X);
        FillConsoleOutputCharacterW(console, L' ', count, info.dwCursorPosition, &done);
    }
}

}  // namespace

bool StderrIsTerminal() {
    return stderrIsConsole;
}

ConsoleRelay::ConsoleRelay() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    const bool outConsole = IsConsole(out);
    stderrIsConsole = IsConsole(err);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (!outConsole && !stderrIsConsole) {
        return;
    }
    // A handle of our own: moving the streams onto the pipe closes theirs.
    HANDLE console = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), outConsole ? out : err, GetCurrentProcess(), &console,
                         0, FALSE, DUPLICATE_SAME_ACCESS)) {
        return;
    }
    console_ = console;
    DWORD mode = 0;
    GetConsoleMode(console_, &mode);
    virtualTerminal_ = (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
                       SetConsoleMode(console_, mode | ENABLE_PROCESSED_OUTPUT |
                                                    ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;

    int fds[2];
    if (_pipe(fds, 4096, _O_BINARY) != 0) {
        CloseHandle(console_);
        console_ = nullptr;
        return;
    }
    // Unbuffered, so that what goes to the pipe keeps the order of the calls.
    if (outConsole) {
        std::fflush(stdout);
        _dup2(fds[1], _fileno(stdout));
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    }
    if (stderrIsConsole) {
        _dup2(fds[1], _fileno(stderr));
    }
    _close(fds[1]);
    pipeRead_ = fds[0];
    thread_ = std::thread([this] { Relay(); });
}

ConsoleRelay::~ConsoleRelay() {
    Finish();
}

void ConsoleRelay::Finish() {
    std::fflush(stdout);
    std::fflush(stderr);
    if (!thread_.joinable()) {
        return;
    }
    // The relay sees the end of the pipe once no stream writes to it.
    _close(_fileno(stdout));
    _close(_fileno(stderr));
    thread_.join();
    _close(pipeRead_);
    pipeRead_ = -1;
    CloseHandle(console_);
    console_ = nullptr;
}

void ConsoleRelay::Relay() {
    const HANDLE console = static_cast<HANDLE>(console_);
    static constexpr std::string_view kEraseLine = "\033[K";
    std::string pending;
    char buf[4096];
    int n;
    while ((n = _read(pipeRead_, buf, sizeof buf)) > 0) {
        pending.append(buf, static_cast<size_t>(n));
        std::string_view text(pending.data(), WholeCharacters(pending));
        if (!virtualTerminal_) {
            for (size_t at; (at = text.find(kEraseLine)) != std::string_view::npos;) {
                Write(console, text.substr(0, at));
                EraseToEndOfLine(console);
                text.remove_prefix(at + kEraseLine.size());
            }
        }
        Write(console, text);
        pending.erase(0, static_cast<size_t>(text.data() + text.size() - pending.data()));
    }
    Write(console, pending);
}

}  // namespace pelmora::cli
