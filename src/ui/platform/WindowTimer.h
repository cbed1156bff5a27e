// A window timer: enabled state and interval are separate settings, and the timer
// fires every interval while it is enabled and its interval is above 0.
//
// - An interval of 0 keeps an enabled timer from firing.
// - Setting a non-zero interval on an enabled timer starts a new countdown.
// - Enabling a disabled timer starts a countdown of its interval; enabling an
//   enabled one changes nothing.
//
// The QTimer underneath runs only while both settings allow it (a QTimer with
// interval 0 would fire on every pass of the event loop).
//
// Apart from that, FireOnceIn makes it fire once, whatever the two settings say.

#pragma once

#include <functional>

#include <QObject>
#include <QTimer>

namespace pelmora::ui {

class WindowTimer : public QObject {
    Q_OBJECT

  public:
    using Handler = std::function<void(WindowTimer* sender)>;

    explicit WindowTimer(QObject* owner = nullptr);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);

    int Tag = 0;
    Handler OnTimer;

    // Fires once `milliseconds` from now (on the next pass of the event loop for
    // 0 or less) and then stands still; a new call replaces the countdown.
    void FireOnceIn(int milliseconds);
    // Stops a countdown of FireOnceIn.
    void Stop();

    // Whether a countdown is running now, and the time left of it (-1 when none).
    bool Counting() const { return timer_.isActive(); }
    int RemainingTime() const { return timer_.isActive() ? timer_.remainingTime() : -1; }

  private:
    void Fire();

    QTimer timer_;
    bool enabled_ = false;
    int interval_ = 0;
};

}  // namespace pelmora::ui
