// Every sentence the core's file errors show is made here, from the parts the
// errors hold.
#include "base/Errors.h"

#include <iterator>

namespace pelmora {

std::string FormatMessage(std::string_view pattern, std::string_view arg) {
    std::string out(pattern);
    if (auto pos = out.find("%s"); pos != std::string::npos) {
        out.replace(pos, 2, arg);
    }
    return out;
}

std::string_view FileProblemText(FileProblem problem) {
    // In the order of FileProblem; none for kUnknown.
    static constexpr std::string_view kTexts[] = {
        "",
        "ｱｸｾｽ権がありません",
        "ﾌｫﾙﾀﾞがありません",
        "ﾃﾞｨｽｸがいっぱいです",
        "ﾃﾞｨｽｸは書き込み禁止です",
        "同じ名前のﾌｫﾙﾀﾞがあります",
        "ﾌｧｲﾙが大きすぎます",
        "ﾌｧｲﾙ名が長すぎます",
        "ﾌｧｲﾙ名が正しくありません",
        "ﾌｧｲﾙは他のﾌﾟﾛｸﾞﾗﾑが使用中です",
        "ﾃﾞﾊﾞｲｽのｴﾗｰです",
    };
    static_assert(std::size(kTexts) == static_cast<size_t>(FileProblem::kDeviceError) + 1);
    const auto index = static_cast<size_t>(problem);
    return index < std::size(kTexts) ? kTexts[index] : std::string_view();
}

namespace {

std::string WithProblem(std::string text, FileProblem problem) {
    if (const std::string_view why = FileProblemText(problem); !why.empty()) {
        text += '\n';
        text += why;
    }
    return text;
}

std::string OpenText(std::string_view name, std::string_view folder, bool folderExists) {
    std::string text = FormatMessage(kOpenErrorText, name);
    text += '\n';
    text += FormatMessage(folderExists ? "ﾌｫﾙﾀﾞ %s にありません" : "ﾌｫﾙﾀﾞ %s がありません", folder);
    return text;
}

std::string CreateText(std::string_view file, FileProblem problem) {
    return WithProblem(FormatMessage(kCreateErrorText, file), problem);
}

std::string WriteText(std::string_view file, FileProblem problem) {
    std::string text(kWriteErrorText);
    text += '\n';
    text += file;
    return WithProblem(std::move(text), problem);
}

std::string PartName(const CutShort& where) {
    const std::string face =
        "ｷｬﾗ" + std::to_string(where.slot + 1) + " 表情 " + std::to_string(where.face);
    switch (where.part) {
        case CutShort::Part::kPalette:
            return "ﾊﾟﾚｯﾄ";
        case CutShort::Part::kBase:
            return "基本画像";
        case CutShort::Part::kEyes:
            return face + " の目 " + std::to_string(where.frame);
        case CutShort::Part::kMouth:
            return face + " の口 " + std::to_string(where.frame);
        case CutShort::Part::kUnknown:
        case CutShort::Part::kBeforePalette:
            break;
    }
    return {};
}

std::string ShortText(std::string_view file, const CutShort& where) {
    std::string text(kReadErrorText);
    text += '\n';
    if (where.part == CutShort::Part::kUnknown) {
        text += file;
        return text;
    }
    text += "ﾌｧｲﾙ ";
    text += file;
    text += where.part == CutShort::Part::kBeforePalette
                ? " はﾊﾟﾚｯﾄの前で終わっています"
                : " は" + PartName(where) +
                      (where.part == CutShort::Part::kEyes || where.part == CutShort::Part::kMouth
                           ? " "
                           : "") +
                      "の途中で終わっています";
    text += "\nﾚｲｱｳﾄは " + std::to_string(where.needed) + " ﾊﾞｲﾄを必要としますが、ﾌｧｲﾙは " +
            std::to_string(where.size) + " ﾊﾞｲﾄです";
    return text;
}

}  // namespace

FileOpenError::FileOpenError(std::string_view name, std::string_view folder, bool folderExists)
    : Error(OpenText(name, folder, folderExists)), file_(name), folder_(folder) {}

FileCreateError::FileCreateError(std::string_view file, FileProblem problem)
    : Error(CreateText(file, problem)), file_(file), problem_(problem) {}

ReadError::ReadError(std::string_view file, const CutShort& where)
    : Error(ShortText(file, where)), file_(file), where_(where) {}

WriteError::WriteError(std::string_view file, FileProblem problem)
    : Error(WriteText(file, problem)), file_(file), problem_(problem) {}

}  // namespace pelmora
