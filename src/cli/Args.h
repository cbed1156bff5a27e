// Command-line arguments of the tool: positional words, options with a value
// (repeatable) and flags.
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Message.h"

namespace pelmora::cli {

// Bad usage: exit status 2. What it says is a message (base/MessageTable.h),
// shown in the user's language; what() is its Japanese text.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(Message message);
    // A text shown as it is.
    explicit UsageError(const std::string& text) : UsageError(Message::Verbatim(text)) {}
    const Message& Said() const { return said_; }

  private:
    Message said_;
};

struct Args {
    std::vector<std::string> positional;
    std::multimap<std::string, std::string> values;
    std::set<std::string> flags;

    bool Has(const std::string& name) const {
        return values.count(name) > 0 || flags.count(name) > 0;
    }
    // The last value of an option, or `fallback`.
    std::string Value(const std::string& name, const std::string& fallback = "") const;
    std::vector<std::string> All(const std::string& name) const;
};

// Parses argv[first...]. `withValue` and `flags` list the accepted option names
// ("--dir"); "-o" stands for "--out". Anything else starting with "-" is a UsageError.
Args ParseArgs(const std::vector<std::string>& argv, const std::set<std::string>& withValue,
               const std::set<std::string>& flags);

// A whole number in [min, max]; UsageError naming `what` and the range otherwise.
int ParseInt(const std::string& text, int min, int max, const MessageArg& what);

}  // namespace pelmora::cli
