// The help viewer: shows an HTML document in a window of its own, in the
// interface's language, also when that changes while it is open.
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

    void ShowHelp(QWidget* owner, const QString& document) override;
    void CloseHelp() override;

    // What is shown for a document: its translation into the interface's language
    // where there is one (the same name with "_<language>" added), else into
    // English, else the document itself.
    static QString DocumentFor(const QString& document);
    // The window, while there is one.
    QTextBrowser* Window() const { return window_.get(); }

  private:
    void ShowDocument(const QString& document);
    // The open window shows the document in the interface's language.
    void FollowLanguage();

    Messages* messages_;
    QString document_;  // the one asked for last
    std::unique_ptr<QTextBrowser> window_;
};

}  // namespace pelmora::ui
