#include "ui/ControlPanel.h"

#include <algorithm>
#include <iterator>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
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

constexpr int kClientWidth = 258;
constexpr int kClientHeight = 242;
constexpr int kLeft = 689;  // designed screen position
constexpr int kTop = 126;
constexpr int kFontHeight = 18;
constexpr int kInitialMaximum = 10;

// Designed rectangles inside the panels, at 144 pixels per inch.
struct Box {
    int x, y, w, h;
};

QRect Designed(const Box& box) {
    return {Px(box.x), Px(box.y), Px(box.x + box.w) - Px(box.x), Px(box.y + box.h) - Px(box.y)};
}

// The entry list and its spin button.
constexpr int kEntryPanelHeight = 50;
constexpr Box kEntryList{11, 11, 201, 26};
constexpr Box kEntrySpin{211, 11, 17, 26};

// The headings over the slider columns.
constexpr int kHeadingPanelHeight = 31;
struct Heading {
    const char* caption;
    Box box;
};
constexpr Heading kHeadings[] = {
    {QT_TRANSLATE_NOOP("pelmora::ui::ControlPanel", "表情"), {72, 8, 54, 27}},
    {QT_TRANSLATE_NOOP("pelmora::ui::ControlPanel", "瞬き"), {137, 8, 49, 27}},
    {QT_TRANSLATE_NOOP("pelmora::ui::ControlPanel", "口"), {209, 8, 27, 27}},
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
constexpr Box kRowCaption{8, 8, 60, 27};
constexpr int kSliderTop = 8;
constexpr int kSliderHeight = 25;
struct Column {
    int x, w;
};
constexpr Column kFaceColumn{56, 66};
constexpr Column kEyeColumn{120, 65};
constexpr Column kMouthColumn{185, 64};
constexpr Column kColumns[] = {kFaceColumn, kEyeColumn, kMouthColumn};  // as kHeadings
// The least room between a row's caption and its first slider.
constexpr int kCaptionGap = 2;

constexpr int kAnimationPanelHeight = 41;
constexpr Box kAnimationBox{32, 8, 186, 25};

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

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);

    entryPanel_ = AddPanel(kEntryPanelHeight);
    entryList_ = new QComboBox(entryPanel_);
    entryList_->setObjectName(QStringLiteral("entryList"));
    entryList_->setEditable(false);
    entryList_->setGeometry(Designed(kEntryList));
    // The list's label for assistive technology, which on Linux names a list by
    // its current item and its label; the panel shows none.
    entryLabel_ = new QLabel(entryPanel_);
    entryLabel_->setObjectName(QStringLiteral("entryLabel"));
    entryLabel_->setBuddy(entryList_);
    entryLabel_->hide();
    entryList_->view()->window()->installEventFilter(this);
    entrySpin_ = new SpinButton(entryPanel_);
    entrySpin_->setObjectName(QStringLiteral("entrySpin"));
    entrySpin_->setGeometry(Designed(kEntrySpin));
    // Every choice of the user, the entry shown included, which loads it afresh.
    connect(entryList_, &QComboBox::activated, this,
            [this](int index) { guard_.Run([this, index] { session_.ChooseEntry(index); }); });
    connect(entrySpin_, &SpinButton::DownClicked, this,
            [this] { guard_.Run([this] { StepEntry(1); }); });
    connect(entrySpin_, &SpinButton::UpClicked, this,
            [this] { guard_.Run([this] { StepEntry(-1); }); });

    headingPanel_ = AddPanel(kHeadingPanelHeight);
    for (size_t i = 0; i < std::size(kHeadings); ++i) {
        const Box& b = kHeadings[i].box;
        headings_[i] = AddLabel(headingPanel_, QString(), b.x, b.y, b.w, b.h);
    }

    for (int slot = 0; slot < kMaxSlots; ++slot) {
        rows_[static_cast<size_t>(slot)] = AddRow(slot);
    }

    animationPanel_ = AddPanel(kAnimationPanelHeight);
    animationBox_ = new QCheckBox(animationPanel_);
    animationBox_->setObjectName(QStringLiteral("animationBox"));
    animationBox_->setGeometry(Designed(kAnimationBox));
    animationBox_->setChecked(session_.Animation());
    connect(animationBox_, &QCheckBox::clicked, this,
            [this] { guard_.Run([this] { session_.SetAnimation(animationBox_->isChecked()); }); });

    layout_->addStretch(1);
    setFixedSize(Px(kClientWidth), Px(kClientHeight));
    AddKeys();
    Retranslate();
    new CharFileDropTarget(*this, guard_, session_);
    move(Px(kLeft), Px(kTop));

    connect(&owner_, &MainWindow::Resized, this, &ControlPanel::FollowOwner);
    connect(&owner_, &MainWindow::OpeningCommandLineFile, this, &ControlPanel::PlaceBeside);
    // The keys of the spin button's steps, while the panel is shown.
    connect(&owner_, &MainWindow::EntryStepKey, this, [this](int step) {
        if (isVisible()) {
            guard_.Run([this, step] { StepEntry(step); });
        }
    });
    // The main window hides the panel as it closes.
    connect(&owner_, &MainWindow::Closed, this, &QWidget::hide);
    session_.AddListener(*this);
}

ControlPanel::~ControlPanel() {
    session_.RemoveListener(*this);
}

QWidget* ControlPanel::AddPanel(int designedHeight) {
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setFixedHeight(Px(designedHeight));
    layout_->addWidget(panel);
    return panel;
}

QLabel* ControlPanel::AddLabel(QWidget* panel, const QString& caption, int x, int y, int w, int h) {
    auto* label = new QLabel(caption, panel);
    label->setGeometry(Designed({x, y, w, h}));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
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
    // Every step the user makes, and the end of a drag, is a choice. Changes from
    // the session go through ShowSlider, which blocks these signals.
    auto moved = [this, slot, kind, slider] { SliderMoved(slot, kind, slider->value()); };
    connect(slider, &QSlider::valueChanged, this, moved);
    connect(slider, &QSlider::valueChanged, this, [this, slider] { DescribeSlider(slider); });
    connect(slider, &QSlider::sliderReleased, this, moved);
    return slider;
}

ControlPanel::SlotRow ControlPanel::AddRow(int slot) {
    const RowDesign& design = kRows[slot];
    SlotRow row;
    row.panel = AddPanel(design.height);
    row.panel->setObjectName(QStringLiteral("row%1").arg(slot));
    const Box& b = kRowCaption;
    row.caption = AddLabel(row.panel, QString(), b.x, b.y, b.w, b.h);
    row.face = AddSlider(row.panel, slot, SliderKind::Face);
    row.eye = AddSlider(row.panel, slot, SliderKind::Eye);
    row.mouth = AddSlider(row.panel, slot, SliderKind::Mouth);
    // The row's caption labels its first slider for assistive technology.
    row.caption->setBuddy(row.face);
    return row;
}

void ControlPanel::Retranslate() {
    setWindowTitle(tr("ｺﾝﾄﾛｰﾙﾊﾟﾈﾙ"));
    for (size_t i = 0; i < std::size(kHeadings); ++i) {
        headings_[i]->setText(tr(kHeadings[i].caption));
    }
    for (size_t slot = 0; slot < rows_.size(); ++slot) {
        rows_[slot].caption->setText(tr(kRows[slot].caption));
    }
    animationBox_->setText(tr("アニメーション"));
    showAction_->setText(tr("ｺﾝﾄﾛｰﾙﾊﾟﾈﾙ(&P)"));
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
    FitCaptions();
}

void ControlPanel::FitCaptions() {
    // The designed layout holds the source language's captions. Longer ones move
    // the sliders right of the widest row caption, centre each heading over its
    // column, and widen the panel to match.
    const QFontMetrics metrics(font());
    auto textWidth = [&metrics](const QLabel* label) {
        return metrics.horizontalAdvance(label->text());
    };
    int caption = 0;
    for (const SlotRow& row : rows_) {
        caption = std::max(caption, textWidth(row.caption));
    }
    const int room = Px(kFaceColumn.x) - Px(kRowCaption.x) - kCaptionGap;
    const int shift = std::max(0, caption - room);
    const QRect designedCaption = Designed(kRowCaption);
    for (const SlotRow& row : rows_) {
        row.caption->setGeometry(
            designedCaption.adjusted(0, 0, std::max(0, caption - designedCaption.width()), 0));
        for (size_t i = 0; i < std::size(kColumns); ++i) {
            QSlider* slider = i == 0 ? row.face : i == 1 ? row.eye : row.mouth;
            slider->setGeometry(Designed({kColumns[i].x, kSliderTop, kColumns[i].w, kSliderHeight})
                                    .translated(shift, 0));
        }
    }
    int width = Px(kClientWidth) + shift;
    for (size_t i = 0; i < std::size(kHeadings); ++i) {
        QRect box = Designed(kHeadings[i].box);
        const int need = textWidth(headings_[i]);
        if (need <= box.width()) {
            box.translate(shift, 0);
        } else {
            const QRect column = Designed({kColumns[i].x, kSliderTop, kColumns[i].w, kSliderHeight})
                                     .translated(shift, 0);
            box = QRect(column.center().x() - need / 2, box.y(), need, box.height());
            width = std::max(width, box.right() + 1);
        }
        headings_[i]->setGeometry(box);
    }
    const QRect animation = Designed(kAnimationBox);
    animationBox_->setGeometry(animation.adjusted(
        0, 0, std::max(0, animationBox_->sizeHint().width() - animation.width()), 0));
    setFixedWidth(width);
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
        if (s >= session_.Rows()) {
            row.panel->hide();
            continue;
        }
        row.panel->show();
        const SlotChoice& pose = session_.SlotPose(s);
        const session::SlotRange& range = session_.Range(s);
        ShowSlider(row.face, pose.face, range.face);
        ShowSlider(row.eye, pose.eye, range.eye);
        ShowSlider(row.mouth, pose.mouth, range.mouth);
    }
    FitClientHeight();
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
    MoveOuterFrame(this, QPoint(m.screenLeft + left, m.screenTop + top));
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

void ControlPanel::FitClientHeight() {
    // The visible panels' heights plus 1.
    int height = 1;
    auto add = [&height](const QWidget* panel) {
        if (!panel->isHidden()) {
            height += panel->maximumHeight();
        }
    };
    add(entryPanel_);
    add(headingPanel_);
    for (const SlotRow& row : rows_) {
        add(row.panel);
    }
    add(animationPanel_);
    setFixedHeight(height);
    layout_->activate();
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
