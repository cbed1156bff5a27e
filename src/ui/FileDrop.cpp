/*
 * Picks a character file out of a drag by its name alone, then has the session open it from the
 * event loop, under the command guard.
 */
#include "ui/FileDrop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

#include "session/ViewerSession.h"
#include "ui/CommandGuard.h"
#include "ui/platform/FileNames.h"

namespace pelmora::ui {

std::optional<QString> DroppedCharFile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls()) {
        return std::nullopt;
    }
    // Built once, on first use; anchored at both ends, so NC01.BIN matches while nc01.bin.bak does
    // not.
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

void OpenDroppedFile(QObject* context, const CommandGuard& guard, session::ViewerSession& session,
                     const QString& file) {
    // The queued call copies the path but holds guard and session by reference, so both must
    // outlive it; Qt drops the call if context is destroyed first.
    QMetaObject::invokeMethod(
        context,
        [&guard, &session, file] { guard.Run([&] { session.OpenCharFile(CorePath(file)); }); },
        Qt::QueuedConnection);
}

}  // namespace pelmora::ui
