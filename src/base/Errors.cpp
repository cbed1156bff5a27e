// Every line the core's file errors show is made here, as messages, from the
// parts the errors hold.
#include "base/Errors.h"

#include <iterator>

#include "base/I18n.h"

namespace pelmora {

// The enum's value is the index into the table, so a new FileProblem needs its key at the same
// position.
std::string_view FileProblemKey(FileProblem problem) {
    // In the order of FileProblem; none for kUnknown.
    static constexpr std::string_view kKeys[] = {
        "",
        "problem.access-denied",
        "problem.no-folder",
        "problem.disk-full",
        "problem.read-only",
        "problem.is-folder",
        "problem.too-large",
        "problem.name-too-long",
        "problem.bad-name",
        "problem.in-use",
        "problem.device-error",
    };
    // Catches a table of the wrong length, though not keys in the wrong order. It counts on
    // kDeviceError staying the last enumerator.
    static_assert(std::size(kKeys) == static_cast<size_t>(FileProblem::kDeviceError) + 1);
    const auto index = static_cast<size_t>(problem);
    // A value outside the table gets the same empty key as kUnknown, which callers take as "no
    // reason to show".
    return index < std::size(kKeys) ? kKeys[index] : std::string_view();
}

std::string_view FileProblemText(FileProblem problem) {
    const std::string_view key = FileProblemKey(problem);
    return key.empty() ? std::string_view() : SourcePattern(key);
}

namespace {

// Takes the lines by value and adds at most one, the reason, at the end; an unknown problem leaves
// them as they came.
std::vector<Message> WithProblem(std::vector<Message> lines, FileProblem problem) {
    if (const std::string_view key = FileProblemKey(problem); !key.empty()) {
        lines.emplace_back(key);
    }
    return lines;
}

std::vector<Message> OpenLines(std::string_view name, std::string_view folder, bool folderExists) {
    return {Message("file.open", {name}),
            Message(folderExists ? "folder.lacks-file" : "folder.missing", {folder})};
}

std::vector<Message> NotFoundLines(std::string_view file, const std::vector<std::string>& folders) {
    std::vector<Message> lines{Message("catalog.not-found", {file})};
    for (const std::string& folder : folders) {
        lines.push_back(Message::Verbatim(folder));
    }
    return lines;
}

std::vector<Message> ShortLines(std::string_view file, const CutShort& where) {
    std::vector<Message> lines{Message("stream.read")};
    // Slots count from 0 in CutShort but from 1 in the message, so slot 0 is shown as 1. Face and
    // frame are shown as stored.
    const int slot = where.slot + 1;
    switch (where.part) {
        // Returns before the line of sizes: here the layout did not find the file too short, a
        // read merely came back short.
        case CutShort::Part::kUnknown:
            lines.push_back(Message::Verbatim(file));
            return lines;
        case CutShort::Part::kBeforePalette:
            // emplace_back cannot deduce a type from a bare braced list, so the list is spelled
            // out.
            lines.emplace_back("short.before-palette", std::initializer_list<MessageArg>{file});
            break;
        case CutShort::Part::kPalette:
            lines.emplace_back("short.in-palette", std::initializer_list<MessageArg>{file});
            break;
        case CutShort::Part::kBase:
            lines.emplace_back("short.in-base", std::initializer_list<MessageArg>{file});
            break;
        case CutShort::Part::kEyes:
            lines.push_back(Message("short.in-eyes", {file, slot, where.face, where.frame}));
            break;
        case CutShort::Part::kMouth:
            lines.push_back(Message("short.in-mouth", {file, slot, where.face, where.frame}));
            break;
    }
    lines.push_back(Message("short.sizes", {where.needed, where.size}));
    return lines;
}

}  // namespace

// The base class gets an empty text because what() answers from the state instead. The state is
// filled while still mutable, then held as const and shared by all copies of the error.
Error::Error(std::vector<Message> lines) : std::runtime_error(std::string()) {
    auto state = std::make_shared<State>();
    state->lines = std::move(lines);
    state_ = std::move(state);
}

// The pointer returned points into the shared state, so it stays valid while any copy of the error
// lives. call_once lets several threads ask at the same time.
const char* Error::what() const noexcept {
    const State& state = *state_;
    std::call_once(state.made, [&state]() noexcept {
        // Nothing may leave a noexcept function, so a failure ends here. The call then counts as
        // done: the text stays empty and is not tried again.
        try {
            state.text = i18n::Text(state.lines, "ja");
        } catch (...) {
            // Out of memory: the key of the first line still tells what went wrong.
            state.text.clear();
        }
    });
    if (state.text.empty() && !state.lines.empty()) {
        return state.lines.front().Key().c_str();
    }
    return state.text.c_str();
}

FileOpenError::FileOpenError(std::string_view name, std::string_view folder, bool folderExists)
    : Error(OpenLines(name, folder, folderExists)), file_(name), folder_(folder) {}

// The base is initialized before the member, so NotFoundLines still reads the full list before it
// is moved away.
CatalogNotFoundError::CatalogNotFoundError(std::string_view file, std::vector<std::string> folders)
    : Error(NotFoundLines(file, folders)), folders_(std::move(folders)) {}

FileCreateError::FileCreateError(std::string_view file, FileProblem problem)
    : Error(WithProblem({Message("file.create", {file})}, problem)),
      file_(file),
      problem_(problem) {}

ReadError::ReadError(std::string_view file, const CutShort& where)
    : Error(ShortLines(file, where)), file_(file), where_(where) {}

// Up to three lines: the general text, the file's name as it is, and the reason if known.
WriteError::WriteError(std::string_view file, FileProblem problem)
    : Error(WithProblem({Message("stream.write"), Message::Verbatim(file)}, problem)),
      file_(file),
      problem_(problem) {}

}  // namespace pelmora
