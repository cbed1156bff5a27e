// Shows the hourglass for the lifetime of the object, whichever way the scope ends.
#pragma once

#include "ui/platform/Platform.h"

namespace pelmora::ui {

class WaitCursor {
  public:
    explicit WaitCursor(Cursor* cursor) : cursor_(cursor) {
        if (cursor_ != nullptr) {
            cursor_->BeginWait();
        }
    }
    ~WaitCursor() {
        if (cursor_ != nullptr) {
            cursor_->EndWait();
        }
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    Cursor* cursor_;
};

}  // namespace pelmora::ui
