// Typed errors of the core. Each holds what went wrong as messages, one a
// line (base/Message.h), made in Errors.cpp from what the error holds (the
// file, why it failed); a front end shows them in the user's language through
// i18n::ErrorText. what() is the same lines in Japanese, the source language.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileProblem.h"
#include "base/Message.h"
#include "base/MessageTable.h"

namespace pelmora {

inline constexpr std::string_view kReadErrorText = SourceText("stream.read");
inline constexpr std::string_view kWriteErrorText = SourceText("stream.write");

// The key of the line that says why a file could not be created or written;
// empty for FileProblem::kUnknown.
std::string_view FileProblemKey(FileProblem problem);
// That line in Japanese.
std::string_view FileProblemText(FileProblem problem);

// Where a character file ends before the part its layout places there.
struct CutShort {
    enum class Part {
        kUnknown,        // a read came back short (the file changed, or the device failed)
        kBeforePalette,  // the file ends before its palette begins
        kPalette,
        kBase,  // the base picture, or the room the layout keeps for it
        kEyes,  // eye frame `frame` of face `face` of slot `slot`
        kMouth,
    };
    Part part = Part::kUnknown;
    int slot = 0;
    int face = 0;
    int frame = 0;
    uint64_t needed = 0;  // bytes the layout asks for
    uint64_t size = 0;    // bytes the file holds
};

class Error : public std::runtime_error {
  public:
    explicit Error(std::vector<Message> lines);
    explicit Error(Message line) : Error(std::vector<Message>{std::move(line)}) {}
    // A text from outside the table, shown as it is in every language.
    explicit Error(const std::string& text) : Error(Message::Verbatim(text)) {}

    const std::vector<Message>& Lines() const { return state_->lines; }
    // The lines in Japanese, made when first asked for: most errors are caught
    // and shown in the user's language, or dropped, without it.
    const char* what() const noexcept override;

  private:
    struct State {
        std::vector<Message> lines;
        mutable std::once_flag made;
        mutable std::string text;
    };
    // Shared, so that copying the error (as throwing does) cannot fail.
    std::shared_ptr<const State> state_;
};

// A file cannot be opened for reading.
class FileOpenError : public Error {
  public:
    explicit FileOpenError(std::string_view name)
        : Error(Message("file.open", {name})), file_(name) {}
    // A file looked for in `folder` and not found there; `folderExists` says
    // whether the folder itself is there.
    FileOpenError(std::string_view name, std::string_view folder, bool folderExists);

    const std::string& File() const { return file_; }
    // The folder that was searched, or empty.
    const std::string& Folder() const { return folder_; }

  private:
    std::string file_;
    std::string folder_;
};

// A file looked for in several folders is in none of them: the text names the
// file, then every folder searched follows on a line of its own.
class CatalogNotFoundError : public Error {
  public:
    CatalogNotFoundError(std::string_view file, std::vector<std::string> folders);

    const std::vector<std::string>& Folders() const { return folders_; }

  private:
    std::vector<std::string> folders_;
};

// A file cannot be created for writing: the established text, then a line
// with the reason where the system gave one we know.
class FileCreateError : public Error {
  public:
    explicit FileCreateError(std::string_view file, FileProblem problem = FileProblem::kUnknown);

    const std::string& File() const { return file_; }
    FileProblem Problem() const { return problem_; }

  private:
    std::string file_;
    FileProblem problem_;
};

// A file ended before every byte asked for was read. For a character file,
// the file and where it ends follow the text on lines of their own.
class ReadError : public Error {
  public:
    ReadError() : Error(Message("stream.read")) {}
    ReadError(std::string_view file, const CutShort& where);

    const std::string& File() const { return file_; }
    const CutShort& Where() const { return where_; }

  private:
    std::string file_;
    CutShort where_;
};

// A write was not taken whole. The file it went to follows the text on a line
// of its own where it is known, and the reason on the next where there is one.
class WriteError : public Error {
  public:
    WriteError() : Error(Message("stream.write")) {}
    explicit WriteError(std::string_view file, FileProblem problem = FileProblem::kUnknown);

    const std::string& File() const { return file_; }
    FileProblem Problem() const { return problem_; }

  private:
    std::string file_;
    FileProblem problem_ = FileProblem::kUnknown;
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
    UnsupportedDepthError(int bits, Message line) : BadDibError(std::move(line)), bits_(bits) {}
    UnsupportedDepthError(int bits, const std::string& text) : BadDibError(text), bits_(bits) {}
    int Bits() const { return bits_; }

  private:
    int bits_;
};

}  // namespace pelmora
