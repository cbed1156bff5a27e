// Where the windows' commands meet the user: a command's error is shown in the
// error box over the main window and ends the command, not the program.
#pragma once

#include <exception>
#include <functional>

class QWidget;

namespace pelmora::ui {

class Messages;

class CommandGuard {
  public:
    CommandGuard(Messages* messages, QWidget* parent) : messages_(messages), parent_(parent) {}

    // Runs a command; an error it raises is shown and ends it.
    void Run(const std::function<void()>& command) const;
    void ShowError(const std::exception& error) const;

  private:
    Messages* messages_;
    QWidget* parent_;
};

}  // namespace pelmora::ui
