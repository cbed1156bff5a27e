/*
 * Puts standard output and error into binary mode and reroutes whichever is a console through a
 * pipe to a thread. The constructor swaps the stream's descriptor for the pipe's write end; Relay
 * reads the other end and feeds ConsoleText, which writes through WinConsole. Finish closes the
 * write ends, so the thread drains the pipe and ends. StderrIsTerminal answers from a flag the
 * constructor sets, so it is false until a relay exists.
 */
#include "cli/WinConsole.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "base/WinApi.h"
#include "base/WinUtf.h"
#include "cli/ConsoleText.h"
#include "cli/Terminal.h"

namespace pelmora::cli {

namespace {

bool stderrIsConsole = false;

// GetConsoleMode fails on files and pipes, which tells them from a console.
bool IsConsole(HANDLE h) {
    DWORD mode = 0;
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

// The Windows console as ConsoleText writes to it.
class WinConsole : public Console {
  public:
    explicit WinConsole(HANDLE console) : console_(console) {}

    void Write(std::string_view utf8) override {
        const std::wstring wide = Utf8ToWide(utf8);
        DWORD done = 0;
        WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr);
    }

    // Fills from the cursor to the right edge without moving the cursor: in an 80-column buffer
    // with the cursor at X 30, 50 blanks.
    void EraseToEndOfLine() override {
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (GetConsoleScreenBufferInfo(console_, &info)) {
            DWORD done = 0;
            const DWORD count = static_cast<DWORD>(info.dwSize.X - info.dwCursorPosition.X);
            FillConsoleOutputCharacterW(console_, L' ', count, info.dwCursorPosition, &done);
        }
    }

  private:
    HANDLE console_;
};

}  // namespace

bool StderrIsTerminal() {
    return stderrIsConsole;
}

ConsoleRelay::ConsoleRelay() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    const bool outConsole = IsConsole(out);
    // Noted before the redirection, after which stderr would look like a pipe.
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
    // The streams hold their own copies of the write end. With this one left open, _read would
    // wait forever after Finish closes theirs, and the join would not return.
    _close(fds[1]);
    pipeRead_ = fds[0];
    // Started last, because Relay uses console_, virtualTerminal_ and pipeRead_ at once.
    thread_ = std::thread([this] { Relay(); });
}

ConsoleRelay::~ConsoleRelay() {
    Finish();
}

void ConsoleRelay::Finish() {
    std::fflush(stdout);
    std::fflush(stderr);
    // There is no thread when neither stream is a console, when the setup failed, or when Finish
    // has already run before the destructor.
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
    WinConsole console(static_cast<HANDLE>(console_));
    ConsoleText text(console, virtualTerminal_);
    char buf[4096];
    int n;
    // A read may cut a UTF-8 character in two, so a single ConsoleText takes all the chunks.
    while ((n = _read(pipeRead_, buf, sizeof buf)) > 0) {
        text.Take(std::string_view(buf, static_cast<size_t>(n)));
    }
    text.Finish();
}

}  // namespace pelmora::cli
