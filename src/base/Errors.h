// Typed errors of the core. Each carries the text the user sees.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pelmora {

// Replaces the first "%s" of a message pattern with an argument.
std::string FormatMessage(std::string_view pattern, std::string_view arg);

inline constexpr std::string_view kOpenErrorText = "ﾌｧｲﾙ %s は開けません";
inline constexpr std::string_view kCreateErrorText = "ﾌｧｲﾙ %s を作成できません";
inline constexpr std::string_view kReadErrorText = "ｽﾄﾘｰﾑからの読み込みｴﾗｰ";
inline constexpr std::string_view kWriteErrorText = "ｽﾄﾘｰﾑへの書き込みｴﾗｰ";

class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file cannot be opened for reading.
class FileOpenError : public Error {
  public:
    explicit FileOpenError(std::string_view name) : Error(FormatMessage(kOpenErrorText, name)) {}
    // A message already built from the open error text.
    enum Whole { kWhole };
    FileOpenError(std::string text, Whole) : Error(std::move(text)) {}
};

// A file cannot be created for writing.
class FileCreateError : public Error {
  public:
    explicit FileCreateError(std::string_view name)
        : Error(FormatMessage(kCreateErrorText, name)) {}
};

// A file ended before every byte asked for was read.
class ReadError : public Error {
  public:
    ReadError() : Error(std::string(kReadErrorText)) {}
};

// A write was not taken whole. The file it went to follows the text on a line
// of its own where it is known.
class WriteError : public Error {
  public:
    WriteError() : Error(std::string(kWriteErrorText)) {}
    explicit WriteError(std::string_view file)
        : Error(std::string(kWriteErrorText) + "\n" + std::string(file)) {}
};

// A catalog entry describes a picture the program cannot hold.
class BadEntryError : public Error {
  public:
    using Error::Error;
};

// A file name taken from outside input is not a plain file name.
class BadFileNameError : public Error {
  public:
    using Error::Error;
};

// A picture or a DIB header the routine does not handle (sizes, short blocks,
// compression).
class BadDibError : public Error {
  public:
    using Error::Error;
};

// A picture whose bits per pixel the routine does not take; Bits() says which.
class UnsupportedDepthError : public BadDibError {
  public:
    UnsupportedDepthError(int bits, const std::string& text) : BadDibError(text), bits_(bits) {}
    int Bits() const { return bits_; }

  private:
    int bits_;
};

}  // namespace pelmora
