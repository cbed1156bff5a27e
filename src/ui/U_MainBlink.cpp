// The blink timers: one per slot, each blinking its slot's eyes at random intervals.
#include <QSlider>

#include "data/BlinkSchedule.h"
#include "ui/U_Main.h"

namespace pelmora::ui {

void TMainForm::CreateBlinkTimers() {
    for (int k = 0; k < kMaxSlots; ++k) {
        auto timer = std::make_unique<WindowTimer>();
        timer->SetEnabled(false);
        timer->SetInterval(blink::FirstInterval(random_));
        timer->Tag = k;
        timer->OnTimer = [this](WindowTimer* sender) {
            Guarded([this, sender] { OnBlinkTimer(sender); });
        };
        BlinkTimers[k] = std::move(timer);
    }
}

void TMainForm::OnBlinkTimer(WindowTimer* sender) {
    const int slot = sender->Tag;
    WindowTimer* timer = BlinkTimers[slot].get();
    timer->SetInterval(0);
    try {
        const int frames = EyeBar(slot)->maximum();
        for (int i = 1; i <= frames; ++i) {
            ComposeEyes(slot, i);
            HoldFrame();
        }
        ComposeEyes(slot, 0);
    } catch (...) {
        // A slot whose eyes cannot be drawn stops blinking.
        timer->SetEnabled(false);
        timer->SetInterval(blink::NextInterval(random_));
        throw;
    }
    timer->SetInterval(blink::NextInterval(random_));
}

void TMainForm::HoldFrame() {
    // The frame stays on the screen until the clock stands more than
    // blink::kFrameHold past the reading after drawing. The thread sleeps for the time still to go
    // rather than reading the clock over and over, and looks again on waking; the
    // event loop does not run meanwhile. The difference of two readings is right
    // across the clock's wrap.
    constexpr uint32_t hold = blink::kFrameHold;
    Clock* clock = platform_.clock;
    const uint32_t t0 = clock->Milliseconds();
    uint32_t elapsed = 0;
    while (elapsed <= hold) {
        clock->Sleep(hold + 1 - elapsed);
        elapsed = clock->Milliseconds() - t0;
    }
}

}  // namespace pelmora::ui
