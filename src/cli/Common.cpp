// What several verbs share: the catalog they read and the entry number they take.
#include "base/DataFolders.h"
#include "base/ProgramFolder.h"
#include "base/Utf8Path.h"
#include "cli/Verbs.h"

namespace pelmora::cli {

Catalog OpenCatalog(const Args& args) {
    return OpenCatalog(args, PathFromUtf8(args.Value("--dir", ".")));
}

Catalog OpenCatalog(const Args& args, const std::filesystem::path& gameFolder) {
    if (args.Has("--catalog")) {
        return Catalog::Open(PathFromUtf8(args.Value("--catalog", "")));
    }
    return Catalog::OpenFirst(CatalogFolders(gameFolder, DataFolders(ProgramFolder())));
}

int ParseEntry(const std::string& text) {
    return ParseInt(text, 0, kEntryCount - 1, Message("cli.what.entry"));
}

}  // namespace pelmora::cli
