#include "ui/ControlPanel.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringList>
#include <QVBoxLayout>
#include <QWindow>

#include "ui/Accessibility.h"
#include "ui/CommandGuard.h"
#include "ui/FileDrop.h"
#include "ui/MainWindow.h"
#include "ui/SpinButton.h"
#include "ui/WindowFit.h"
#include "ui/platform/FontSetup.h"
#include "ui/platform/ScreenMetrics.h"
#include "ui/platform/WindowFrame.h"

namespace pelmora::ui {

namespace {

// The panel as designed, at 144 pixels per inch; longer captions widen it.
constexpr int kClientWidth = 258;
constexpr int kLeft = 689;  // designed screen position
constexpr int kTop = 126;
constexpr int kFontHeight = 18;
constexpr int kInitialMaximum = 10;

// The entry list and its spin button.
constexpr int kEntryPanelHeight = 50;
constexpr int kEntryMargin = 11;
constexpr int kEntryListWidth = 201;
constexpr int kEntrySpinWidth = 17;
constexpr int kEntryHeight = 26;

// The slots' grid: a margin, the row captions, the face, eye and mouth columns
// under their headings, a margin. The headings and each slot's row are raised
// panels across the grid.
constexpr int kHeadingPanelHeight = 31;
constexpr const char* kHeadings[] = {
    QT_TRANSLATE_NOOP("pelmora::ui::ControlPanel", "表情"),
    QT_TRANSLATE_NOOP("pelmora::ui::ControlPanel", "瞬き"),
    QT_TRANSLATE_NOOP("pelmora::ui::ControlPanel", "口"),
};
// One row per slot, in slot order.
struct RowDesign {
    int height;
    const char* caption;
};
constexpr RowDesign kRows[kMaxSlots] = {
    {41, QT_TRANSLATE_NOOP("pelmora::ui::ControlPanel", "ｷｬﾗ1")},
    {39, QT_TRANSLATE_NOOP("pelmora::ui::ControlPanel", "ｷｬﾗ2")},
    {40, QT_TRANSLATE_NOOP("pelmora::ui::ControlPanel", "ｷｬﾗ3")}};
// What a screen reader calls each slider, by column as kHeadings; %1 is the
// slot's number.
constexpr const char* kSliderNames[] = {
    QT_TRANSLATE_NOOP("pelmora::ui::ControlPanel", "ｷｬﾗｸﾀ%1 表情"),
    QT_TRANSLATE_NOOP("pelmora::ui::ControlPanel", "ｷｬﾗｸﾀ%1 瞬き"),
    QT_TRANSLATE_NOOP("pelmora::ui::ControlPanel", "ｷｬﾗｸﾀ%1 口"),
};
enum GridColumn {
    kLeftMargin,
    kCaptionColumn,
    kFaceColumn,
    kEyeColumn,
    kMouthColumn,
    kRightMargin
};
constexpr int kGridColumns = kRightMargin + 1;
// The least widths of the grid's columns, in that order.
constexpr int kColumnWidths[kGridColumns] = {8, 48, 64, 65, 64, 9};
// The least room between a row's caption and its first slider.
constexpr int kCaptionGap = 2;
constexpr int kSliderHeight = 25;
// Where the headings' and the row captions' text begins in its panel.
constexpr int kCaptionTop = 8;

constexpr int kAnimationPanelHeight = 41;
constexpr int kAnimationLeft = 32;
constexpr int kAnimationTop = 8;

QFrame* RaisedPanel(QWidget* parent, int designedHeight) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setFixedHeight(Px(designedHeight));
    return panel;
}

}  // namespace

ControlPanel::ControlPanel(MainWindow& owner, session::ViewerSession& session, Messages* messages)
    : QWidget(&owner),
      owner_(owner),
      session_(session),
      guard_(owner.Guard()),
      messages_(messages) {
    InstallAccessibility();
    // A window of its own that belongs to the main window, with a dialog border
    // and a close box only: the user cannot minimise or maximise the panel (see
    // also showEvent); closing it hides it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(UiFont(Px(kFontHeight)));

    // The panels stand one under the other; the window takes the size they
    // need, and shrinks or grows as slot rows hide and show.
    auto* panels = new QVBoxLayout(this);
    panels->setContentsMargins(0, 0, 0, 1);
    panels->setSpacing(0);
    panels->setSizeConstraint(QLayout::SetFixedSize);

    entryPanel_ = RaisedPanel(this, kEntryPanelHeight);
    auto* entryLayout = new QHBoxLayout(entryPanel_);
    // (A frame's layout starts inside its line.)
    entryLayout->setContentsMargins(Px(kEntryMargin) - 1, Px(kEntryMargin) - 1, 0, 0);
    entryLayout->setSpacing(0);
    entryList_ = new QComboBox(entryPanel_);
    entryList_->setObjectName(QStringLiteral("entryList"));
    entryList_->setEditable(false);
    // The list is as wide as designed whatever the names' lengths; its popup
    // shows them whole.
    entryList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    entryList_->setMinimumWidth(Px(kEntryListWidth));
    entryList_->setFixedHeight(Px(kEntryHeight));
    entryList_->view()->setTextElideMode(Qt::ElideNone);
    // The list's label for assistive technology, which on Linux names a list by
    // its current item and its label; the panel shows none.
    entryLabel_ = new QLabel(entryPanel_);
    entryLabel_->setObjectName(QStringLiteral("entryLabel"));
    entryLabel_->setBuddy(entryList_);
    entryLabel_->hide();
    entryList_->view()->window()->installEventFilter(this);
    entrySpin_ = new SpinButton(entryPanel_);
    entrySpin_->setObjectName(QStringLiteral("entrySpin"));
    entrySpin_->setFixedSize(Px(kEntrySpinWidth), Px(kEntryHeight));
    entryLayout->addWidget(entryList_, 0, Qt::AlignTop);
    entryLayout->addWidget(entrySpin_, 0, Qt::AlignTop);
    entryLayout->addStretch(1);
    panels->addWidget(entryPanel_);
    // Every choice of the user, the entry shown included, which loads it afresh.
    connect(entryList_, &QComboBox::activated, this,
            [this](int index) { guard_.Run([this, index] { session_.ChooseEntry(index); }); });
    connect(entrySpin_, &SpinButton::DownClicked, this,
            [this] { guard_.Run([this] { StepEntry(1); }); });
    connect(entrySpin_, &SpinButton::UpClicked, this,
            [this] { guard_.Run([this] { StepEntry(-1); }); });

    slotGrid_ = AddSlotGrid();
    panels->addWidget(slotGrid_);

    animationPanel_ = RaisedPanel(this, kAnimationPanelHeight);
    auto* animationLayout = new QHBoxLayout(animationPanel_);
    animationLayout->setContentsMargins(Px(kAnimationLeft) - 1, Px(kAnimationTop) - 1, 0,
                                        Px(kAnimationTop) - 1);
    animationBox_ = new QCheckBox(animationPanel_);
    animationBox_->setObjectName(QStringLiteral("animationBox"));
    animationBox_->setChecked(session_.Animation());
    animationLayout->addWidget(animationBox_, 0, Qt::AlignVCenter);
    animationLayout->addStretch(1);
    panels->addWidget(animationPanel_);
    connect(animationBox_, &QCheckBox::clicked, this,
            [this] { guard_.Run([this] { session_.SetAnimation(animationBox_->isChecked()); }); });

    AddKeys();
    Retranslate();
    new CharFileDropTarget(*this, guard_, session_);
    move(Px(kLeft), Px(kTop));

    connect(&owner_, &MainWindow::Resized, this, &ControlPanel::FollowOwner);
    connect(&owner_, &MainWindow::OpeningCommandLineFile, this, &ControlPanel::PlaceBeside);
    connect(&owner_, &MainWindow::OnScreen, this, [this] {
        if (showWithOwner_ && wanted_ && session_.Loaded()) {
            ShowPanel();
            FollowOwner();
        }
        showWithOwner_ = false;
    });
    // The keys of the spin button's steps, while the panel is shown.
    connect(&owner_, &MainWindow::EntryStepKey, this, [this](int step) {
        if (isVisible()) {
            guard_.Run([this, step] { StepEntry(step); });
        }
    });
    session_.AddListener(*this);
    // A panel made after the start shows what the session holds by then.
    if (session_.HasCatalog()) {
        CatalogOpened();
    }
    if (session_.Rows() > 0) {
        SlotsChanged();
        // Inert where the entry did not load whole.
        SetSlidersEnabled(session_.Loaded());
    }
}

ControlPanel::~ControlPanel() {
    session_.RemoveListener(*this);
}

QWidget* ControlPanel::AddSlotGrid() {
    // One grid holds the headings and every slot's row, so that each column's
    // sliders stand under their heading, as wide as the widest caption asks.
    auto* grid = new QWidget(this);
    grid->setMinimumWidth(Px(kClientWidth));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int column = 0; column < kGridColumns; ++column) {
        layout->setColumnMinimumWidth(column, Px(kColumnWidths[column]));
    }
    // Room to spare goes to the right.
    layout->setColumnStretch(kRightMargin, 1);

    // Each raised panel spans its grid row; its captions and sliders lie over it
    // (made after it, so drawn over it).
    layout->addWidget(RaisedPanel(grid, kHeadingPanelHeight), 0, 0, 1, kGridColumns);
    for (size_t i = 0; i < std::size(kHeadings); ++i) {
        headings_[i] = new QLabel(grid);
        headings_[i]->setContentsMargins(0, Px(kCaptionTop), 0, 0);
        layout->addWidget(headings_[i], 0, kFaceColumn + static_cast<int>(i),
                          Qt::AlignHCenter | Qt::AlignTop);
    }
    for (int slot = 0; slot < kMaxSlots; ++slot) {
        const RowDesign& design = kRows[slot];
        const int gridRow = slot + 1;
        SlotRow& row = rows_[static_cast<size_t>(slot)];
        row.panel = RaisedPanel(grid, design.height);
        row.panel->setObjectName(QStringLiteral("row%1").arg(slot));
        layout->addWidget(row.panel, gridRow, 0, 1, kGridColumns);
        row.caption = new QLabel(grid);
        row.caption->setObjectName(QStringLiteral("caption%1").arg(slot));
        row.caption->setContentsMargins(0, Px(kCaptionTop), kCaptionGap, 0);
        layout->addWidget(row.caption, gridRow, kCaptionColumn, Qt::AlignLeft | Qt::AlignTop);
        row.face = AddSlider(grid, slot, SliderKind::Face);
        row.eye = AddSlider(grid, slot, SliderKind::Eye);
        row.mouth = AddSlider(grid, slot, SliderKind::Mouth);
        layout->addWidget(row.face, gridRow, kFaceColumn, Qt::AlignVCenter);
        layout->addWidget(row.eye, gridRow, kEyeColumn, Qt::AlignVCenter);
        layout->addWidget(row.mouth, gridRow, kMouthColumn, Qt::AlignVCenter);
        // The row's caption labels its first slider for assistive technology.
        row.caption->setBuddy(row.face);
    }
    return grid;
}

void ControlPanel::SlotRow::SetShown(bool shown) const {
    for (QWidget* part : std::initializer_list<QWidget*>{panel, caption, face, eye, mouth}) {
        part->setHidden(!shown);
    }
}

QSlider* ControlPanel::AddSlider(QWidget* panel, int slot, SliderKind kind) {
    const char* names[] = {"face", "eye", "mouth"};
    auto* slider = new QSlider(Qt::Horizontal, panel);
    slider->setObjectName(
        QStringLiteral("%1%2").arg(QLatin1String(names[static_cast<int>(kind)])).arg(slot));
    slider->setRange(0, kInitialMaximum);
    slider->setValue(0);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    // As wide as its column, however wide that is.
    slider->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    slider->setFixedHeight(Px(kSliderHeight));
    // Every step the user makes, and the end of a drag, is a choice. Changes from
    // the session go through ShowSlider, which blocks these signals.
    auto moved = [this, slot, kind, slider] { SliderMoved(slot, kind, slider->value()); };
    connect(slider, &QSlider::valueChanged, this, moved);
    connect(slider, &QSlider::valueChanged, this, [this, slider] { DescribeSlider(slider); });
    connect(slider, &QSlider::sliderReleased, this, moved);
    return slider;
}

void ControlPanel::Retranslate() {
    setWindowTitle(tr("ｺﾝﾄﾛｰﾙﾊﾟﾈﾙ"));
    for (size_t i = 0; i < std::size(kHeadings); ++i) {
        headings_[i]->setText(tr(kHeadings[i]));
    }
    for (size_t slot = 0; slot < rows_.size(); ++slot) {
        rows_[slot].caption->setText(tr(kRows[slot].caption));
    }
    animationBox_->setText(tr("アニメーション"));
    // What a screen reader says of the controls without a caption of their own.
    entryLabel_->setText(tr("ｴﾝﾄﾘ"));
    entryList_->setAccessibleName(entryLabel_->text());
    entrySpin_->UpButton()->setAccessibleName(tr("前のｴﾝﾄﾘ"));
    entrySpin_->DownButton()->setAccessibleName(tr("次のｴﾝﾄﾘ"));
    for (size_t slot = 0; slot < rows_.size(); ++slot) {
        const SlotRow& row = rows_[slot];
        size_t column = 0;
        for (QSlider* slider : {row.face, row.eye, row.mouth}) {
            slider->setAccessibleName(tr(kSliderNames[column++]).arg(slot + 1));
            DescribeSlider(slider);
        }
    }
    SettleSize();
}

void ControlPanel::SettleSize() {
    // The layouts would take the new size at the next pass of the event loop;
    // placing the panel beside the main window needs it now.
    slotGrid_->updateGeometry();
    layout()->activate();
}

void ControlPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
    }
}

void ControlPanel::SliderMoved(int slot, SliderKind kind, int value) {
    guard_.Run([this, slot, kind, value] {
        switch (kind) {
            case SliderKind::Face:
                session_.SetFace(slot, value);
                break;
            case SliderKind::Eye:
                session_.SetEye(slot, value);
                break;
            case SliderKind::Mouth:
                session_.SetMouth(slot, value);
                break;
        }
    });
}

void ControlPanel::CatalogOpened() {
    const QSignalBlocker blocker(entryList_);
    entryList_->clear();
    // All the names in one insertion: the list measures itself once, not once a name.
    QStringList names;
    for (const std::string& name : session_.EntryNames()) {
        names.append(QString::fromStdString(name));
    }
    entryList_->addItems(names);
    entryList_->setCurrentIndex(session_.Entry());
}

void ControlPanel::EntrySelected() {
    const QSignalBlocker blocker(entryList_);
    entryList_->setCurrentIndex(session_.Entry());
}

void ControlPanel::LoadStarted() {
    if (wanted_) {
        ShowPanel();
    }
    // The sliders stay inert until the entry is in whole.
    SetSlidersEnabled(false);
}

void ControlPanel::SlotsChanged() {
    for (int s = 0; s < kMaxSlots; ++s) {
        SlotRow& row = rows_[static_cast<size_t>(s)];
        row.SetShown(s < session_.Rows());
        if (s >= session_.Rows()) {
            continue;
        }
        const SlotChoice& pose = session_.SlotPose(s);
        const session::SlotRange& range = session_.Range(s);
        ShowSlider(row.face, pose.face, range.face);
        ShowSlider(row.eye, pose.eye, range.eye);
        ShowSlider(row.mouth, pose.mouth, range.mouth);
    }
    SettleSize();
}

void ControlPanel::SlotChanged(int slot) {
    const SlotRow& row = rows_[static_cast<size_t>(slot)];
    const SlotChoice& pose = session_.SlotPose(slot);
    const session::SlotRange& range = session_.Range(slot);
    ShowSlider(row.eye, pose.eye, range.eye);
    ShowSlider(row.mouth, pose.mouth, range.mouth);
}

void ControlPanel::EntryLoaded() {
    SetSlidersEnabled(true);
}

void ControlPanel::ShowSlider(QSlider* slider, int position, int maximum) {
    const QSignalBlocker blocker(slider);
    slider->setMaximum(maximum);
    slider->setValue(position);
    DescribeSlider(slider);
}

void ControlPanel::DescribeSlider(QSlider* slider) {
    // The position counted from 1 among the choices: "3 of 16".
    slider->setAccessibleDescription(tr("%1/%2")
                                         .arg(slider->value() - slider->minimum() + 1)
                                         .arg(slider->maximum() - slider->minimum() + 1));
}

void ControlPanel::StepEntry(int step) {
    const bool moved = step > 0 ? session_.NextEntry() : session_.PreviousEntry();
    if (!moved && messages_ != nullptr) {
        messages_->Beep();
    }
}

void ControlPanel::ShowPanel() {
    if (!owner_.IsOnScreen()) {
        showWithOwner_ = true;
        return;
    }
    // A window manager may have minimised the panel; a load brings it back.
    if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
        showNormal();
    } else {
        show();
    }
    raise();
}

void ControlPanel::PlaceBeside() {
    const QRect frame = OuterFrame(&owner_);
    // Whole on the main window's screen: on its left where there is no room on
    // its right, higher than its top where the panel would pass the bottom.
    const WindowMetrics m = ReadWindowMetrics(&owner_);
    const FitLimits limits =
        ComputeFitLimits(m.screenWidth, m.screenHeight, m.taskbar ? &*m.taskbar : nullptr);
    const QSize size = OuterFrame(this).size();
    const int left =
        PanelLeft(frame.left() - m.screenLeft, frame.width(), size.width(), limits.right);
    const int top = PanelTop(frame.top() - m.screenTop, size.height(), limits.bottom);
    const std::optional<ScreenRect> ownerDevice = DeviceFrame(&owner_);
    const std::optional<ScreenRect> device = DeviceFrame(this);
    const bool placed =
        ownerDevice && device &&
        MoveDeviceFrame(this, PanelInDevicePixels(*ownerDevice, device->right - device->left,
                                                  frame.left() - m.screenLeft,
                                                  frame.top() - m.screenTop, frame.width(), left,
                                                  top, size.width(), owner_.devicePixelRatio()));
    if (!placed) {
        MoveOuterFrame(this, QPoint(m.screenLeft + left, m.screenTop + top));
    }
    KeepDeviceFrameOnMonitor(this);
    // A window manager frames the panel only once it is shown, and may put it
    // elsewhere meanwhile; until then its frame margins are unknown.
    placeWhenOnScreen_ = !onScreen_;
}

void ControlPanel::FollowOwner() {
    if (isVisible() && session_.FollowMainWindow()) {
        PlaceBeside();
    }
}

void ControlPanel::SetSlidersEnabled(bool enabled) {
    for (const SlotRow& row : rows_) {
        for (QSlider* slider : {row.face, row.eye, row.mouth}) {
            slider->setEnabled(enabled);
        }
    }
}

void ControlPanel::closeEvent(QCloseEvent* event) {
    // The close box hides the panel until the user asks for it again.
    event->ignore();
    SetWanted(false);
}

void ControlPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window exists by now and is not yet on the screen.
    UseFrameWithoutMinimise(this);
    if (QWindow* window = windowHandle()) {
        window->removeEventFilter(this);
        window->installEventFilter(this);
    }
}

bool ControlPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle()) {
        if (event->type() == QEvent::Expose) {
            onScreen_ = windowHandle()->isExposed();
            if (onScreen_ && placeWhenOnScreen_) {
                Q_EMIT Framed();
                PlaceBeside();
            }
        } else if (event->type() == QEvent::MouseButtonPress) {
            TakeKeyboard();
        }
    } else if (watched == entryList_->view()->window() && event->type() == QEvent::Hide) {
        // Closing the list hands the keyboard back to the window Qt had as active.
        QMetaObject::invokeMethod(this, &ControlPanel::TakeKeyboard, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void ControlPanel::TakeKeyboard() {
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
