/*
 * The two settings and FireOnceIn drive one shared QTimer, so a later start replaces the countdown
 * before it; timeouts reach OnTimer through Fire.
 */
#include "ui/platform/WindowTimer.h"

namespace pelmora::ui {

WindowTimer::WindowTimer(QObject* owner) : QObject(owner) {
    timer_.setSingleShot(false);
    // Precise, so that a countdown is the interval asked for and not up to 5 % less.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &WindowTimer::Fire);
}

void WindowTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled_ && interval_ > 0) {
        // FireOnceIn may have left the timer single-shot.
        timer_.setSingleShot(false);
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

void WindowTimer::SetInterval(int milliseconds) {
    interval_ = milliseconds > 0 ? milliseconds : 0;
    if (enabled_ && interval_ > 0) {
        timer_.setSingleShot(false);
        timer_.start(interval_);
    } else {
        // Also ends a FireOnceIn countdown, even when the timer was disabled already.
        timer_.stop();
    }
}

void WindowTimer::FireOnceIn(int milliseconds) {
    timer_.setSingleShot(true);
    timer_.start(milliseconds > 0 ? milliseconds : 0);
}

void WindowTimer::Stop() {
    // enabled_ stays as it was, so SetEnabled(true) won't restart an enabled timer; SetInterval
    // will.
    timer_.stop();
}

void WindowTimer::Fire() {
    // Calling an empty std::function would throw.
    if (OnTimer) {
        OnTimer(this);
    }
}

}  // namespace pelmora::ui
