#include "ui/FileDrop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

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

}  // namespace pelmora::ui
