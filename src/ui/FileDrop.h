// Character files dragged onto the viewer's windows.
#pragma once

#include <optional>

#include <QString>

class QMimeData;
class QObject;

namespace pelmora::session {
class ViewerSession;
}

namespace pelmora::ui {

class CommandGuard;

// The character file a drag carries: its first local file whose name fits the open
// dialog's mask (nc*.bin, in any case); nothing when it carries none.
std::optional<QString> DroppedCharFile(const QMimeData* mime);

// Opens a dropped character file as File › Open confirmed with that file does, once
// the drop has ended: a message box must not hold the drag's source waiting.
// `context` is the window it was dropped on.
void OpenDroppedFile(QObject* context, const CommandGuard& guard, session::ViewerSession& session,
                     const QString& file);

}  // namespace pelmora::ui
