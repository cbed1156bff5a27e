// The main window: its layout and menus, the first showing, zoom, help, the about
// box, follow mode and the close sequence.
#include "ui/U_Main.h"

#include <new>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QMenuBar>
#include <QScrollArea>
#include <QShowEvent>
#include <QWindow>

#include "base/DataFolders.h"
#include "base/Errors.h"
#include "ui/MainImage.h"
#include "ui/Texts.h"
#include "ui/U_Cntl.h"
#include "ui/U_about.h"
#include "ui/platform/FileNames.h"
#include "ui/platform/FontSetup.h"
#include "ui/platform/HelpViewer.h"
#include "ui/platform/WaitCursor.h"

namespace pelmora::ui {

namespace {

constexpr int kDesignedWidth = 448;
constexpr int kDesignedHeight = 336;
constexpr int kFontHeight = 18;

}  // namespace

// The order matters at the end: FormCreate turns the bare name in HelpFile into a full path, so
// HelpFile must be set first. The control panel is not known yet; it arrives with SetForms.
TMainForm::TMainForm(const pelmora::ui::Platform& platform, QStringList arguments)
    : platform_(platform), arguments_(std::move(arguments)) {
    setWindowTitle(text::kAppTitle);
    setFont(UiFont(Px(kFontHeight)));
    resize(Px(kDesignedWidth), Px(kDesignedHeight));

    MainImg = new TMainImage;
    ScrollBox = new QScrollArea(this);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture widget keeps the size it sets itself, and scroll bars appear when it is larger
    // than the view.
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setBackgroundRole(QPalette::Dark);
    ScrollBox->viewport()->setBackgroundRole(QPalette::Dark);
    ScrollBox->viewport()->setAutoFillBackground(true);
    ScrollBox->setWidget(MainImg);
    MainImg->setAutoFillBackground(false);
    setCentralWidget(ScrollBox);

    BuildMenus();
    AddKeys();

    OpenFileName = text::kOpenFileName;
    HelpFile = text::kHelpFileName;
    FormCreate();
}

TMainForm::~TMainForm() {
    FormDestroy();
}

// Must be called before the first-show steps run, since FormShow uses cntl_ without testing it.
void TMainForm::SetForms(TCntlForm* cntl, TAboutForm* about) {
    cntl_ = cntl;
    about_ = about;
}

// The action keeps its own copy of the handler and runs it through Guarded, because an exception
// must not travel out of a slot into Qt's event loop.
QAction* TMainForm::AddItem(QMenu* menu, const QString& caption,
                            const std::function<void()>& handler) {
    QAction* item = menu->addAction(caption);
    connect(item, &QAction::triggered, this, [this, handler] { Guarded(handler); });
    return item;
}

void TMainForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setFont(font());
    auto addMenu = [this, bar](const QString& caption) {
        QMenu* menu = bar->addMenu(caption);
        menu->setFont(font());
        return menu;
    };

    MnFile = addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    MnOpen = AddItem(MnFile, QStringLiteral("開く(&O)..."), [this] { MnOpenClick(); });
    MnSave = AddItem(MnFile, QStringLiteral("名前を付けて保存(&A)..."), [this] { MnSaveClick(); });
    MnAnimate = AddAnimateItem();
    N1 = MnFile->addSeparator();
    MnQuit = AddItem(MnFile, QStringLiteral("閉じる(&X)"), [this] { MnQuitClick(); });

    MnEdit = addMenu(QStringLiteral("編集(&E)"));
    MnCopy = AddItem(MnEdit, QStringLiteral("ｺﾋﾟｰ(&C)"), [this] { MnCopyClick(); });

    MnDisplay = addMenu(QStringLiteral("表示(&V)"));
    zoomGroup_ = new QActionGroup(this);
    zoomGroup_->setExclusive(true);
    // Pointers to the member fields, so that the loop fills Mn100 to Mn400 itself. The tag is the
    // zoom factor and is stored as the item's data: tag 3 gives the caption "300%".
    QAction** zoomItems[] = {&Mn100, &Mn200, &Mn300, &Mn400};
    for (int tag = 1; tag <= 4; ++tag) {
        QAction*& item = *zoomItems[tag - 1];
        item = MnDisplay->addAction(QStringLiteral("%1%").arg(tag * 100));
        item->setData(tag);
        item->setCheckable(true);
        zoomGroup_->addAction(item);
        connect(item, &QAction::triggered, this,
                [this, item] { Guarded([this, item] { MnSizeClick(item); }); });
    }
    // setChecked raises toggled but not triggered, so no zoom handler runs while the window is
    // still being built.
    Mn100->setChecked(true);

    MnOpt = addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
    MnCntl = MnOpt->addAction(QStringLiteral("ｺﾝﾊﾟﾈの自動追従(&C)"));
    MnCntl->setData(0);
    MnCntl->setCheckable(true);
    MnCntl->setChecked(true);
    connect(MnCntl, &QAction::triggered, this, [this] { Guarded([this] { MnCntlClick(); }); });

    MnHekp = addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    MnIndex = AddItem(MnHekp, QStringLiteral("目次(&C)"), [this] { MnIndexClick(); });
    N2 = MnHekp->addSeparator();
    MnAbout = AddItem(MnHekp, QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."), [this] { MnAboutClick(); });

    // There is no picture yet to save, copy or zoom.
    MnSave->setEnabled(false);
    MnCopy->setEnabled(false);
    MnDisplay->setEnabled(false);
}

// The search is for the document that DocumentFor names, while HelpFile keeps its own file name
// and only gains the folder.
void TMainForm::FormCreate() {
    // The help file lies in the first data folder that has its document, else
    // beside the program.
    const auto document =
        FindDataFile(platform_.DataFolders(), HelpViewer::DocumentFor(HelpFile).toStdString());
    const auto folder = document ? document->parent_path() : platform_.programFolder;
    HelpFile = QDir(QtFileName(folder)).filePath(HelpFile);
}

// Runs once, through RunFormShow: opens the catalog, then fills the entry list and wires the
// panel's rows and sliders to this window. The wait cursor lasts until the function returns.
void TMainForm::FormShow() {
    WaitCursor wait(platform_.cursor);
    try {
        catalog_.emplace(Catalog::OpenFirst(platform_.DataFolders()));
    } catch (const std::exception& error) {
        // Without a catalog the remaining steps are skipped, so the entry list stays unfilled. The
        // message is kept as well as shown.
        catalogError_ = QString::fromUtf8(error.what());
        ShowError(error);
        return;
    }
    // An exception in one of these steps is shown and skips the steps after it.
    Guarded([this] {
        QStringList names;
        for (int i = 0; i < kEntryCount; ++i) {
            names << QString::fromStdString(catalog_->EntryNameUtf8(i));
        }
        cntl_->FillEntries(names);

        // Indexed by character slot: Panel4 is slot 0, Panel3 slot 1 and Panel2 slot 2, as the
        // panel's constructor assigns them.
        RowPanels = {cntl_->Panel4, cntl_->Panel3, cntl_->Panel2};
        // Three groups of three, faces, eyes, then mouths, each in slot order, so an index is
        // group × 3 + slot: the eye slider of slot 1 is 1 × 3 + 1 = 4, TrackBar5. A change of
        // order here must match the slots given in TCntlForm.
        Bars = {cntl_->TrackBar7, cntl_->TrackBar4, cntl_->TrackBar1,
                cntl_->TrackBar8, cntl_->TrackBar5, cntl_->TrackBar2,
                cntl_->TrackBar9, cntl_->TrackBar6, cntl_->TrackBar3};
        Scale = 1;
        CreateBlinkTimers();
        // SelectEntry blocks the combo box's signals, so this shows the first entry without
        // loading it.
        cntl_->SelectEntry(0);
        // With no argument or more than one, the first entry just stays selected.
        if (arguments_.size() == 1) {
            OpenCommandLine();
        }
    });
}

void TMainForm::FormClose() {
    // Hidden from here because the panel ignores close events of its own.
    if (cntl_ != nullptr) {
        cntl_->hide();
    }
}

void TMainForm::FormDestroy() {
    for (auto& timer : BlinkTimers) {
        timer.reset();
    }
    catalog_.reset();
    state_.Clear();
    bitmap_ = {};
    if (platform_.help != nullptr) {
        platform_.help->WinHelp(this, HelpFile, kHelpQuit);
    }
}

void TMainForm::FormResize() {
    // The test for cntl_ comes first because resize events can arrive before SetForms. After that
    // the panel follows only while it is visible and follow mode is checked: a frame starting at
    // 100 and 500 wide puts it at 600.
    if (cntl_ == nullptr || !cntl_->isVisible() || !MnCntl->isChecked()) {
        return;
    }
    cntl_->PlaceBeside();
}

void TMainForm::MnQuitClick() {
    close();
}

void TMainForm::MnSizeClick(QAction* sender) {
    ZoomTo(sender, std::nullopt);
}

void TMainForm::MnCntlClick() {
    // The action toggles its own check mark; nothing moves.
}

void TMainForm::MnIndexClick() {
    if (platform_.help != nullptr) {
        platform_.help->WinHelp(this, HelpFile, kHelpContents);
    }
}

void TMainForm::MnAboutClick() {
    if (about_ != nullptr) {
        about_->exec();
    }
}

// Menu items, the panel's handlers and the first-show steps run through here. An exception derived
// from std::exception ends the handler and becomes a message; other types pass on to the caller.
void TMainForm::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowError(error);
    }
}

void TMainForm::ShowError(const std::exception& error) {
    QString message = QString::fromUtf8(error.what());
    // The what() of a bad_alloc is a technical text of the C++ library, so the user gets a
    // readable message instead.
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        message = QStringLiteral("ﾒﾓﾘが足りません");
    }
    if (platform_.messages != nullptr) {
        platform_.messages->Error(this, text::kAppTitle, message);
    }
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events come again when the window is hidden and shown or restored; the first-show steps
    // belong to the first one only.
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
    // Queued, so that the steps start from the event loop after this show event has been handled.
    QMetaObject::invokeMethod(this, &TMainForm::RunFormShow, Qt::QueuedConnection);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // An Expose event also arrives when a window becomes hidden, hence the isExposed() test. The
    // filter then removes itself, as one exposure is enough.
    if (event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &TMainForm::RunFormShow, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::RunFormShow() {
    if (!formShowDone_) {
        FormShow();
        // Set also after a failed catalog, since FormShow then returns normally; opening it is not
        // tried a second time.
        formShowDone_ = true;
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
    // Closed is emitted only for a close that was accepted, while the panel is hidden before that
    // is decided.
    if (event->isAccepted()) {
        Q_EMIT Closed();
    }
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

}  // namespace pelmora::ui
