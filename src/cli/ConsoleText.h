// What the console relay of pelmora-cli on Windows (WinConsole.cpp) does with
// the bytes it reads from its pipe, apart from the console itself: it passes
// on whole UTF-8 characters only, keeping a character cut by the end of a
// read for the next one, and where the console has no virtual-terminal mode it
// does the one escape sequence the program writes, erase to the end of the
// line ("\033[K"), itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pelmora::cli {

// The console the text goes to.
class Console {
  public:
    virtual ~Console() = default;
    virtual void Write(std::string_view utf8) = 0;
    virtual void EraseToEndOfLine() = 0;
};

// The length of the longest start of `bytes` that ends on a whole UTF-8
// character; what follows waits for the next read.
size_t WholeCharacters(std::string_view bytes);

class ConsoleText {
  public:
    ConsoleText(Console& console, bool virtualTerminal)
        : console_(console), virtualTerminal_(virtualTerminal) {}

    // The bytes of one read from the pipe.
    void Take(std::string_view bytes);
    // The pipe has ended: what is left goes to the console as it is.
    void Finish();

  private:
    Console& console_;
    bool virtualTerminal_;
    std::string pending_;
};

}  // namespace pelmora::cli
