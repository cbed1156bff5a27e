// The main window: its layout and menus, the first showing, help, the timer of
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

    BuildMenus();
    AddKeys();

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

QAction* MainWindow::AddItem(QMenu* menu, const QString& name,
                             const std::function<void()>& command) {
    QAction* item = menu->addAction(QString());
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, [this, command] { guard_.Run(command); });
    return item;
}

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setFont(font());
    auto addMenu = [this, bar](const QString& name) {
        QMenu* menu = bar->addMenu(QString());
        menu->setObjectName(name);
        menu->setFont(font());
        return menu;
    };

    fileMenu_ = addMenu(QStringLiteral("fileMenu"));
    openAction_ = AddItem(fileMenu_, QStringLiteral("openAction"), [this] { Open(); });
    saveAction_ = AddItem(fileMenu_, QStringLiteral("saveAction"), [this] { saveCopy_.Save(); });
    saveAnimationAction_ = AddItem(fileMenu_, QStringLiteral("saveAnimationAction"),
                                   [this] { saveCopy_.SaveAnimation(); });
    fileMenu_->addSeparator();
    closeAction_ = AddItem(fileMenu_, QStringLiteral("closeAction"), [this] { close(); });

    editMenu_ = addMenu(QStringLiteral("editMenu"));
    copyAction_ = AddItem(editMenu_, QStringLiteral("copyAction"), [this] { saveCopy_.Copy(); });

    viewMenu_ = addMenu(QStringLiteral("viewMenu"));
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

    optionsMenu_ = addMenu(QStringLiteral("optionsMenu"));
    followAction_ = optionsMenu_->addAction(QString());
    followAction_->setObjectName(QStringLiteral("followAction"));
    followAction_->setCheckable(true);
    followAction_->setChecked(session_.FollowMainWindow());
    connect(followAction_, &QAction::toggled, this,
            [this](bool follow) { session_.SetFollowMainWindow(follow); });
    languageMenu_ = optionsMenu_->addMenu(QString());
    languageMenu_->setObjectName(QStringLiteral("languageMenu"));
    languageMenu_->setFont(font());
    languageGroup_ = new QActionGroup(this);
    languageGroup_->setExclusive(true);

    helpMenu_ = addMenu(QStringLiteral("helpMenu"));
    helpContentsAction_ =
        AddItem(helpMenu_, QStringLiteral("helpContentsAction"), [this] { ShowHelpContents(); });
    helpMenu_->addSeparator();
    aboutAction_ =
        AddItem(helpMenu_, QStringLiteral("aboutAction"), [this] { Q_EMIT AboutAsked(); });

    Retranslate();
    // The animation's save goes with the picture's save: whatever enables or
    // disables one does the other.
    connect(saveAction_, &QAction::enabledChanged, saveAnimationAction_, &QAction::setEnabled);
    SetPictureCommands(false);
}

void MainWindow::Retranslate() {
    fileMenu_->setTitle(tr("ﾌｧｲﾙ(&F)"));
    openAction_->setText(tr("開く(&O)..."));
    saveAction_->setText(tr("名前を付けて保存(&A)..."));
    saveAnimationAction_->setText(tr("アニメーションGIFで保存(&G)..."));
    closeAction_->setText(tr("閉じる(&X)"));
    editMenu_->setTitle(tr("編集(&E)"));
    copyAction_->setText(tr("ｺﾋﾟｰ(&C)"));
    viewMenu_->setTitle(tr("表示(&V)"));
    optionsMenu_->setTitle(tr("ｵﾌﾟｼｮﾝ(&O)"));
    followAction_->setText(tr("ｺﾝﾊﾟﾈの自動追従(&C)"));
    languageMenu_->setTitle(tr("言語(&L)"));
    helpMenu_->setTitle(tr("ﾍﾙﾌﾟ(&H)"));
    helpContentsAction_->setText(tr("目次(&C)"));
    aboutAction_->setText(tr("ﾊﾞｰｼﾞｮﾝ情報(&A)..."));
    ShowTitle();
    ShowHint();
}

void MainWindow::OfferLanguages(const QList<std::pair<QString, QString>>& languages,
                                const QString& current) {
    for (QAction* item : languageGroup_->actions()) {
        languageGroup_->removeAction(item);
        delete item;
    }
    for (const auto& [code, name] : languages) {
        QAction* item = languageMenu_->addAction(name);
        item->setObjectName(QStringLiteral("language_%1Action").arg(code));
        item->setCheckable(true);
        item->setChecked(code == current);
        languageGroup_->addAction(item);
        connect(item, &QAction::triggered, this, [this, code] { Q_EMIT LanguageChosen(code); });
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
    const std::vector<std::string> names = session_.EntryNames();
    const auto entry = static_cast<size_t>(session_.Entry());
    pictureView_->Name(entry < names.size() ? QString::fromStdString(names[entry]) : QString());
}

void MainWindow::EyesDrawn(int, int, PixelRect area) {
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
    ShowHint();
    Q_EMIT Resized();
}

}  // namespace pelmora::ui
