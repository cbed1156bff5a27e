/*
 * Forwards messages to another Messages object, or, while held, stores them as closures that
 * Release runs in order.
 */
#include "ui/HeldMessages.h"

#include <QPointer>
#include <QWidget>
#include <utility>

namespace pelmora::ui {

void HeldMessages::Release() {
    held_ = false;
    // A message box runs its own event loop; what is told meanwhile goes out at once.
    std::vector<std::function<void()>> waiting;
    // Emptied before the loop, so a message that leads to another Hold and Pass adds to waiting_
    // without disturbing the vector being walked.
    waiting.swap(waiting_);
    for (const auto& message : waiting) {
        message();
    }
}

void HeldMessages::Pass(std::function<void()> message) {
    if (held_) {
        waiting_.push_back(std::move(message));
    } else {
        message();
    }
}

void HeldMessages::Beep() {
    Pass([to = to_] { to->Beep(); });
}

void HeldMessages::WarningBeep() {
    Pass([to = to_] { to->WarningBeep(); });
}

void HeldMessages::Warning(QWidget* parent, const QString& caption, const QString& text) {
    // The texts are copied, and the QPointer turns null if the parent is destroyed while the
    // message waits.
    Pass([to = to_, parent = QPointer<QWidget>(parent), caption, text] {
        to->Warning(parent, caption, text);
    });
}

void HeldMessages::Error(QWidget* parent, const QString& caption, const QString& text) {
    Pass([to = to_, parent = QPointer<QWidget>(parent), caption, text] {
        to->Error(parent, caption, text);
    });
}

bool HeldMessages::Confirm(QWidget* parent, const QString& caption, const QString& text) {
    // The caller needs the answer now, so earlier messages are shown before the question.
    Release();
    return to_->Confirm(parent, caption, text);
}

}  // namespace pelmora::ui
