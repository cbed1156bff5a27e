// The command line of pelmora-cli: the help text and the verbs by name.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/Errors.h"
#include "base/I18n.h"
#include "cli/Verbs.h"

namespace pelmora::cli {

// Answers version and help requests itself, then takes the first argument as the verb and hands it
// the rest under ReportErrors. --version counts only when alone: with more after it, it is looked
// up as a verb and refused.
int RunCli(std::vector<std::string> args) {
    if (args.size() == 1 && args[0] == "--version") {
        std::fputs("pelmora-cli " PELMORA_VERSION "\n", stdout);
        return 0;
    }
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        // No arguments at all is a usage error, so the help goes to stderr with status 2; help
        // that was asked for goes to stdout with 0.
        std::fputs(HelpText().c_str(), args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const std::string verb = args[0];
    args.erase(args.begin());
    const std::string verbHelp = VerbHelpText(verb);
    for (const std::string& arg : args) {
        // Help wins wherever it stands, even as an option's value. A verb without help text goes
        // on, so an unknown one with --help still ends in the usage error.
        if (!verbHelp.empty() && (arg == "--help" || arg == "-h")) {
            std::fputs(verbHelp.c_str(), stdout);
            return 0;
        }
    }
    return ReportErrors([&] {
        if (verb == "list")
            return ListVerb(args);
        if (verb == "show")
            return ShowVerb(args);
        if (verb == "export")
            return ExportVerb(args);
        if (verb == "animate")
            return AnimateVerb(args);
        if (verb == "convert")
            return ConvertVerb(args);
        if (verb == "export-all")
            return ExportAllVerb(args);
        if (verb == "sheet")
            return SheetVerb(args);
        if (verb == "thumbnail")
            return ThumbnailVerb(args);
        throw UsageError(Message("cli.usage.unknown-verb", {verb}));
    });
}

int ReportErrors(const std::function<int()>& verb) {
    // The first handler that matches wins, so the order matters: filesystem_error derives from
    // system_error, and the standard types here derive from std::exception, whose handler would
    // take them all if it came earlier.
    try {
        return verb();
    } catch (const UsageError& e) {
        std::fprintf(stderr, "pelmora-cli: %s\n%s\n", i18n::Text(e.Said()).c_str(),
                     i18n::Text(Message("cli.see-help")).c_str());
        return 2;
    } catch (const pelmora::Error& e) {
        std::fprintf(stderr, "pelmora-cli: %s\n", i18n::ErrorText(e).c_str());
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        std::fprintf(stderr, "pelmora-cli: %s\n", e.what());
        return 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "pelmora-cli: out of memory\n");
        return 1;
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "pelmora-cli: %s\n", e.what());
        return 1;
    } catch (const std::logic_error& e) {
        std::fprintf(stderr, "pelmora-cli: internal error: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelmora-cli: %s\n", e.what());
        return 1;
    } catch (...) {
        // Something thrown that isn't a std::exception, such as an int, has no message to print.
        std::fprintf(stderr, "pelmora-cli: unknown error\n");
        return 1;
    }
}

}  // namespace pelmora::cli
