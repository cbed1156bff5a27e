#include "ui/U_Cntl.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <QWindow>

#include "data/Catalog.h"
#include "ui/FileDrop.h"
#include "ui/SpinButton.h"
#include "ui/U_Main.h"
#include "ui/platform/FontSetup.h"
#include "ui/platform/WindowFrame.h"

namespace pelmora::ui {

namespace {

constexpr int kClientWidth = 258;
constexpr int kClientHeight = 242;
constexpr int kLeft = 689;  // designed screen position
constexpr int kTop = 126;
constexpr int kFontHeight = 18;
constexpr int kInitialMaximum = 10;

// Designed rectangles inside the panels, at 144 pixels per inch.
QRect Designed(int x, int y, int w, int h) {
    return {Px(x), Px(y), Px(x + w) - Px(x), Px(y + h) - Px(y)};
}

}  // namespace

TCntlForm::TCntlForm(TMainForm& main) : QWidget(&main), main_(main) {
    setWindowTitle(QStringLiteral("ｺﾝﾄﾛｰﾙﾊﾟﾈﾙ"));
    // A window of its own that belongs to the main window, with a dialog border
    // without a system menu or caption buttons: the user cannot close, minimise or
    // maximise the panel (see also showEvent).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(UiFont(Px(kFontHeight)));

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);

    Panel1 = AddPanel(50);
    CBImage = new QComboBox(Panel1);
    CBImage->setEditable(false);
    CBImage->setGeometry(Designed(11, 11, 201, 26));
    CBImage->view()->window()->installEventFilter(this);
    SBImage = new SpinButton(Panel1);
    SBImage->setGeometry(Designed(211, 11, 17, 26));
    // Every choice of the user, the entry shown included, which loads it afresh.
    connect(CBImage, &QComboBox::activated, this,
            [this] { main_.Guarded([this] { CBImageChange(); }); });
    connect(SBImage, &SpinButton::DownClicked, this,
            [this] { main_.Guarded([this] { SBImageDownClick(); }); });
    connect(SBImage, &SpinButton::UpClicked, this,
            [this] { main_.Guarded([this] { SBImageUpClick(); }); });

    Panel6 = AddPanel(31);
    Label10 = AddLabel(Panel6, QStringLiteral("表情"), 72, 8, 54, 27);
    Label11 = AddLabel(Panel6, QStringLiteral("瞬き"), 137, 8, 49, 27);
    Label12 = AddLabel(Panel6, QStringLiteral("口"), 209, 8, 27, 27);

    Panel4 = AddRow(41, 0, QStringLiteral("ｷｬﾗ1"), Label7, TrackBar7, TrackBar8, TrackBar9);
    Panel3 = AddRow(39, 1, QStringLiteral("ｷｬﾗ2"), Label4, TrackBar4, TrackBar5, TrackBar6);
    Panel2 = AddRow(40, 2, QStringLiteral("ｷｬﾗ3"), Label1, TrackBar1, TrackBar2, TrackBar3);

    Panel5 = AddPanel(41);
    CBAnimate = new QCheckBox(QStringLiteral("アニメーション"), Panel5);
    CBAnimate->setGeometry(Designed(32, 8, 186, 25));
    CBAnimate->setChecked(false);
    connect(CBAnimate, &QCheckBox::clicked, this,
            [this] { main_.Guarded([this] { CBAnimateClick(); }); });

    layout_->addStretch(1);
    setFixedSize(Px(kClientWidth), Px(kClientHeight));
    setAcceptDrops(true);
    move(Px(kLeft), Px(kTop));
}

QWidget* TCntlForm::AddPanel(int designedHeight) {
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setFixedHeight(Px(designedHeight));
    layout_->addWidget(panel);
    return panel;
}

QLabel* TCntlForm::AddLabel(QWidget* panel, const QString& caption, int x, int y, int w, int h) {
    auto* label = new QLabel(caption, panel);
    label->setGeometry(Designed(x, y, w, h));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QSlider* TCntlForm::AddSlider(QWidget* panel, int slot, bool face, int x, int w) {
    auto* slider = new QSlider(Qt::Horizontal, panel);
    slider->setGeometry(Designed(x, 8, w, 25));
    slider->setRange(0, kInitialMaximum);
    slider->setValue(0);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setProperty("Tag", slot);
    // Every step the user makes, and the end of a drag, is a change. Changes from
    // code go through SetPosition and SetMaximum, which block these signals.
    auto handler = [this, slider, face] {
        main_.Guarded([this, slider, face] {
            if (face) {
                TBFaceChange(slider);
            } else {
                TBChange(slider);
            }
        });
    };
    connect(slider, &QSlider::valueChanged, this, handler);
    connect(slider, &QSlider::sliderReleased, this, handler);
    return slider;
}

QWidget* TCntlForm::AddRow(int designedHeight, int slot, const QString& caption, QLabel*& label,
                           QSlider*& face, QSlider*& eye, QSlider*& mouth) {
    QWidget* panel = AddPanel(designedHeight);
    label = AddLabel(panel, caption, 8, 8, 60, 27);
    face = AddSlider(panel, slot, true, 56, 66);
    eye = AddSlider(panel, slot, false, 120, 65);
    mouth = AddSlider(panel, slot, false, 185, 64);
    return panel;
}

int TCntlForm::Tag(const QSlider* slider) {
    return slider->property("Tag").toInt();
}

void TCntlForm::FillEntries(const QStringList& names) {
    const QSignalBlocker blocker(CBImage);
    CBImage->clear();
    CBImage->addItems(names);
}

void TCntlForm::SelectEntry(int index) {
    const QSignalBlocker blocker(CBImage);
    CBImage->setCurrentIndex(index);
}

void TCntlForm::SetPosition(QSlider* slider, int position) {
    const QSignalBlocker blocker(slider);
    slider->setValue(position);
}

void TCntlForm::SetMaximum(QSlider* slider, int maximum) {
    const QSignalBlocker blocker(slider);
    slider->setMaximum(maximum);
}

void TCntlForm::ShowPanel() {
    // A window manager may have minimised the panel; a load brings it back.
    if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
        showNormal();
    } else {
        show();
    }
    raise();
}

void TCntlForm::PlaceBeside() {
    const QRect frame = OuterFrame(&main_);
    MoveOuterFrame(this, QPoint(frame.left() + frame.width(), frame.top()));
    // A window manager frames the panel only once it is shown, and may put it
    // elsewhere meanwhile; until then its frame margins are unknown.
    placeWhenOnScreen_ = !onScreen_;
}

void TCntlForm::SetSlidersEnabled(bool enabled) {
    for (QSlider* slider : {TrackBar7, TrackBar8, TrackBar9, TrackBar4, TrackBar5, TrackBar6,
                            TrackBar1, TrackBar2, TrackBar3}) {
        slider->setEnabled(enabled);
    }
}

void TCntlForm::FitClientHeight() {
    int height = 0;
    for (QWidget* panel : {Panel1, Panel6, Panel4, Panel3, Panel2, Panel5}) {
        if (!panel->isHidden()) {
            height += panel->maximumHeight();
        }
    }
    setFixedHeight(height + 1);
    layout_->activate();
}

void TCntlForm::SBImageDownClick() {
    const int index = CBImage->currentIndex();
    if (index >= kEntryCount - 1) {
        main_.Platform().messages->Beep();
        return;
    }
    SelectEntry(index + 1);
    main_.LoadCharData();
}

void TCntlForm::SBImageUpClick() {
    const int index = CBImage->currentIndex();
    if (index <= 0) {
        main_.Platform().messages->Beep();
        return;
    }
    SelectEntry(index - 1);
    main_.LoadCharData();
}

void TCntlForm::CBImageChange() {
    main_.LoadCharData();
}

void TCntlForm::TBFaceChange(QSlider* sender) {
    const Portrait& state = main_.State();
    if (!state.Loaded()) {
        return;  // nothing to compose until the next complete load
    }
    const int slot = Tag(sender);
    const FaceRecord* record = state.Face(slot, sender->value());
    const int eyes = record != nullptr ? record->EyeCount : 0;
    const int mouths = record != nullptr ? record->MouthCount : 0;
    QSlider* eye = main_.EyeBar(slot);
    QSlider* mouth = main_.MouthBar(slot);
    SetPosition(eye, 0);
    SetMaximum(eye, eyes > 0 ? eyes - 1 : 0);
    SetPosition(mouth, 0);
    SetMaximum(mouth, mouths > 0 ? mouths - 1 : 0);
    CBAnimateClick();
    main_.ComposeImage();
}

void TCntlForm::TBChange(QSlider*) {
    main_.ComposeImage();
}

void TCntlForm::CBAnimateClick() {
    auto& timers = main_.BlinkTimers;
    const bool on = CBAnimate->isChecked();
    const int slotCount = main_.LoadedSlots();
    for (int s = 0; s < kMaxSlots; ++s) {
        if (!timers[s]) {
            continue;
        }
        if (!on || s >= slotCount) {
            timers[s]->SetEnabled(false);
        } else if (main_.EyeBar(s)->maximum() > 0) {
            timers[s]->SetEnabled(true);
        }
    }
}

void TCntlForm::closeEvent(QCloseEvent* event) {
    // The user cannot close the panel; the main window hides it.
    event->ignore();
}

void TCntlForm::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedCharFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TCntlForm::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedCharFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TCntlForm::dropEvent(QDropEvent* event) {
    if (const std::optional<QString> file = DroppedCharFile(event->mimeData())) {
        event->acceptProposedAction();
        main_.OpenDroppedFile(*file);
    }
}

void TCntlForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window exists by now and is not yet on the screen.
    UseFrameWithoutMinimise(this);
    if (QWindow* window = windowHandle()) {
        window->removeEventFilter(this);
        window->installEventFilter(this);
    }
}

bool TCntlForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle()) {
        if (event->type() == QEvent::Expose) {
            onScreen_ = windowHandle()->isExposed();
            if (onScreen_ && placeWhenOnScreen_) {
                PlaceBeside();
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            TakeKeyboard();
        }
    } else if (watched == CBImage->view()->window() && event->type() == QEvent::Hide) {
        // Closing the list hands the keyboard back to the window Qt had as active.
        QMetaObject::invokeMethod(this, &TCntlForm::TakeKeyboard, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void TCntlForm::TakeKeyboard() {
    // Window managers leave the keyboard where it was when a window of the panel's
    // kind is clicked; the panel asks for it, as a dialog gets it. (QWidget's
    // activateWindow would not ask: Qt counts the panel active while the main
    // window, which it belongs to, has the keyboard.)
    if (isVisible() && windowHandle() != nullptr &&
        QGuiApplication::focusWindow() != windowHandle()) {
        windowHandle()->requestActivate();
    }
}

}  // namespace pelmora::ui
