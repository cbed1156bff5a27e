// The main window: its layout and menus, the first showing, help, the blink
// timers, what the session's changes show, and the close sequence.
#include "ui/MainWindow.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QMenuBar>
#include <QScrollArea>
#include <QShowEvent>
#include <QWindow>

#include "base/DataFolders.h"
#include "ui/PictureView.h"
#include "ui/Texts.h"
#include "ui/platform/FileNames.h"
#include "ui/platform/FontSetup.h"
#include "ui/platform/HelpViewer.h"
#include "ui/platform/WaitCursor.h"

namespace pelmora::ui {

namespace {

constexpr int kDesignedWidth = 448;
constexpr int kDesignedHeight = 336;
constexpr int kFontHeight = 18;
constexpr int kPercentPerZoom = 100;
// A timer's countdown to a deadline already past: it fires at once (an interval of
// 0 would keep it from firing at all).
constexpr int64_t kOverdueInterval = 1;

}  // namespace

MainWindow::MainWindow(const pelmora::ui::Platform& platform, session::ViewerSession& session,
                       QStringList arguments)
    : platform_(platform),
      session_(session),
      arguments_(std::move(arguments)),
      guard_(platform.messages, this) {
    setWindowTitle(text::kAppTitle);
    setFont(UiFont(Px(kFontHeight)));
    resize(Px(kDesignedWidth), Px(kDesignedHeight));

    pictureView_ = new PictureView;
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrollArea_->setWidgetResizable(false);
    scrollArea_->setBackgroundRole(QPalette::Dark);
    scrollArea_->viewport()->setBackgroundRole(QPalette::Dark);
    scrollArea_->viewport()->setAutoFillBackground(true);
    scrollArea_->setWidget(pictureView_);
    pictureView_->setAutoFillBackground(false);
    setCentralWidget(scrollArea_);

    BuildMenus();
    AddKeys();

    // The help file lies in the first data folder that has its document, else
    // beside the program.
    const auto document = FindDataFile(platform_.DataFolders(),
                                       HelpViewer::DocumentFor(text::kHelpFileName).toStdString());
    const auto folder = document ? document->parent_path() : platform_.programFolder;
    helpFile_ = QDir(QtFileName(folder)).filePath(text::kHelpFileName);

    blinkClock_.start();
    session_.AddListener(*this);
}

MainWindow::~MainWindow() {
    session_.RemoveListener(*this);
    for (auto& timer : blinkTimers_) {
        timer.reset();
    }
    if (platform_.help != nullptr) {
        platform_.help->WinHelp(this, helpFile_, kHelpQuit);
    }
}

QAction* MainWindow::AddItem(QMenu* menu, const QString& caption, const QString& name,
                             const std::function<void()>& command) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, [this, command] { guard_.Run(command); });
    return item;
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setFont(font());
    auto addMenu = [this, bar](const QString& caption, const QString& name) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(name);
        menu->setFont(font());
        return menu;
    };

    fileMenu_ = addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"), QStringLiteral("fileMenu"));
    openAction_ = AddItem(fileMenu_, QStringLiteral("開く(&O)..."), QStringLiteral("openAction"),
                          [this] { Open(); });
    saveAction_ = AddItem(fileMenu_, QStringLiteral("名前を付けて保存(&A)..."),
                          QStringLiteral("saveAction"), [this] { Save(); });
    saveAnimationAction_ =
        AddItem(fileMenu_, QStringLiteral("ｱﾆﾒｰｼｮﾝGIFで保存(&G)..."),
                QStringLiteral("saveAnimationAction"), [this] { SaveAnimation(); });
    fileMenu_->addSeparator();
    closeAction_ = AddItem(fileMenu_, QStringLiteral("閉じる(&X)"), QStringLiteral("closeAction"),
                           [this] { close(); });

    editMenu_ = addMenu(QStringLiteral("編集(&E)"), QStringLiteral("editMenu"));
    copyAction_ = AddItem(editMenu_, QStringLiteral("ｺﾋﾟｰ(&C)"), QStringLiteral("copyAction"),
                          [this] { Copy(); });

    viewMenu_ = addMenu(QStringLiteral("表示(&V)"), QStringLiteral("viewMenu"));
    zoomGroup_ = new QActionGroup(this);
    zoomGroup_->setExclusive(true);
    for (int zoom = session::kMinZoom; zoom <= session::kMaxZoom; ++zoom) {
        QAction* item = viewMenu_->addAction(QStringLiteral("%1%").arg(zoom * kPercentPerZoom));
        item->setObjectName(QStringLiteral("zoom%1Action").arg(zoom * kPercentPerZoom));
        item->setData(zoom);
        item->setCheckable(true);
        zoomGroup_->addAction(item);
        connect(item, &QAction::triggered, this,
                [this, zoom] { guard_.Run([this, zoom] { ChooseZoom(zoom); }); });
        zoomActions_[static_cast<size_t>(zoom - session::kMinZoom)] = item;
    }
    ZoomChanged();

    optionsMenu_ = addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"), QStringLiteral("optionsMenu"));
    followAction_ = optionsMenu_->addAction(QStringLiteral("ｺﾝﾊﾟﾈの自動追従(&C)"));
    followAction_->setObjectName(QStringLiteral("followAction"));
    followAction_->setCheckable(true);
    followAction_->setChecked(session_.FollowMainWindow());
    connect(followAction_, &QAction::toggled, this,
            [this](bool follow) { session_.SetFollowMainWindow(follow); });

    helpMenu_ = addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"), QStringLiteral("helpMenu"));
    helpContentsAction_ =
        AddItem(helpMenu_, QStringLiteral("目次(&C)"), QStringLiteral("helpContentsAction"),
                [this] { ShowHelpContents(); });
    helpMenu_->addSeparator();
    aboutAction_ = AddItem(helpMenu_, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."),
                           QStringLiteral("aboutAction"), [this] { Q_EMIT AboutAsked(); });

    // The animation's save goes with the picture's save: whatever enables or
    // disables one does the other.
    connect(saveAction_, &QAction::enabledChanged, saveAnimationAction_, &QAction::setEnabled);
    SetPictureCommands(false);
}

void MainWindow::SetPictureCommands(bool enabled) {
    saveAction_->setEnabled(enabled);
    copyAction_->setEnabled(enabled);
    viewMenu_->setEnabled(enabled);
}

void MainWindow::Start() {
    WaitCursor wait(platform_.cursor);
    try {
        session_.OpenCatalog(platform_.DataFolders());
    } catch (const std::exception& error) {
        guard_.ShowError(error);
        return;
    }
    guard_.Run([this] {
        if (arguments_.size() == 1) {
            OpenCommandLine();
        } else if (arguments_.isEmpty() && !startFolder_.isEmpty()) {
            session_.SelectEntry(startEntry_);
            if (session_.FollowMainWindow()) {
                Q_EMIT OpeningCommandLineFile();
            }
            session_.OpenGameFolder(CorePath(startFolder_));
        }
    });
}

void MainWindow::KeepSaveChoices(const QString& folder, int filterIndex) {
    saveFolder_ = folder;
    saveFilterIndex_ = filterIndex;
}

void MainWindow::StartWith(const QString& folder, int entry) {
    startFolder_ = folder;
    startEntry_ = entry;
}

void MainWindow::ShowHelpContents() {
    if (platform_.help != nullptr) {
        platform_.help->WinHelp(this, helpFile_, kHelpContents);
    }
}

void MainWindow::CatalogOpened() {
    CreateBlinkTimers();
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
    platform_.messages->Warning(this, text::kWarning, text::kNoFile);
}

void MainWindow::NoEntryForFile() {
    platform_.messages->WarningBeep();
    platform_.messages->Warning(this, text::kWarning,
                                text::kNoEntry.arg(QtFileName(session_.CharFile().filename())));
}

void MainWindow::LoadStarted() {
    SetPictureCommands(true);
}

void MainWindow::PictureComposed() {
    pictureView_->SetPicture(session_.Screen(), session_.Zoom());
}

void MainWindow::EyesDrawn(int, int, PixelRect area) {
    pictureView_->DrawRect(session_.Screen(), area, session_.Zoom());
}

void MainWindow::EntryLoaded() {
    AdjustMainWindow();
}

void MainWindow::PictureCleared() {
    pictureView_->Clear();
    SetPictureCommands(false);
}

void MainWindow::ZoomChanged() {
    // The zoom items are one exclusive group.
    zoomActions_[static_cast<size_t>(session_.Zoom() - session::kMinZoom)]->setChecked(true);
}

void MainWindow::CreateBlinkTimers() {
    for (int slot = 0; slot < kMaxSlots; ++slot) {
        auto timer = std::make_unique<WindowTimer>();
        timer->SetEnabled(false);
        timer->Tag = slot;
        timer->OnTimer = [this](WindowTimer* sender) {
            guard_.Run([this, sender] { session_.BlinkDue(sender->Tag); });
        };
        blinkTimers_[static_cast<size_t>(slot)] = std::move(timer);
    }
}

void MainWindow::BlinkScheduleChanged() {
    // Each timer counts down to its slot's deadline, or stands still.
    const int64_t now = blinkClock_.elapsed();
    for (int slot = 0; slot < kMaxSlots; ++slot) {
        WindowTimer* timer = blinkTimers_[static_cast<size_t>(slot)].get();
        if (timer == nullptr) {
            continue;
        }
        const std::optional<int64_t> deadline = session_.BlinkDeadline(slot, now);
        if (!deadline) {
            timer->SetEnabled(false);
            continue;
        }
        timer->SetInterval(static_cast<int>(std::max(*deadline - now, kOverdueInterval)));
        timer->SetEnabled(true);
    }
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
    QMetaObject::invokeMethod(this, &MainWindow::StartOnce, Qt::QueuedConnection);
}

void MainWindow::StartOnce() {
    if (!started_) {
        Start();
        started_ = true;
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
    Q_EMIT Resized();
}

}  // namespace pelmora::ui
