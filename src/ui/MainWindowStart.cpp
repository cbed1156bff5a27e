// The main window's start: the catalog, the command line's arguments, what a
// first start shows (the demo set, or a line on how to open a game folder) and
// the window's title.
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <filesystem>
#include <system_error>

#include "base/Errors.h"
#include "ui/MainWindow.h"
#include "ui/Texts.h"
#include "ui/platform/FileNames.h"
#include "ui/platform/WaitCursor.h"

namespace pelmora::ui {

namespace {

constexpr int kHintMargin = 8;
// Where the demo set lies in a data folder.
constexpr char kDemoSubfolder[] = "demo";

// A name as the game gives its character files: Nc*.bin, in any case.
bool CharFileName(const QString& name) {
    return name.startsWith(QLatin1String("nc"), Qt::CaseInsensitive) &&
           name.endsWith(QLatin1String(".bin"), Qt::CaseInsensitive);
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

void MainWindow::Start() {
    WaitCursor wait(platform_.cursor);
    try {
        session_.OpenCatalog(platform_.DataFolders());
    } catch (const std::exception& error) {
        // A game folder on the command line may carry its own catalog.
        if (arguments_.isEmpty()) {
            guard_.ShowError(error);
            started_ = true;
            ShowHint();
            return;
        }
    }
    guard_.Run([this] {
        if (!arguments_.isEmpty()) {
            OpenArgument(arguments_.first());
        } else if (!startFolder_.isEmpty()) {
            session_.SelectEntry(startEntry_);
            if (session_.FollowMainWindow()) {
                Q_EMIT OpeningCommandLineFile();
            }
            session_.OpenGameFolder(CorePath(startFolder_));
        } else {
            ShowDemo();
        }
    });
    if (arguments_.size() > 1) {
        QStringList ignored = arguments_.mid(1);
        Refuse(
            tr("最初の引数だけを開きました。無視した引数: %1").arg(ignored.join(QLatin1Char(' '))));
    }
    started_ = true;
    ShowHint();
}

void MainWindow::OpenArgument(const QString& argument) {
    // A bare name lies in the current folder.
    const QString absolute = QFileInfo(argument).absoluteFilePath();
    const std::filesystem::path path = CorePath(absolute);
    if (IsFolder(path)) {
        const session::ViewerSession::FileCheck check = session_.CheckFolder(path);
        if (!check.entry) {
            Refuse(tr("ﾌｫﾙﾀﾞ %1 にはｶﾀﾛｸﾞ %2 のｷｬﾗｸﾀﾌｧｲﾙがありません")
                       .arg(absolute, QtFileName(check.catalog)));
            return;
        }
        session_.SelectEntry(*check.entry);
        Q_EMIT OpeningCommandLineFile();
        session_.OpenGameFolder(path);
        return;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Refuse(tr("ﾌｧｲﾙ %1 はありません").arg(absolute));
        return;
    }
    // A file named as character files are, but by no entry, is opened as the
    // open dialog opens it: the selected entry comes from its folder.
    const session::ViewerSession::FileCheck check = session_.CheckCharFile(path);
    if (!check.entry && !CharFileName(QFileInfo(absolute).fileName())) {
        // The game folder, and the catalog, stay as they were.
        Refuse(tr("ﾌｧｲﾙ %1 はｷｬﾗｸﾀﾌｧｲﾙではありません: ｶﾀﾛｸﾞ %2 のどのｴﾝﾄﾘもこの名前を使いません")
                   .arg(absolute, QtFileName(check.catalog)));
        return;
    }
    Q_EMIT OpeningCommandLineFile();
    session_.OpenCharFile(path);
}

void MainWindow::ShowDemo() {
    for (const std::filesystem::path& folder : platform_.DataFolders()) {
        const std::filesystem::path demo = folder / kDemoSubfolder;
        if (!IsFolder(demo)) {
            continue;
        }
        const session::ViewerSession::FileCheck check = session_.CheckFolder(demo);
        if (!check.entry) {
            continue;
        }
        session_.SelectEntry(*check.entry);
        if (session_.FollowMainWindow()) {
            Q_EMIT OpeningCommandLineFile();
        }
        demoFolder_ = CorePath(QFileInfo(QtFileName(demo)).absoluteFilePath());
        session_.OpenGameFolder(demoFolder_);
        return;
    }
}

void MainWindow::ShowTitle() {
    const bool demo = !demoFolder_.empty() && session_.Loaded() &&
                      session_.GameFolder() == demoFolder_.lexically_normal();
    setWindowTitle(demo ? tr("%1 - ﾃﾞﾓ").arg(text::kAppTitle) : text::kAppTitle);
}

void MainWindow::ShowHint() {
    if (hint_ == nullptr) {
        return;
    }
    // Laid out only when shown: wrapping the line is the first text a start
    // would lay out, before the picture it is not shown with.
    if (!started_ || session_.Loaded()) {
        hint_->hide();
        return;
    }
    hint_->setText(
        tr("ｹﾞｰﾑﾌｫﾙﾀﾞを開くには、[ﾌｧｲﾙ] の [開く] でそのｷｬﾗｸﾀﾌｧｲﾙ (Nc*.bin) を選びます"));
    const QWidget* area = scrollArea_->viewport();
    const int width = std::max(1, area->width() - 2 * kHintMargin);
    hint_->setGeometry(kHintMargin, kHintMargin, width, hint_->heightForWidth(width));
    hint_->show();
}

void MainWindow::Refuse(const QString& text) {
    platform_.messages->WarningBeep();
    platform_.messages->Warning(this, Texts::Warning(), text);
}

void MainWindow::StartWith(const QString& folder, int entry) {
    startFolder_ = folder;
    startEntry_ = entry;
}

}  // namespace pelmora::ui
