#include "ui/platform/HelpViewer.h"

#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

#include "ui/Language.h"
#include "ui/Texts.h"
#include "ui/platform/FontSetup.h"

namespace pelmora::ui {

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
    if (!window_) {
        window_ = std::make_unique<QTextBrowser>();
        window_->setFont(UiFont(Px(21)));
        window_->setOpenExternalLinks(true);
        window_->resize(Px(960), Px(840));
        // Escape closes the window, as it closes a dialog.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
        QObject::connect(escape, &QShortcut::activated, window_.get(), &QWidget::close);
    }
    window_->setSource(QUrl::fromLocalFile(document));
    window_->home();
    const QString title = window_->documentTitle();
    window_->setWindowTitle(title.isEmpty() ? text::kAppTitle : title);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace pelmora::ui
