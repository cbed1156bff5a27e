// The main window: its layout, the first showing, help, the timer of
// the session's next change, what the session's changes show, and the close sequence.
#include "ui/MainWindow.h"

#include <algorithm>
#include <limits>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QShowEvent>
#include <QWindow>

#include "base/DataFolders.h"
#include "ui/Accessibility.h"
#include "ui/FileDrop.h"
#include "ui/PictureView.h"
#include "ui/Texts.h"
#include "ui/platform/FileNames.h"
#include "ui/platform/FontSetup.h"
#include "ui/platform/HelpViewer.h"
#include "ui/platform/WaitCursor.h"
#include "ui/platform/WindowFrame.h"

namespace pelmora::ui {

namespace {

constexpr int kDesignedWidth = 448;
constexpr int kDesignedHeight = 336;
constexpr int kFontHeight = 18;

}  // namespace

MainWindow::MainWindow(const pelmora::ui::Platform& platform, session::ViewerSession& session,
                       QStringList arguments)
    : platform_(platform),
      session_(session),
      arguments_(std::move(arguments)),
      guard_(platform.messages, this),
      saveCopy_(platform_, session_, this) {
    setWindowTitle(text::kAppTitle);
    setFont(UiFont(Px(kFontHeight)));
    resize(Px(kDesignedWidth), Px(kDesignedHeight));

    pictureView_ = new PictureView;
    scrollArea_ = new PictureScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrollArea_->setWidgetResizable(false);
    scrollArea_->setBackgroundRole(QPalette::Dark);
    scrollArea_->viewport()->setBackgroundRole(QPalette::Dark);
    scrollArea_->viewport()->setAutoFillBackground(true);
    scrollArea_->setWidget(pictureView_);
    pictureView_->setAutoFillBackground(false);
    setCentralWidget(scrollArea_);
    hint_ = new QLabel(scrollArea_->viewport());
    hint_->setObjectName(QStringLiteral("startHint"));
    hint_->setWordWrap(true);
    hint_->setForegroundRole(QPalette::BrightText);
    hint_->hide();

    CreateActions();
    CreateMenus();
    Retranslate();
    ZoomChanged();
    SetPictureCommands(false);
    scrollArea_->viewport()->installEventFilter(this);
    new CharFileDropTarget(*this, guard_, session_);

    // The help lies in the first data folder that has it, else beside the program.
    const auto found = FindDataFile(platform_.DataFolders(), text::kHelpDocument.toStdString());
    const auto folder = found ? found->parent_path() : platform_.programFolder;
    helpDocument_ = QDir(QtFileName(folder)).filePath(text::kHelpDocument);

    changeTimer_.setSingleShot(true);
    connect(&changeTimer_, &QTimer::timeout, this, [this] {
        guard_.Run([this] { session_.Advance(platform_.clock->Now()); });
        // A timer that came a moment early did nothing: it waits again.
        ArmChangeTimer();
    });
    session_.AddListener(*this);
}

MainWindow::~MainWindow() {
    session_.RemoveListener(*this);
    changeTimer_.stop();
    if (platform_.help != nullptr) {
        platform_.help->CloseHelp();
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
        // The menu bar's width is the window's least one, and the panel beside it
        // has its new captions once the change has reached every window.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (started_ && session_.Loaded()) {
                    AdjustMainWindow();
                }
            },
            Qt::QueuedConnection);
    }
}

void MainWindow::SetPictureCommands(bool enabled) {
    saveAction_->setEnabled(enabled);
    sheetMenu_->setEnabled(enabled);
    copyAction_->setEnabled(enabled);
    viewMenu_->setEnabled(enabled);
}

void MainWindow::ShowHelpContents() {
    if (platform_.help != nullptr) {
        platform_.help->ShowHelp(this, helpDocument_);
    }
}

void MainWindow::CatalogOpened() {
    ArmChangeTimer();
}

void MainWindow::Busy(bool busy) {
    if (platform_.cursor == nullptr) {
        return;
    }
    if (busy) {
        platform_.cursor->BeginWait();
    } else {
        platform_.cursor->EndWait();
    }
}

void MainWindow::CharFileMissing() {
    platform_.messages->WarningBeep();
    platform_.messages->Warning(this, Texts::Warning(), Texts::NoFile());
}

void MainWindow::NoEntryForFile() {
    platform_.messages->WarningBeep();
    platform_.messages->Warning(this, Texts::Warning(),
                                Texts::NoEntry().arg(QtFileName(session_.CharFile().filename())));
}

void MainWindow::LoadStarted() {
    SetPictureCommands(true);
    ShowHint();
}

void MainWindow::PictureComposed() {
    pictureView_->SetPicture(session_.Screen(), session_.Zoom());
    pictureView_->Name(QString::fromStdString(session_.EntryName(session_.Entry())));
}

void MainWindow::EyesDrawn(int, int, PixelRect area) {
    pictureView_->DrawRect(session_.Screen(), area, session_.Zoom());
}

void MainWindow::MouthDrawn(int, int, PixelRect area) {
    pictureView_->DrawRect(session_.Screen(), area, session_.Zoom());
}

void MainWindow::EntryLoaded() {
    ShowTitle();
    AdjustMainWindow();
}

void MainWindow::PictureCleared() {
    pictureView_->Clear();
    SetPictureCommands(false);
    ShowHint();
}

void MainWindow::ZoomChanged() {
    // The zoom items are one exclusive group.
    zoomActions_[static_cast<size_t>(session_.Zoom() - session::kMinZoom)]->setChecked(true);
}

void MainWindow::BlinkScheduleChanged() {
    ArmChangeTimer();
}

void MainWindow::ArmChangeTimer() {
    const std::optional<int64_t> next = session_.NextChange();
    if (!next) {
        changeTimer_.stop();
        return;
    }
    const int64_t wait = *next - platform_.clock->Now();
    changeTimer_.start(
        static_cast<int>(std::clamp<int64_t>(wait, 0, std::numeric_limits<int>::max())));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    // The first-show steps place the control panel beside this window, so they
    // wait until the window system has put the window on the screen: a window
    // manager decides its place, and its frame, only then.
    QWindow* window = windowHandle();
    if (window != nullptr && !window->isExposed()) {
        window->installEventFilter(this);
        return;
    }
    QMetaObject::invokeMethod(this, &MainWindow::CameOnScreen, Qt::QueuedConnection);
}

void MainWindow::StartOnce() {
    if (!started_) {
        Start();
        started_ = true;
    }
}

void MainWindow::CameOnScreen() {
    StartOnce();
    if (!onScreen_) {
        onScreen_ = true;
        // The start fitted the window before it had a frame of the system's.
        KeepDeviceFrameOnMonitor(this);
        Q_EMIT OnScreen();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) {
        Q_EMIT Closed();
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ShowHint();
    Q_EMIT Resized();
}

}  // namespace pelmora::ui
