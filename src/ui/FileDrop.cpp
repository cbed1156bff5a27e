#include "ui/FileDrop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>

#include "session/ViewerSession.h"
#include "ui/CommandGuard.h"
#include "ui/platform/FileNames.h"

namespace pelmora::ui {

std::optional<QString> DroppedCharFile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls()) {
        return std::nullopt;
    }
    static const QRegularExpression mask(QStringLiteral("^nc.*\\.bin$"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile()) {
            continue;
        }
        const QString file = url.toLocalFile();
        if (mask.match(QFileInfo(file).fileName()).hasMatch()) {
            return file;
        }
    }
    return std::nullopt;
}

CharFileDropTarget::CharFileDropTarget(QWidget& window, const CommandGuard& guard,
                                       session::ViewerSession& session)
    : QObject(&window), guard_(guard), session_(session) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool CharFileDropTarget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QObject::eventFilter(watched, event);
    }
    auto* drag = static_cast<QDropEvent*>(event);
    const std::optional<QString> file = DroppedCharFile(drag->mimeData());
    if (file) {
        drag->acceptProposedAction();
        if (type == QEvent::Drop) {
            QMetaObject::invokeMethod(
                this,
                [this, file = *file] {
                    guard_.Run([this, &file] { session_.OpenCharFile(CorePath(file)); });
                },
                Qt::QueuedConnection);
        }
    }
    return true;
}

}  // namespace pelmora::ui
