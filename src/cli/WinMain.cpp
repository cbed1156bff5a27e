// pelmora-cli on Windows: the command line arrives as UTF-16 (the ANSI code
// page could not spell every name) and goes on as UTF-8 like on Linux.
#include <string>
#include <vector>

#include "base/I18n.h"
#include "base/WinUtf.h"
#include "cli/Verbs.h"
#include "cli/WinConsole.h"

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(pelmora::WideToUtf8(argv[i]));
    }
    pelmora::cli::ConsoleRelay console;
    // Before any thread starts: the workers of export-all read the language.
    pelmora::i18n::SetLanguage(pelmora::i18n::UserLanguage());
    const int status = pelmora::cli::RunCli(args);
    console.Finish();
    return status;
}
