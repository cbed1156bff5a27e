// The services the windows take from the system, as interfaces, so that a test can
// hand the windows fakes in place of real dialogs, sounds, clocks and clipboards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "session/Clock.h"

class QMimeData;
class QWidget;

namespace pelmora::ui {

// Message boxes and the system sounds.
class Messages {
  public:
    virtual ~Messages() = default;
    // The plain beep.
    virtual void Beep() = 0;
    // The warning sound.
    virtual void WarningBeep() = 0;
    // A warning box with one OK button.
    virtual void Warning(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The error box that shows a failed command.
    virtual void Error(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A warning box with "OK" (the default) and "ｷｬﾝｾﾙ"; true for OK.
    virtual bool Confirm(QWidget* parent, const QString& caption, const QString& text) = 0;
};

// What the save dialog returns: the chosen name and the filter (1-based).
struct SaveChoice {
    QString fileName;
    int filterIndex = 1;
};

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // Asks for an existing file, proposing `fileName` (a full path: the dialog
    // opens in its folder); nullopt when cancelled.
    virtual std::optional<QString> OpenFile(QWidget* parent, const QString& fileName,
                                            const QString& nameFilter) = 0;
    // Asks for a file to write with one of `nameFilters`, proposing `fileName` (a
    // full path: the dialog opens in its folder) and
    // filter `filterIndex` (1-based); nullopt when cancelled. Asks nothing about
    // existing files.
    virtual std::optional<SaveChoice> SaveFile(QWidget* parent, const QString& fileName,
                                               const QStringList& nameFilters, int filterIndex) = 0;
};

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // Replaces everything on the clipboard with `data`.
    virtual void SetMimeData(std::unique_ptr<QMimeData> data) = 0;
};

// The clock the session's blink steps are timed on.
using Clock = session::Clock;

// The hourglass cursor; calls nest.
class Cursor {
  public:
    virtual ~Cursor() = default;
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
};

// The help viewer.
class Help {
  public:
    virtual ~Help() = default;
    // Shows the help from its start: `document` is the full path of the document
    // in the source language; the interface language's translation beside it is
    // shown where there is one.
    virtual void ShowHelp(QWidget* owner, const QString& document) = 0;
    // Closes the help window, if it is open.
    virtual void CloseHelp() = 0;
};

// Everything the windows take from the platform. The services are not owned.
struct Platform {
    Messages* messages = nullptr;
    FileDialogs* dialogs = nullptr;
    Clipboard* clipboard = nullptr;
    Clock* clock = nullptr;
    Cursor* cursor = nullptr;
    Help* help = nullptr;
    // Where the catalog, the help and the about artwork are looked for: the
    // program's folder first, then the other data folders in order.
    std::filesystem::path programFolder;
    std::vector<std::filesystem::path> otherDataFolders;
    // Where the viewer's settings are kept: the user's settings when empty.
    std::filesystem::path settingsFile;

    std::vector<std::filesystem::path> DataFolders() const {
        std::vector<std::filesystem::path> folders{programFolder};
        folders.insert(folders.end(), otherDataFolders.begin(), otherDataFolders.end());
        return folders;
    }
};

}  // namespace pelmora::ui
