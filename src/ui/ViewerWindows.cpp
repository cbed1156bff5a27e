#include "ui/ViewerWindows.h"

#include <QAction>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>

#include "ui/AboutDialog.h"
#include "ui/ControlPanel.h"
#include "ui/Language.h"
#include "ui/MainWindow.h"
#include "ui/Texts.h"
#include "ui/WindowFit.h"
#include "ui/platform/FileNames.h"
#include "ui/platform/WindowFrame.h"

namespace pelmora::ui {

namespace {

// Puts a window at a place kept from an earlier run, moved onto the
// screen it was on, or the main screen when that one is gone. A window whose size
// is not yet its own (the main window takes the size of its picture as the start
// shows it, and the fit then keeps it whole) is only kept from leaving the screen
// with less than its least size on it; any other stays whole.
void PlaceKept(QWidget& window, std::optional<QPoint> topLeft, bool sizeIsFinal) {
    if (!topLeft) {
        return;
    }
    const QScreen* screen = QGuiApplication::screenAt(*topLeft);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    QSize size = OuterFrame(&window).size();
    if (!sizeIsFinal) {
        size = size.boundedTo(QSize(kFitMinimum, kFitMinimum));
    }
    const QPoint at(KeepWithin(topLeft->x(), size.width(), area.left(), area.width()),
                    KeepWithin(topLeft->y(), size.height(), area.top(), area.height()));
    window.move(at);
}

// Where a window's frame is, to be put back there with QWidget::move.
QPoint KeptPlace(const QWidget& window) {
    return window.frameGeometry().topLeft();
}

}  // namespace

ViewerWindows::ViewerWindows(const Platform& platform, const QStringList& arguments)
    : held_(platform.messages),
      platform_(platform),
      settingsFile_(platform.settingsFile),
      dataFolders_(platform.DataFolders()),
      session_(*platform.clock) {
    const std::unique_ptr<QSettings> settings = OpenSettings(settingsFile_);
    kept_ = ReadSettings(*settings);
    // The language before any window: each is made in it.
    ApplyLanguage(kept_.language.isEmpty() ? LanguageFor(QLocale::system().uiLanguages())
                                           : kept_.language);
    const QString settingsProblem = SettingsProblem(*settings);
    // The session first: the windows show its state as they are made.
    session_.SetFollowMainWindow(kept_.follow);
    session_.SetZoom(kept_.zoom);
    session_.SetAnimation(kept_.animation);
    if (platform_.messages != nullptr) {
        platform_.messages = &held_;
    }
    main_ = std::make_unique<MainWindow>(platform_, session_, arguments);
    // View › Control Panel works before the panel is made: it makes it.
    main_->PanelAction()->setChecked(kept_.panelShown);
    QObject::connect(main_->PanelAction(), &QAction::toggled, main_.get(), [this](bool wanted) {
        if (!panel_) {
            kept_.panelShown = wanted;
            Panel();
        }
    });
    // The about box is made when it is first asked for: the first picture does
    // not wait for it (its artwork loads Qt's image readers).
    QObject::connect(main_.get(), &MainWindow::AboutAsked, main_.get(), [this] { About().exec(); });
    main_->OfferLanguages(LanguageChoices(), CurrentLanguage());
    QObject::connect(main_.get(), &MainWindow::LanguageChosen, main_.get(),
                     [this](const QString& code) { kept_.language = ApplyLanguage(code); });
    Restore(kept_);
    // The main window hides the panel as it closes, before the program's end
    // closes what is still shown: a panel closed so would count as closed by
    // its close box, and not be wanted next time.
    QObject::connect(main_.get(), &MainWindow::Closed, main_.get(), [this] {
        if (panel_) {
            panel_->hide();
        }
    });
    QObject::connect(main_.get(), &MainWindow::OpeningCommandLineFile, main_.get(),
                     [this] { placePanelBeside_ = panel_ == nullptr; });
    // The first picture does not wait for the panel's widgets: the panel is made
    // once the main window is on the screen, and shows there at once.
    QObject::connect(main_.get(), &MainWindow::OnScreen, main_.get(), [this] {
        Panel();
        held_.Release();
    });
    // Settings that cannot be read or kept are told once, in a note that leaves
    // the windows free, as soon as the main window is on the screen.
    if (!settingsProblem.isEmpty()) {
        QMetaObject::invokeMethod(
            main_.get(),
            [main = main_.get(), settingsProblem] {
                auto* note = new QMessageBox(QMessageBox::Information, text::kAppTitle,
                                             settingsProblem, QMessageBox::Ok, main);
                note->setObjectName(QStringLiteral("settingsNote"));
                note->setAttribute(Qt::WA_DeleteOnClose);
                note->setWindowModality(Qt::NonModal);
                note->show();
            },
            Qt::QueuedConnection);
    }
}

void ViewerWindows::StartAndShow() {
    // What the start has to tell waits for the main window to be there.
    held_.Hold();
    main_->StartOnce();
    // Where the start showed no picture, the main window was not fitted: it is
    // kept whole at the size it has.
    if (kept_.mainWindow && !session_.Loaded()) {
        PlaceKept(*main_, KeptPlace(*main_), true);
    }
    main_->show();
}

ViewerWindows::~ViewerWindows() {
    WriteSettings(*OpenSettings(settingsFile_), Kept());
    about_.reset();
    panel_.reset();
    main_.reset();
}

void ViewerWindows::Restore(const ViewerSettings& kept) {
    main_->StartWith(kept.gameFolder, kept.entry);
    main_->Saving().Keep(kept.saveFolder, kept.saveFilter);
    PlaceKept(*main_, kept.mainWindow, false);
}

ControlPanel& ViewerWindows::Panel() {
    if (!panel_) {
        panel_ = std::make_unique<ControlPanel>(*main_, session_, platform_.messages);
        main_->FollowedBy(panel_.get());
        QObject::connect(panel_.get(), &ControlPanel::Framed, main_.get(),
                         &MainWindow::FollowerFramed);
        PlaceKept(*panel_, kept_.panel, true);
        if (placePanelBeside_) {
            panel_->PlaceBeside();
        }
        // A wanted panel shows now if the start showed an entry (or with the
        // main window, when that is not on the screen yet).
        panel_->SetWanted(kept_.panelShown);
    }
    return *panel_;
}

AboutDialog& ViewerWindows::About() {
    if (!about_) {
        about_ = std::make_unique<AboutDialog>(dataFolders_, main_.get());
    }
    return *about_;
}

ViewerSettings ViewerWindows::Kept() const {
    ViewerSettings kept = kept_;
    // The game folder and the entry are kept once an entry was shown.
    if (session_.Loaded()) {
        kept.gameFolder = QtFileName(session_.GameFolder());
        kept.entry = session_.Entry();
    }
    kept.zoom = session_.Zoom();
    kept.follow = session_.FollowMainWindow();
    kept.animation = session_.Animation();
    if (main_->Started()) {
        kept.mainWindow = KeptPlace(*main_);
    }
    if (panel_) {
        kept.panelShown = panel_->Wanted();
        kept.panel = KeptPlace(*panel_);
    }
    kept.saveFolder = main_->Saving().FolderKept();
    kept.saveFilter = main_->Saving().FilterKept();
    return kept;
}

}  // namespace pelmora::ui
