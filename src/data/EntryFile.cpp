/*
 * Links the Shift-JIS file names of a catalog to real files, and makes names for exported pictures
 * from them. Names are converted to UTF-8 first, then checked or compared. Lookup tries the exact
 * spelling before it scans the folder, so a file with the exact name beats those differing only in
 * case.
 */
#include "data/EntryFile.h"

#include <algorithm>
#include <cstdio>

#include "base/Errors.h"
#include "base/Utf8Path.h"
#include "data/Sjis.h"

namespace pelmora {

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsRegularFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string NumberedStem(int entry, std::string_view entryFile) {
    std::string stem = SjisToUtf8(entryFile);
    // A dot in first place is no extension: ".dat" keeps its text and becomes "_dat".
    if (const size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) {
        stem.resize(dot);
    }
    // Works on UTF-8 bytes, so a three-byte character becomes three underscores. Case is kept:
    // entry 7 with "Abc.dat" gives "007_Abc".
    for (char& c : stem) {
        const char lower = Lower(c);
        const bool keep =
            (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        c = keep ? c : '_';
    }
    char number[16];
    std::snprintf(number, sizeof number, "%03d_", entry);
    return number + (stem.empty() ? std::string("entry") : stem);
}

std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& folder,
                                           const std::string& name) {
    const auto exact = folder / PathFromUtf8(name);
    if (IsRegularFile(exact)) {
        return exact;
    }
    std::error_code ec;
    std::filesystem::path best;
    // A folder that cannot be opened gives an empty range through `ec`, so the result is an empty
    // path, not an exception.
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        const std::string candidate = PathToUtf8(item.path().filename());
        // Of several matches take the first in name order, so the choice never depends
        // on the order the file system lists them in.
        if (SameIgnoringCase(candidate, name) && IsRegularFile(item.path()) &&
            (best.empty() || candidate < PathToUtf8(best.filename()))) {
            best = item.path();
        }
    }
    return best;
}

std::filesystem::path ResolveEntryFile(const std::filesystem::path& folder,
                                       std::string_view entryFile) {
    const std::string name = SjisToUtf8(entryFile);
    // Checked before the name is joined to the folder, because joining an absolute path would
    // discard the folder and ".." would leave it.
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of("/\\:") == std::string::npos;
    if (!plain) {
        throw BadFileNameError(Message("entry.bad-file-name", {name}));
    }
    auto found = FindFileIgnoringCase(folder, name);
    if (found.empty()) {
        std::error_code ec;
        throw FileOpenError(name, PathToUtf8(folder), std::filesystem::is_directory(folder, ec));
    }
    return found;
}

}  // namespace pelmora
