// The real services of the platform layer, on Qt.
#pragma once

#include <memory>

#include "ui/platform/HelpViewer.h"
#include "ui/platform/Platform.h"

namespace pelmora::ui {

class QtMessages : public Messages {
  public:
    void Beep() override;
    void WarningBeep() override;
    void Warning(QWidget* parent, const QString& caption, const QString& text) override;
    void Error(QWidget* parent, const QString& caption, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& caption, const QString& text) override;
};

// A name filter ("Description (*.a *.b)") as the system's file dialogs take it:
// the description, and the patterns split by ";", letter classes such as "[Nn]"
// (which those dialogs do not know) made single letters.
struct SystemFilter {
    QString description;
    QString patterns;
};
SystemFilter SystemFilterFor(const QString& nameFilter);

// The file dialogs: the system's own on Windows, Qt's own elsewhere, with the same
// filters everywhere. Neither asks about overwriting a file nor adds an extension.
class QtFileDialogs : public FileDialogs {
  public:
    std::optional<QString> OpenFile(QWidget* parent, const QString& fileName,
                                    const QString& nameFilter) override;
    std::optional<SaveChoice> SaveFile(QWidget* parent, const QString& fileName,
                                       const QStringList& nameFilters, int filterIndex) override;
};

class QtClipboard : public Clipboard {
  public:
    void SetMimeData(std::unique_ptr<QMimeData> data) override;
};

// Milliseconds of the steady clock.
class SteadyClock : public Clock {
  public:
    int64_t Now() override;
};

class QtCursor : public Cursor {
  public:
    void BeginWait() override;
    void EndWait() override;
};

// Owns one of each real service.
class QtPlatform {
  public:
    QtPlatform();
    const pelmora::ui::Platform& Platform() const { return platform_; }

  private:
    QtMessages messages_;
    QtFileDialogs dialogs_;
    QtClipboard clipboard_;
    SteadyClock clock_;
    QtCursor cursor_;
    HelpViewer help_;
    pelmora::ui::Platform platform_;
};

}  // namespace pelmora::ui
