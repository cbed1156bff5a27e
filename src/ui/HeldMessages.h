// Messages held back while the windows are made: a start that loads the
// picture before the main window is on the screen tells what went wrong only
// once the window is there to show it over. Confirmations are never held.
#pragma once

#include <functional>
#include <vector>

#include "ui/platform/Platform.h"

namespace pelmora::ui {

class HeldMessages final : public Messages {
  public:
    explicit HeldMessages(Messages* to) : to_(to) {}

    // From now on, messages wait for Release.
    void Hold() { held_ = true; }
    // Gives out what waited, in order, and lets later messages through.
    void Release();

    void Beep() override;
    void WarningBeep() override;
    void Warning(QWidget* parent, const QString& caption, const QString& text) override;
    void Error(QWidget* parent, const QString& caption, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& caption, const QString& text) override;

  private:
    void Pass(std::function<void()> message);

    Messages* to_;
    bool held_ = false;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace pelmora::ui
