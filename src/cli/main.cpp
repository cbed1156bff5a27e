// pelmora-cli: lists the catalog, shows layouts, exports composed pictures.
#include <string>
#include <vector>

#include "base/I18n.h"
#include "cli/Verbs.h"

int main(int argc, char** argv) {
    // Before any thread starts: the workers of export-all read the language.
    pelmora::i18n::SetLanguage(pelmora::i18n::UserLanguage());
    return pelmora::cli::RunCli(std::vector<std::string>(argv + 1, argv + argc));
}
