// The help viewer: takes the help file's full path and a command number. The help
// document is the HTML file of the same name beside it, shown in a window of its own,
// in the interface's language, also when that changes while it is open.
#pragma once

#include <memory>

#include <QString>

#include "ui/platform/Platform.h"

class QTextBrowser;

namespace pelmora::ui {

class HelpViewer : public Help {
  public:
    // `messages` tells the user when the help document is missing.
    explicit HelpViewer(Messages* messages);
    ~HelpViewer() override;

    // kHelpContents shows the document from its start; kHelpQuit closes the window.
    void WinHelp(QWidget* owner, const QString& helpFile, int command) override;

    // The document shown for a help file: the same path with ".html" for its
    // suffix, or its translation into the interface's language where there is one
    // (the same name with "_<language>" added), else into English.
    static QString DocumentFor(const QString& helpFile);
    // The window, while there is one.
    QTextBrowser* Window() const { return window_.get(); }

  private:
    void ShowDocument(const QString& document);
    // The open window shows the document in the interface's language.
    void FollowLanguage();

    Messages* messages_;
    QString helpFile_;  // the one shown last
    std::unique_ptr<QTextBrowser> window_;
};

}  // namespace pelmora::ui
