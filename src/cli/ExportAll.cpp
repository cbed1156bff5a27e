// export-all: every entry (and with --all-faces every face) in one format, the
// entries shared out among --jobs workers.
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/Errors.h"
#include "base/I18n.h"
#include "base/Utf8Path.h"
#include "cli/Terminal.h"
#include "cli/Verbs.h"
#include "cli/WorkQueue.h"
#include "data/Compose.h"
#include "data/EntryFile.h"
#include "data/PortraitReader.h"
#include "encode/SaveFormats.h"

namespace pelmora::cli {

namespace {

// A bar on stderr while it is a terminal. Lines printed in between clear it
// first; Finish ends its line so that what follows starts on a line of its own.
class Progress {
  public:
    // Whether stderr is a terminal is asked once, here; otherwise Step and Finish print nothing
    // and Line leaves out the escape sequence.
    explicit Progress(int total) : total_(total), shown_(StderrIsTerminal()) {}
    void Step(int done) {
        if (!shown_) {
            return;
        }
        constexpr int kWidth = 40;
        // Rounded down, so the bar is full only at the last entry: with 147 entries, 73 done gives
        // 2920 / 147 = 19 marks and 21 spaces.
        const int filled = done * kWidth / total_;
        // The precision cuts the string of marks to `filled`, so that string has to be at least
        // kWidth long. The leading \r redraws over the previous bar.
        std::fprintf(stderr, "\r[%.*s%*s] %3d/%d", filled,
                     "########################################", kWidth - filled, "", done, total_);
        std::fflush(stderr);
    }
    void Line(const std::string& text) {
        std::fprintf(stderr, "%s%s\n", shown_ ? "\r\033[K" : "", text.c_str());
    }
    void Finish() {
        if (shown_) {
            std::fputs("\n", stderr);
        }
    }

  private:
    int total_;
    bool shown_;
};

// Shared by all workers and only read by them. `format` is not owned.
struct Job {
    std::filesystem::path outDir;
    std::filesystem::path dir;
    const SaveFormat* format;
    bool allFaces;
};

// What became of one entry.
struct Outcome {
    // Can be above zero together with an error: files saved before the failure stay on disk and
    // are counted.
    int files = 0;
    std::optional<std::string> error;
};

// `catalog` and `picture` belong to the calling worker; `picture` is drawn over for each file, so
// no two threads may pass the same one.
Outcome ExportEntry(const Job& job, Catalog& catalog, Image& picture, int entry,
                    const std::string& stem) {
    Outcome outcome;
    try {
        const Portrait portrait = ReadPortrait(catalog, entry, job.dir);
        auto save = [&](const Choice& choice, const std::string& name) {
            Compose(portrait, choice, picture);
            SavePicture(PathToUtf8(job.outDir / PathFromUtf8(name + job.format->extension)),
                        *job.format, picture);
            // Reached only when SavePicture did not throw, so a failed save is not counted.
            ++outcome.files;
        };
        // An entry without slots would give the loops below nothing to do, so it is saved once
        // under its plain stem even with --all-faces.
        if (!job.allFaces || portrait.layout().Slots() == 0) {
            save({}, stem);
        } else {
            // One slot varies at a time while the others keep their default, so this is a sum and
            // not a product: slots with 3 and 2 faces give 5 files, _c1_f0 to _c1_f2 and _c2_f0 to
            // _c2_f1.
            for (int s = 0; s < portrait.layout().Slots(); ++s) {
                for (int f = 0; f < portrait.FaceCount(s); ++f) {
                    Choice choice{};
                    choice[static_cast<size_t>(s)].face = f;
                    save(choice, stem + "_c" + std::to_string(s + 1) + "_f" + std::to_string(f));
                }
            }
        }
    } catch (const Error& e) {
        // Only an Error becomes part of the outcome; any other exception passes through to the
        // caller.
        outcome.error = i18n::ErrorText(e);
    }
    return outcome;
}

// Entries go to the workers one at a time; outcomes are reported in entry
// order, each as soon as every entry before it is done, so the output is the
// same whatever the number of workers.
class Reporter {
  public:
    explicit Reporter(std::vector<std::string> stems)
        : stems_(std::move(stems)), outcomes_(stems_.size()), progress_(kEntryCount) {}

    // Called from several workers. The lock also covers the printing, so lines and bar do not mix.
    // If entries finish as 0, 2, 1, entry 2 is stored and waits, and the call for 1 reports both.
    void Done(int entry, Outcome outcome) {
        std::lock_guard lock(mutex_);
        outcomes_[static_cast<size_t>(entry)] = std::move(outcome);
        // An empty optional marks an entry that is not done yet, and the loop stops at the first
        // one.
        while (reported_ < kEntryCount && outcomes_[static_cast<size_t>(reported_)]) {
            const Outcome& o = *outcomes_[static_cast<size_t>(reported_)];
            files_ += o.files;
            if (o.error) {
                ++failed_;
                progress_.Line(i18n::Text(
                    Message("cli.export-all.failed",
                            {reported_, stems_[static_cast<size_t>(reported_)], *o.error})));
            }
            ++reported_;
            progress_.Step(reported_);
        }
    }
    void Finish() { progress_.Finish(); }
    // The counts are read without the lock, so ask for them only once the workers have finished.
    int Files() const { return files_; }
    int Failed() const { return failed_; }

  private:
    std::mutex mutex_;
    // Must stay declared before outcomes_, whose size is taken from this member after the
    // constructor's argument has been moved into it.
    std::vector<std::string> stems_;
    std::vector<std::optional<Outcome>> outcomes_;
    Progress progress_;
    int reported_ = 0;
    int files_ = 0;
    int failed_ = 0;
};

// hardware_concurrency may return 0 when the number is unknown, which becomes one worker; 96
// threads are cut to kMaxJobs, 64.
int DefaultJobs() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(std::min(n, static_cast<unsigned>(kMaxJobs)));
}

}  // namespace

int ExportAllVerb(const std::vector<std::string>& argv) {
    const Args args =
        ParseArgs(argv, {"--dir", "--out-dir", "--catalog", "--format", "--jobs"}, {"--all-faces"});
    if (!args.positional.empty() || !args.Has("--out-dir")) {
        throw UsageError(
            Message("cli.usage.takes",
                    {"export-all", "--dir D --out-dir O [--format FMT] [--all-faces] [--jobs N]"}));
    }
    const SaveFormat* format = FindSaveFormat(args.Value("--format", "gif87a"));
    if (format == nullptr) {
        throw UsageError(Message("cli.usage.unknown-format", {args.Value("--format")}));
    }
    const int jobs =
        args.Has("--jobs") ? ParseInt(args.Value("--jobs"), 1, kMaxJobs, "--jobs") : DefaultJobs();
    const Job job{PathFromUtf8(args.Value("--out-dir")), PathFromUtf8(args.Value("--dir", ".")),
                  format, args.Has("--all-faces")};
    // Comes after the argument checks, so bad usage creates no folder. A folder that already
    // exists is fine.
    std::filesystem::create_directories(job.outDir);

    // Each worker reads through a catalog of its own: a catalog holds an open stream.
    std::vector<Catalog> catalogs;
    catalogs.push_back(OpenCatalog(args));
    for (int w = 1; w < jobs; ++w) {
        catalogs.push_back(OpenCatalog(args));
    }
    std::vector<std::string> stems;
    for (int entry = 0; entry < kEntryCount; ++entry) {
        stems.push_back(NumberedStem(entry, catalogs[0].EntryFiles()[static_cast<size_t>(entry)]));
    }

    // The reporter gets its own copy, since the workers go on reading `stems`.
    Reporter reporter(stems);
    // One picture per worker, picked by worker number like the catalogs, so neither needs a lock.
    std::vector<Image> pictures(static_cast<size_t>(jobs));
    try {
        // Anything but a bad entry stops every worker.
        ForEachOnWorkers(kEntryCount, jobs, [&](int worker, int entry) {
            const auto w = static_cast<size_t>(worker);
            reporter.Done(entry, ExportEntry(job, catalogs[w], pictures[w], entry,
                                             stems[static_cast<size_t>(entry)]));
        });
    } catch (...) {
        // Ends the bar's line before the exception travels on, so that its message starts on a
        // fresh line.
        reporter.Finish();
        throw;
    }
    reporter.Finish();
    std::fprintf(
        stderr, "%s\n",
        i18n::Text(Message("cli.export-all.done", {kEntryCount, reporter.Files(),
                                                   PathToUtf8(job.outDir), reporter.Failed()}))
            .c_str());
    // One failed entry is enough for status 1, though the other entries were still exported.
    return reporter.Failed() > 0 ? 1 : 0;
}

}  // namespace pelmora::cli
