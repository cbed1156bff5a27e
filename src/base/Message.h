// What a message says, apart from the language it is shown in: a key of the
// source table (base/MessageTable.h) and the values of its placeholders %1,
// %2 ..., each either plain text (a file name, a number) or a message of its
// own (a reason inside a sentence). base/I18n.h turns one into text.
#pragma once

#include <concepts>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class MessageArg;

class Message {
  public:
    Message(std::string_view key, std::initializer_list<MessageArg> args);
    explicit Message(std::string_view key);
    // A line shown as it is in every language (a path on a line of its own,
    // or a text that came from outside the program, such as a library's).
    static Message Verbatim(std::string_view text);

    // Empty for a verbatim line.
    const std::string& Key() const { return key_; }
    const std::vector<MessageArg>& Args() const { return args_; }

  private:
    std::string key_;
    std::vector<MessageArg> args_;
};

class MessageArg {
  public:
    MessageArg(std::string_view text) : text_(text) {}
    MessageArg(const char* text) : text_(text) {}
    MessageArg(const std::string& text) : text_(text) {}
    template <std::integral Number>
    MessageArg(Number number) : text_(std::to_string(number)) {}
    MessageArg(Message nested) : nested_(std::make_shared<const Message>(std::move(nested))) {}

    // The message, or nullptr for plain text.
    const Message* Nested() const { return nested_.get(); }
    const std::string& PlainText() const { return text_; }

  private:
    std::string text_;
    std::shared_ptr<const Message> nested_;
};

inline Message::Message(std::string_view key, std::initializer_list<MessageArg> args)
    : key_(key), args_(args) {}

inline Message::Message(std::string_view key) : key_(key) {}

inline Message Message::Verbatim(std::string_view text) {
    return Message("", {MessageArg(text)});
}

// A pattern with its placeholders %1 ... %9 filled from `args` (a placeholder
// with no argument stays as it is; "%%" is one "%").
std::string FillPattern(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace pelmora
