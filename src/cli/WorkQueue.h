// Items shared out among workers, each on a thread of its own.
#pragma once

#include <functional>
#include <thread>

namespace pelmora::cli {

// Starts a thread running `body`; std::system_error when it cannot.
using ThreadStarter = std::function<std::thread(std::function<void()> body)>;

// Hands the items 0 to count - 1 out to `workers` workers, one at a time, in
// order: fn(worker, item). One worker runs on the calling thread, more on
// threads of their own. An exception from any item stops every worker from
// taking another; once all have ended the first is rethrown. When a thread
// cannot be started (std::system_error from `start`), the workers already
// running stop the same way and have ended before the error is rethrown.
void ForEachOnWorkers(int count, int workers, const std::function<void(int worker, int item)>& fn,
                      const ThreadStarter& start = {});

}  // namespace pelmora::cli
