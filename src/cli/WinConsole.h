// Standard output and standard error of pelmora-cli on Windows.
//
// Both are put in binary mode, so that a file or a pipe gets the same UTF-8
// bytes, with the same "\n" line ends, as on Linux. Where one of them is a
// console, the C runtime would hand the console bytes in the ANSI code page's
// sense; the text goes instead through a pipe to a thread that turns it into
// UTF-16 and writes it with WriteConsoleW. Both streams share that pipe when
// both are the console, so their lines keep their order. Escape sequences go
// to the console in its virtual-terminal mode; where the console has none,
// the one sequence the program uses, erase to the end of the line, is done by
// filling the line with blanks.
#pragma once

#include <thread>

namespace pelmora::cli {

class ConsoleRelay {
  public:
    ConsoleRelay();
    ~ConsoleRelay();
    ConsoleRelay(const ConsoleRelay&) = delete;
    ConsoleRelay& operator=(const ConsoleRelay&) = delete;

    // Flushes both streams and waits until the console has every byte.
    void Finish();

  private:
    void Relay();

    void* console_ = nullptr;  // HANDLE of the console written to
    int pipeRead_ = -1;
    bool virtualTerminal_ = false;
    std::thread thread_;
};

}  // namespace pelmora::cli
