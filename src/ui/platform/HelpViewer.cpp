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

QString HelpViewer::DocumentFor(const QString& document) {
    const QFileInfo info(document);
    const QDir folder = info.dir();
    // A translation's name has its language's code added: Pelmora_C_en.html.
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
    return document;
}

void HelpViewer::CloseHelp() {
    if (window_) {
        window_->close();
        window_.reset();
    }
}

void HelpViewer::ShowHelp(QWidget* owner, const QString& document) {
    const QString shown = DocumentFor(document);
    if (!QFileInfo(shown).isFile()) {
        if (messages_ != nullptr) {
            messages_->Warning(owner, text::kAppTitle,
                               Texts::NoHelp().arg(QDir::toNativeSeparators(shown)));
        }
        return;
    }
    document_ = document;
    if (!window_) {
        window_ = std::make_unique<HelpWindow>([this] { FollowLanguage(); });
        window_->setFont(UiFont(Px(21)));
        window_->setOpenExternalLinks(true);
        window_->resize(Px(960), Px(840));
        // Escape closes the window, as it closes a dialog.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
        QObject::connect(escape, &QShortcut::activated, window_.get(), &QWidget::close);
    }
    ShowDocument(shown);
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
    const QString shown = DocumentFor(document_);
    if (window_ && QFileInfo(shown).isFile() && window_->source() != QUrl::fromLocalFile(shown)) {
        ShowDocument(shown);
    }
}

}  // namespace pelmora::ui
