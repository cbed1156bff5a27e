// Character files dragged onto the viewer's windows.
#pragma once

#include <optional>

#include <QObject>
#include <QString>

class QMimeData;
class QWidget;

namespace pelmora::session {
class ViewerSession;
}

namespace pelmora::ui {

class CommandGuard;

// The character file a drag carries: its first local file whose name fits the open
// dialog's mask (nc*.bin, in any case); nothing when it carries none.
std::optional<QString> DroppedCharFile(const QMimeData* mime);

// Makes a window take character files dragged onto it: a drag that carries one is
// accepted, and the file dropped is opened as File › Open confirmed with it does,
// once the drop has ended (a message box must not hold the drag's source waiting).
class CharFileDropTarget : public QObject {
  public:
    CharFileDropTarget(QWidget& window, const CommandGuard& guard, session::ViewerSession& session);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const CommandGuard& guard_;
    session::ViewerSession& session_;
};

}  // namespace pelmora::ui
