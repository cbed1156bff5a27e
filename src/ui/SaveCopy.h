// Saving the picture and its blink loop to files and copying the picture to the
// clipboard: the save dialogs, the question before a file is overwritten, and
// where the next dialog opens.
#pragma once

#include <optional>
#include <string>

#include <QString>
#include <QStringList>

#include "session/ViewerSession.h"
#include "ui/platform/Platform.h"

class QWidget;

namespace pelmora::ui {

class SaveCopy {
  public:
    // The dialogs and questions belong to `owner`.
    SaveCopy(const Platform& platform, session::ViewerSession& session, QWidget* owner);

    // The save dialog's filters, from the save formats, in their order.
    static QStringList Filters();

    void Save();
    void SaveAnimation();
    // Asks where to write the expression sheet of a character (every face of
    // the slot side by side) as a PNG, and writes it.
    void SaveExpressionSheet(int slot);
    void Copy();

    // Where the save dialogs open and the picture's save format (the dialog's
    // filter, from 1), kept from one run to the next.
    QString FolderKept() const { return folder_; }
    int FilterKept() const { return filterIndex_; }
    void Keep(const QString& folder, int filterIndex);

  private:
    // The folder the save dialogs open in: the last one saved to, else the
    // user's pictures folder, else home.
    QString Folder() const;
    // The entry's suggested name with `extension`, in Folder.
    QString ProposedName(const char* extension) const;
    // Remembers the folder of the file chosen to save to and asks the overwrite
    // question; the name to write, or nothing when the user says no.
    std::optional<std::string> ConfirmTarget(const QString& fileName);

    const Platform& platform_;
    session::ViewerSession& session_;
    QWidget* owner_;
    QString folder_;
    int filterIndex_ = 1;
};

}  // namespace pelmora::ui
