// The verbs of pelmora-cli. Each returns the process exit status; what they
// throw reaches RunCli, which reports it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli/Args.h"
#include "data/Catalog.h"
#include "encode/BlinkLoop.h"

namespace pelmora::cli {

// The limits of the options that take numbers.
inline constexpr int kMaxJobs = 64;          // export-all --jobs
inline constexpr int kMaxLoopSeconds = 600;  // animate --seconds
inline constexpr int kDefaultLoopSeconds = static_cast<int>(kDefaultLoopMs / 1000);
inline constexpr int kMaxThumbnailSize = 4096;  // thumbnail -s
inline constexpr int kDefaultThumbnailSize = 256;

// The whole command: `args` are the arguments after the program's name.
// Prints what the verb prints and returns the exit status: 0 done, 1 bad input
// or a failed write, 2 bad usage.
int RunCli(std::vector<std::string> args);

// Runs a verb and turns whatever it throws into a message on stderr and an exit
// status: 2 for a UsageError, 1 for anything else (errors of the core, of the
// file system, a thread that cannot start, running out of memory, a broken
// promise of the code itself).
int ReportErrors(const std::function<int()>& verb);

int ListVerb(const std::vector<std::string>& argv);
int ShowVerb(const std::vector<std::string>& argv);
int ExportVerb(const std::vector<std::string>& argv);
int AnimateVerb(const std::vector<std::string>& argv);
int ConvertVerb(const std::vector<std::string>& argv);
int SheetVerb(const std::vector<std::string>& argv);
int ExportAllVerb(const std::vector<std::string>& argv);
int ThumbnailVerb(const std::vector<std::string>& argv);

// The usage of the whole program, and of one verb (empty for no such verb).
std::string HelpText();
std::string VerbHelpText(const std::string& verb);

// The catalog named by --catalog, else Pelmora.dat from the game folder (--dir,
// default the current folder) or else the first data folder that has it
// (beside the program, then the XDG data folders).
Catalog OpenCatalog(const Args& args);
// The same with the game folder given.
Catalog OpenCatalog(const Args& args, const std::filesystem::path& gameFolder);
// An entry number argument, 0-146.
int ParseEntry(const std::string& text);

}  // namespace pelmora::cli
