// The control panel and the keyboard: the main window's keys and menus reached
// from the panel, F6 between the two windows, the focus frame, and View › Control
// Panel, which brings back the panel its close box hid.
#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QWindow>

#include "ui/Accessibility.h"
#include "ui/CommandGuard.h"
#include "ui/ControlPanel.h"
#include "ui/MainWindow.h"

namespace pelmora::ui {

void ControlPanel::SetWanted(bool wanted) {
    wanted_ = wanted;
    {
        const QSignalBlocker blocker(showAction_);
        showAction_->setChecked(wanted);
    }
    if (!wanted) {
        hide();
    } else if (session_.Loaded()) {
        ShowPanel();
        FollowOwner();
    }
}

void ControlPanel::AddKeys() {
    // View › Control Panel shows and hides the panel.
    showAction_ = owner_.PanelAction();
    {
        const QSignalBlocker blocker(showAction_);
        showAction_->setChecked(wanted_);
    }
    connect(showAction_, &QAction::toggled, this,
            [this](bool wanted) { guard_.Run([this, wanted] { SetWanted(wanted); }); });

    // The main window's keys work here as well: its menu items' and its own.
    for (QAction* action : owner_.findChildren<QAction*>()) {
        if (!action->shortcuts().isEmpty()) {
            addAction(action);
        }
    }
    // F6 and Shift+F6 take the keyboard from one window to the other.
    auto* switchKey = new QAction(this);
    switchKey->setObjectName(QStringLiteral("switchWindowAction"));
    switchKey->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)});
    connect(switchKey, &QAction::triggered, this, &ControlPanel::SwitchWindows);
    addAction(switchKey);
    owner_.addAction(switchKey);
    // The widget with the keyboard wears a frame.
    auto* frame = new FocusFrame(this);
    frame->Watch(this);
}

void ControlPanel::SwitchWindows() {
    if (QGuiApplication::focusWindow() == windowHandle() || !isVisible()) {
        owner_.activateWindow();
        if (QWindow* window = owner_.windowHandle()) {
            window->requestActivate();
        }
        return;
    }
    raise();
    TakeKeyboard();
}

void ControlPanel::keyPressEvent(QKeyEvent* event) {
    // The main window's menus open with their Alt keys from here too.
    if (event->modifiers() == Qt::AltModifier) {
        const QKeySequence pressed(Qt::ALT | Qt::Key(event->key()));
        for (QAction* menu : owner_.menuBar()->actions()) {
            if (menu->isVisible() && menu->isEnabled() &&
                QKeySequence::mnemonic(menu->text()) == pressed) {
                owner_.activateWindow();
                if (QWindow* window = owner_.windowHandle()) {
                    window->requestActivate();
                }
                owner_.menuBar()->setActiveAction(menu);
                event->accept();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace pelmora::ui
