/*
 * Shares items out through one atomic counter: each worker takes the next number until it reaches
 * count. A failure sets the counter to count, which stops the others after their current item, and
 * the first stored exception is rethrown once all threads are joined.
 */
#include "cli/WorkQueue.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

namespace pelmora::cli {

void ForEachOnWorkers(int count, int workers, const std::function<void(int worker, int item)>& fn,
                      const ThreadStarter& start) {
    std::atomic<int> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;  // the first error; it stops every worker
    auto fail = [&](std::exception_ptr error) {
        next = count;
        std::lock_guard lock(failureMutex);
        failure = failure ? failure : error;
    };
    auto work = [&](int worker) {
        try {
            for (int item = next++; item < count; item = next++) {
                fn(worker, item);
            }
        } catch (...) {
            fail(std::current_exception());
        }
    };
    if (workers <= 1) {
        work(0);
    } else {
        std::vector<std::thread> threads;
        try {
            for (int w = 0; w < workers; ++w) {
                // w is copied, as the loop changes it while threads start; work is held by
                // reference and outlives them through the join below.
                std::function<void()> body = [&work, w] { work(w); };
                threads.push_back(start ? start(std::move(body)) : std::thread(std::move(body)));
            }
        } catch (...) {
            // Threads already started must still be joined: destroying a joinable std::thread
            // terminates the program.
            fail(std::current_exception());
        }
        for (std::thread& t : threads) {
            t.join();
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace pelmora::cli
