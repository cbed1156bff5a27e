#include "ui/platform/HelpViewer.h"

#include <functional>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

#include "ui/Language.h"
#include "ui/Texts.h"
#include "ui/platform/FontSetup.h"

namespace pelmora::ui {

namespace {

// The help window: shows the document again, in the new language, when the
// interface's language changes. The application hears of every change once the
// new language is in force.
class HelpWindow : public QTextBrowser {
  public:
    explicit HelpWindow(std::function<void()> languageChanged)
        : languageChanged_(std::move(languageChanged)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange) {
            languageChanged_();
        }
        return QTextBrowser::eventFilter(watched, event);
    }

  private:
    std::function<void()> languageChanged_;
};

}  // namespace

HelpViewer::HelpViewer(Messages* messages) : messages_(messages) {}

HelpViewer::~HelpViewer() = default;

QString HelpViewer::DocumentFor(const QString& helpFile) {
    const QFileInfo info(helpFile);
    const QDir folder = info.dir();
    const QString plain = info.completeBaseName() + QStringLiteral(".html");
    // The plain name is the source language's document; a translation's has its
    // language's code added: Pelmora_C_en.html.
    const QString language = CurrentLanguage();
    if (language != kSourceLanguage) {
        for (const QString& code : {language, kFallbackLanguage}) {
            const QString translated = folder.filePath(info.completeBaseName() + QLatin1Char('_') +
                                                       code + QStringLiteral(".html"));
            if (QFileInfo(translated).isFile()) {
                return translated;
            }
        }
    }
    return folder.filePath(plain);
}

void HelpViewer::WinHelp(QWidget* owner, const QString& helpFile, int command) {
    if (command == kHelpQuit) {
        if (window_) {
            window_->close();
            window_.reset();
        }
        return;
    }
    if (command != kHelpContents) {
        return;
    }
    const QString document = DocumentFor(helpFile);
    if (!QFileInfo(document).isFile()) {
        if (messages_ != nullptr) {
            messages_->Warning(owner, text::kAppTitle,
                               Texts::NoHelp().arg(QDir::toNativeSeparators(document)));
        }
        return;
    }
    helpFile_ = helpFile;
    if (!window_) {
        window_ = std::make_unique<HelpWindow>([this] { FollowLanguage(); });
        window_->setFont(UiFont(Px(21)));
        window_->setOpenExternalLinks(true);
        window_->resize(Px(960), Px(840));
        // Escape closes the window, as it closes a dialog.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
        QObject::connect(escape, &QShortcut::activated, window_.get(), &QWidget::close);
    }
    ShowDocument(document);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void HelpViewer::ShowDocument(const QString& document) {
    // From its start, with no way back to another document: the history's first
    // document would be the language's shown first.
    window_->clearHistory();
    window_->setSource(QUrl::fromLocalFile(document));
    window_->verticalScrollBar()->setValue(0);
    const QString title = window_->documentTitle();
    window_->setWindowTitle(title.isEmpty() ? text::kAppTitle : title);
}

void HelpViewer::FollowLanguage() {
    const QString document = DocumentFor(helpFile_);
    if (window_ && QFileInfo(document).isFile() &&
        window_->source() != QUrl::fromLocalFile(document)) {
        ShowDocument(document);
    }
}

}  // namespace pelmora::ui
