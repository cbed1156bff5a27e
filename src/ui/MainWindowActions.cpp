// The main window's commands, made as actions first and then put on the menus,
// with their keys: Ctrl+O, Ctrl+S, Ctrl+C, F1, Ctrl+1 to Ctrl+4 for the zoom
// factors, Ctrl+G for the gallery, and, without a menu item, Ctrl+plus and Ctrl+minus to zoom by
// one step and Page Up and Page Down to step through the entries.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <utility>

#include "ui/GalleryWindow.h"
#include "ui/MainWindow.h"

namespace pelmora::ui {

namespace {

// Builds the main window's commands as actions, hangs them on the menus and gives them their
// captions. The constructor runs CreateActions, CreateMenus and Retranslate in that order, since
// the menus take finished actions and the captions go onto finished menus and actions. Commands
// made through NewAction run inside guard_, and their work is left to the session, to saveCopy_ or
// to whoever listens to the window's signals. Retranslate runs again at each language change, so
// actions and menus are made once and only their texts are replaced.
constexpr int kPercentPerZoom = 100;

}  // namespace

// The action belongs to the window and has no caption yet; the name identifies it whatever the
// language. An empty key list leaves it without a shortcut. The command is captured by value
// because the caller's temporary is gone long before the action is triggered.
QAction* MainWindow::NewAction(const QString& name, const QList<QKeySequence>& keys,
                               const std::function<void()>& command) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, [this, command] { guard_.Run(command); });
    return action;
}

void MainWindow::CreateActions() {
    openAction_ = NewAction(QStringLiteral("openAction"), {QKeySequence(Qt::CTRL | Qt::Key_O)},
                            [this] { Open(); });
    saveAction_ = NewAction(QStringLiteral("saveAction"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
                            [this] { saveCopy_.Save(); });
    saveAnimationAction_ =
        NewAction(QStringLiteral("saveAnimationAction"), {}, [this] { saveCopy_.SaveAnimation(); });
    // The animation's save goes with the picture's save: whatever enables or
    // disables one does the other.
    connect(saveAction_, &QAction::enabledChanged, saveAnimationAction_, &QAction::setEnabled);
    // Slots count from 0 in names and commands but from 1 in captions: slot 0 is sheet0Action, and
    // Retranslate writes 1 into its text.
    for (int slot = 0; slot < kMaxSlots; ++slot) {
        sheetActions_[static_cast<size_t>(slot)] =
            NewAction(QStringLiteral("sheet%1Action").arg(slot), {},
                      [this, slot] { saveCopy_.SaveExpressionSheet(slot); });
    }
    closeAction_ = NewAction(QStringLiteral("closeAction"), {}, [this] { close(); });
    copyAction_ = NewAction(QStringLiteral("copyAction"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
                            [this] { saveCopy_.Copy(); });

    zoomGroup_ = new QActionGroup(this);
    zoomGroup_->setExclusive(true);
    // One key for each zoom factor, indexed from kMinZoom. Widening the zoom range beyond four
    // factors needs more keys here, or the index runs past the array.
    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
    for (int zoom = session::kMinZoom; zoom <= session::kMaxZoom; ++zoom) {
        const auto index = static_cast<size_t>(zoom - session::kMinZoom);
        QAction* item =
            NewAction(QStringLiteral("zoom%1Action").arg(zoom * kPercentPerZoom),
                      {QKeySequence(Qt::CTRL | digits[index])}, [this, zoom] { ChooseZoom(zoom); });
        // A factor of 2 gives the object name zoom200Action and the caption 200%. The last percent
        // sign has no digit after it, so arg leaves it as text. Retranslate does not touch these
        // captions, which read the same in every language.
        item->setText(QStringLiteral("%1%").arg(zoom * kPercentPerZoom));
        item->setData(zoom);
        item->setCheckable(true);
        zoomGroup_->addAction(item);
        zoomActions_[index] = item;
    }
    // Made without NewAction, as it has no command of its own here: the panel listens to its
    // checked state.
    panelAction_ = new QAction(this);
    panelAction_->setObjectName(QStringLiteral("panelAction"));
    panelAction_->setCheckable(true);
    galleryAction_ = NewAction(QStringLiteral("galleryAction"),
                               {QKeySequence(Qt::CTRL | Qt::Key_G)}, [this] { ShowGallery(); });
    // No anchor is passed, so the centre of the picture area stays where it was. The two zoom
    // actions below each hold a copy of this lambda, which lives only until the method returns.
    auto zoomStep = [this](int step) {
        Zoom([this, step] { return session_.ZoomStep(step); }, std::nullopt);
    };
    // Ctrl+equal is taken too, because on many keyboards plus is the shifted equal key and would
    // otherwise need Shift as well.
    zoomInAction_ =
        NewAction(QStringLiteral("zoomInAction"),
                  {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                  [zoomStep] { zoomStep(1); });
    zoomOutAction_ =
        NewAction(QStringLiteral("zoomOutAction"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                  [zoomStep] { zoomStep(-1); });

    followAction_ = new QAction(this);
    followAction_->setObjectName(QStringLiteral("followAction"));
    followAction_->setCheckable(true);
    // Set before toggled is connected, so showing the session's present choice does not write it
    // back to the session.
    followAction_->setChecked(session_.FollowMainWindow());
    connect(followAction_, &QAction::toggled, this,
            [this](bool follow) { session_.SetFollowMainWindow(follow); });
    motionGroup_ = new QActionGroup(this);
    motionGroup_->setExclusive(true);
    // The order here is the order in the menu, and Retranslate pairs its captions with these items
    // by position; change both together.
    const std::pair<const char*, Motion> motions[] = {
        {"motionBlinkAction", Motion::Blink},
        {"motionTalkAction", Motion::Talk},
        {"motionBothAction", Motion::Both},
    };
    for (const auto& [name, motion] : motions) {
        QAction* item =
            NewAction(QLatin1String(name), {}, [this, motion] { session_.SetMotionKind(motion); });
        item->setCheckable(true);
        // Checking an item from code does not emit triggered, so this start state sets nothing in
        // the session.
        item->setChecked(session_.MotionKind() == motion);
        motionGroup_->addAction(item);
    }
    // Stays empty until OfferLanguages fills it.
    languageGroup_ = new QActionGroup(this);
    languageGroup_->setExclusive(true);

    helpContentsAction_ = NewAction(QStringLiteral("helpContentsAction"),
                                    {QKeySequence(Qt::Key_F1)}, [this] { ShowHelpContents(); });
    aboutAction_ = NewAction(QStringLiteral("aboutAction"), {}, [this] { Q_EMIT AboutAsked(); });

    // The spin button's steps, while the panel that has it is shown.
    previousEntryAction_ =
        NewAction(QStringLiteral("previousEntryAction"), {QKeySequence(Qt::Key_PageUp)},
                  [this] { Q_EMIT EntryStepKey(-1); });
    nextEntryAction_ =
        NewAction(QStringLiteral("nextEntryAction"), {QKeySequence(Qt::Key_PageDown)},
                  [this] { Q_EMIT EntryStepKey(1); });
}

void MainWindow::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setFont(font());
    // Menus start with an empty title, which Retranslate fills in. A null parent puts the menu on
    // the menu bar, any other makes it a submenu.
    auto addMenu = [this](QMenu* parent, const QString& name) {
        QMenu* menu =
            parent != nullptr ? parent->addMenu(QString()) : menuBar()->addMenu(QString());
        menu->setObjectName(name);
        menu->setFont(font());
        return menu;
    };

    fileMenu_ = addMenu(nullptr, QStringLiteral("fileMenu"));
    fileMenu_->addAction(openAction_);
    fileMenu_->addAction(saveAction_);
    fileMenu_->addAction(saveAnimationAction_);
    sheetMenu_ = addMenu(fileMenu_, QStringLiteral("sheetMenu"));
    for (QAction* item : sheetActions_) {
        sheetMenu_->addAction(item);
    }
    // One item for each character of the picture shown.
    connect(sheetMenu_, &QMenu::aboutToShow, this, [this] {
        for (size_t slot = 0; slot < sheetActions_.size(); ++slot) {
            sheetActions_[slot]->setVisible(static_cast<int>(slot) < session_.LoadedSlots());
        }
    });
    fileMenu_->addSeparator();
    fileMenu_->addAction(closeAction_);

    editMenu_ = addMenu(nullptr, QStringLiteral("editMenu"));
    editMenu_->addAction(copyAction_);

    viewMenu_ = addMenu(nullptr, QStringLiteral("viewMenu"));
    viewMenu_->addActions(zoomGroup_->actions());
    viewMenu_->addSeparator();
    viewMenu_->addAction(panelAction_);
    viewMenu_->addAction(galleryAction_);

    optionsMenu_ = addMenu(nullptr, QStringLiteral("optionsMenu"));
    optionsMenu_->addAction(followAction_);
    motionMenu_ = addMenu(optionsMenu_, QStringLiteral("motionMenu"));
    motionMenu_->addActions(motionGroup_->actions());
    languageMenu_ = addMenu(optionsMenu_, QStringLiteral("languageMenu"));

    helpMenu_ = addMenu(nullptr, QStringLiteral("helpMenu"));
    helpMenu_->addAction(helpContentsAction_);
    helpMenu_->addSeparator();
    helpMenu_->addAction(aboutAction_);

    // Keys without a menu item act on the whole window.
    // The gallery's key works before any picture is shown, while the View menu
    // is still off.
    addActions(
        {zoomInAction_, zoomOutAction_, previousEntryAction_, nextEntryAction_, galleryAction_});
    // The zoom keys work when the View menu does.
    auto followView = [this] {
        const bool enabled = viewMenu_->isEnabled();
        zoomGroup_->setEnabled(enabled);
        zoomInAction_->setEnabled(enabled);
        zoomOutAction_->setEnabled(enabled);
    };
    connect(viewMenu_->menuAction(), &QAction::enabledChanged, this, followView);
}

// The catalog is asked for first, so an error thrown there reaches the guard before a window is
// made. Later calls reuse the same window, and raising and activating it brings it forward when it
// is already open behind others.
void MainWindow::ShowGallery() {
    session_.RequireCatalog();
    if (gallery_ == nullptr) {
        gallery_ = new GalleryWindow(*this, session_, guard_);
    }
    gallery_->show();
    gallery_->raise();
    gallery_->activateWindow();
}

void MainWindow::Retranslate() {
    fileMenu_->setTitle(tr("ﾌｧｲﾙ(&F)"));
    openAction_->setText(tr("開く(&O)..."));
    saveAction_->setText(tr("名前を付けて保存(&A)..."));
    saveAnimationAction_->setText(tr("アニメーションGIFで保存(&G)..."));
    sheetMenu_->setTitle(tr("表情一覧を保存(&E)"));
    for (size_t slot = 0; slot < sheetActions_.size(); ++slot) {
        sheetActions_[slot]->setText(tr("ｷｬﾗｸﾀ%1...").arg(slot + 1));
    }
    closeAction_->setText(tr("閉じる(&X)"));
    editMenu_->setTitle(tr("編集(&E)"));
    copyAction_->setText(tr("ｺﾋﾟｰ(&C)"));
    viewMenu_->setTitle(tr("表示(&V)"));
    panelAction_->setText(tr("ｺﾝﾄﾛｰﾙﾊﾟﾈﾙ(&P)"));
    galleryAction_->setText(tr("ギャラリー(&G)"));
    optionsMenu_->setTitle(tr("ｵﾌﾟｼｮﾝ(&O)"));
    followAction_->setText(tr("ｺﾝﾊﾟﾈの自動追従(&C)"));
    motionMenu_->setTitle(tr("ｱﾆﾒｰｼｮﾝの動き(&M)"));
    // QT_TR_NOOP only marks the texts for the translation tools; tr looks them up in the loop, in
    // the language then in force. There must be a name for each item of the motion group.
    const char* motionNames[] = {QT_TR_NOOP("瞬き(&B)"), QT_TR_NOOP("口の動き(&T)"),
                                 QT_TR_NOOP("瞬きと口の動き(&A)")};
    for (qsizetype i = 0; i < motionGroup_->actions().size(); ++i) {
        motionGroup_->actions()[i]->setText(tr(motionNames[i]));
    }
    languageMenu_->setTitle(tr("言語(&L)"));
    helpMenu_->setTitle(tr("ﾍﾙﾌﾟ(&H)"));
    helpContentsAction_->setText(tr("目次(&C)"));
    aboutAction_->setText(tr("ﾊﾞｰｼﾞｮﾝ情報(&A)..."));
    // The title and the hint depend on what is shown as well as on the language, so their own
    // methods work them out again.
    ShowTitle();
    ShowHint();
}

void MainWindow::OfferLanguages(const QList<std::pair<QString, QString>>& languages,
                                const QString& current) {
    // actions() returns a list of its own, so items can leave the group during the loop. Deleting
    // an action also takes it off the menu, so a second call replaces the languages instead of
    // adding to them.
    for (QAction* item : languageGroup_->actions()) {
        languageGroup_->removeAction(item);
        delete item;
    }
    for (const auto& [code, name] : languages) {
        QAction* item = languageMenu_->addAction(name);
        item->setObjectName(QStringLiteral("language_%1Action").arg(code));
        item->setCheckable(true);
        // When no code equals the current one, no item is checked.
        item->setChecked(code == current);
        languageGroup_->addAction(item);
        // Uses triggered, which only a user's choice emits, so checking the current language above
        // does not announce a choice.
        connect(item, &QAction::triggered, this, [this, code] { Q_EMIT LanguageChosen(code); });
    }
}

}  // namespace pelmora::ui
