/*
 * Stacks two auto-repeating arrow buttons and passes their clicks on as the widget's own signals.
 * A held arrow emits clicked at each repeat, so listeners get one signal per step.
 */
#include "ui/SpinButton.h"

namespace pelmora::ui {

namespace {

constexpr int kRepeatDelay = 400;
constexpr int kRepeatInterval = 100;

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // In the tab order: Space steps, as a click does.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kRepeatDelay);
    button->setAutoRepeatInterval(kRepeatInterval);
    button->setAutoRaise(false);
    return button;
}

}  // namespace

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(this, Qt::UpArrow)), down_(MakeArrow(this, Qt::DownArrow)) {
    // Only the two arrows take the focus; the container would be an extra, useless tab stop.
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, &SpinButton::UpClicked);
    connect(down_, &QToolButton::clicked, this, &SpinButton::DownClicked);
}

void SpinButton::resizeEvent(QResizeEvent*) {
    // The lower arrow gets the odd pixel: a height of 17 splits into 8 and 9.
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

}  // namespace pelmora::ui
