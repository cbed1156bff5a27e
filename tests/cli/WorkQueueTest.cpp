// The workers of export-all and the error report of every verb, in process.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "base/Errors.h"
#include "base/I18n.h"
#include "cli/Args.h"
#include "cli/Verbs.h"
#include "cli/WorkQueue.h"

using namespace pelmora;
using namespace pelmora::cli;

namespace {

// The tests that stop early compare against half of this, 73, so it has to stay well above the
// number of items the workers can begin before a stop reaches them. It also has to exceed 10, the
// item that throws.
constexpr int kItems = 147;

TEST(WorkQueue, EveryItemRunsOnceWhateverTheNumberOfWorkers) {
    for (int workers : {1, 3, 8}) {
        // One counter for each item, atomic so that an item handed to two workers at the same
        // moment still counts as 2 and fails the check below.
        std::vector<std::atomic<int>> runs(kItems);
        std::atomic<bool> badWorker{false};
        ForEachOnWorkers(kItems, workers, [&](int worker, int item) {
            badWorker = badWorker || worker < 0 || worker >= workers;
            ++runs[static_cast<size_t>(item)];
        });
        // The results are read as soon as the call returns, so the test also relies on no worker
        // still running by then; the callback refers to these locals.
        EXPECT_FALSE(badWorker) << workers;
        for (int i = 0; i < kItems; ++i) {
            ASSERT_EQ(runs[static_cast<size_t>(i)], 1) << workers << " workers, item " << i;
        }
    }
}

// What export-all does when something other than a bad entry goes wrong: no
// worker takes another entry, and the error reaches the caller as it was.
TEST(WorkQueue, AFailingItemStopsEveryWorkerAndItsErrorComesBack) {
    for (int workers : {1, 4}) {
        std::atomic<int> started{0};
        try {
            ForEachOnWorkers(kItems, workers, [&](int, int item) {
                ++started;
                if (item == 10) {
                    throw std::runtime_error("item 10");
                }
                // Makes an item last long enough that the other workers cannot run through the
                // whole list before item 10 throws.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            });
            ADD_FAILURE() << workers << " workers: no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "item 10");
        }
        if (workers == 1) {
            // A single worker takes the items in order from 0, and item 10 is counted before it
            // throws: items 0 to 10 make 11.
            EXPECT_EQ(started, 11);
        } else {
            // The others finish what they hold; without the stop they would go
            // on for about 35 more items each.
            EXPECT_LT(started, kItems / 2) << workers << " workers";
        }
    }
}

// The starter gives the first worker a real thread and refuses the second. Two flags fix the
// order: the refusal waits until an item has begun, and that item waits until the refusal. So a
// worker is surely busy when the start fails, and the call has to stop it before passing the error
// on.
TEST(WorkQueue, AThreadThatCannotStartStopsTheOthersAndIsReported) {
    std::atomic<bool> refused{false};
    std::atomic<int> runs{0};
    // A plain int, unlike the two atomics above, because only the starter changes it; the workers
    // never touch it.
    int starts = 0;
    const ThreadStarter start = [&](std::function<void()> body) {
        if (++starts == 2) {
            while (runs == 0) {  // the first worker is at work
                std::this_thread::yield();
            }
            // Has to be set before the throw: the first item spins until it sees this, and its
            // worker could otherwise never finish.
            refused = true;
            throw std::system_error(EAGAIN, std::generic_category(), "thread");
        }
        return std::thread(std::move(body));
    };
    EXPECT_THROW(ForEachOnWorkers(
                     kItems, 4,
                     [&](int, int) {
                         // The first item lasts until the second thread has been refused.
                         if (runs++ == 0) {
                             while (!refused) {
                                 std::this_thread::yield();
                             }
                         }
                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                     },
                     start),
                 std::system_error);
    // Four workers were asked for, but after the refused second start no third one is tried.
    EXPECT_EQ(starts, 2);
    // Without the stop the running worker would go on through every item.
    EXPECT_LT(runs, kItems / 2);
}

// Runs each verb through ReportErrors and compares the returned status and the text on stderr.
// Status 2 is for wrong usage, 1 for the other failures, 0 for success.
TEST(ReportErrors, EveryKindOfErrorBecomesAMessageAndAStatus) {
    struct Case {
        const char* what;
        std::function<int()> verb;
        int status;
        // Left empty beside a nonzero status when the wording comes from the system; only the
        // shape of the text is checked then.
        std::string message;
    };
    // Some of these types derive from others, so the order in which they are caught matters:
    // invalid_argument is a logic_error and is reported as an internal error, while
    // filesystem_error and system_error are runtime_errors. The thrown int derives from nothing
    // and needs a catch for everything.
    const Case cases[] = {
        {"done", [] { return 0; }, 0, ""},
        {"usage", []() -> int { throw UsageError("no entry"); }, 2,
         "pelmora-cli: no entry\n" + i18n::Text(Message("cli.see-help")) + "\n"},
        {"core", []() -> int { throw ReadError(); }, 1,
         "pelmora-cli: " + std::string(kReadErrorText) + "\n"},
        {"depth", []() -> int { throw UnsupportedDepthError(2, "2 bits"); }, 1,
         "pelmora-cli: 2 bits\n"},
        {"file system",
         []() -> int {
             throw std::filesystem::filesystem_error(
                 "cannot", std::make_error_code(std::errc::permission_denied));
         },
         1, ""},
        {"memory", []() -> int { throw std::bad_alloc(); }, 1, "pelmora-cli: out of memory\n"},
        {"thread",
         []() -> int {
             throw std::system_error(
                 std::make_error_code(std::errc::resource_unavailable_try_again), "thread");
         },
         1, ""},
        {"logic", []() -> int { throw std::logic_error("finished twice"); }, 1,
         "pelmora-cli: internal error: finished twice\n"},
        {"argument", []() -> int { throw std::invalid_argument("delay"); }, 1,
         "pelmora-cli: internal error: delay\n"},
        {"other", []() -> int { throw std::runtime_error("odd"); }, 1, "pelmora-cli: odd\n"},
        {"not an exception", []() -> int { throw 7; }, 1, "pelmora-cli: unknown error\n"},
    };
    for (const Case& c : cases) {
        // Googletest allows one stderr capture at a time, so each pass ends its own before the
        // next begins.
        testing::internal::CaptureStderr();
        const int status = ReportErrors(c.verb);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.what;
        // The "done" row has an empty message but status 0, so it takes this exact comparison: a
        // verb that succeeds must print nothing.
        if (!c.message.empty() || c.status == 0) {
            EXPECT_EQ(err, c.message) << c.what;
        } else {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for the prefix.
            EXPECT_EQ(err.rfind("pelmora-cli: ", 0), 0u) << c.what << ": " << err;
            EXPECT_EQ(err.back(), '\n') << c.what;
        }
    }
}

}  // namespace
