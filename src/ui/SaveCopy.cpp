/*
 * Runs each save as one chain: a dialog opening in Folder() gives a name, ViewerSession settles
 * its extension, ConfirmTarget asks before an existing file is replaced, and the session gets the
 * confirmed path to write. A cancelled dialog or a declined question ends the chain with nothing
 * written. folder_ and filterIndex_ carry over from one save to the next, so later dialogs open
 * where the earlier ones left off. Copy uses none of this: it offers one picture to the clipboard
 * in three forms.
 */
#include "ui/SaveCopy.h"

#include <algorithm>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QStandardPaths>

#include "ui/Texts.h"
#include "ui/platform/FileNames.h"

namespace pelmora::ui {

namespace {

// The clipboard format that carries a packed DIB.
const QString kDibMimeType = QString::fromUtf8(
    session::kDibMimeType.data(), static_cast<qsizetype>(session::kDibMimeType.size()));
const QString kBmpMimeType = QStringLiteral("image/bmp");

// The QByteArray holds its own copy of the bytes, so the block may be destroyed afterwards.
QByteArray Bytes(const std::vector<uint8_t>& block) {
    return QByteArray(reinterpret_cast<const char*>(block.data()),
                      static_cast<qsizetype>(block.size()));
}

}  // namespace

QStringList SaveCopy::Filters() {
    // Each description shows its pattern, as the dialogs hide the filter's own.
    QStringList filters;
    for (const session::SaveFormat& format : session::ViewerSession::SaveFormats()) {
        const QString pattern = QStringLiteral("(*%1)").arg(QString::fromUtf8(format.extension));
        QString description = QString::fromStdString(session::SaveFormatDescription(format));
        // A description that already ends with its pattern is not given it twice. For ".bmp" both
        // "X" and "X (*.bmp)" end up as "X (*.bmp) (*.bmp)": the last pattern is the filter, the
        // one before it the visible text.
        if (!description.endsWith(pattern)) {
            description += QLatin1Char(' ') + pattern;
        }
        filters << description + QLatin1Char(' ') + pattern;
    }
    return filters;
}

QString SaveCopy::Folder() const {
    auto writable = [](const QString& folder) {
        const QFileInfo info(folder);
        return !folder.isEmpty() && info.isDir() && info.isWritable();
    };
    // Checked at each call, because a folder kept from an earlier run may have been removed or
    // become read-only since.
    if (writable(folder_)) {
        return folder_;
    }
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return writable(pictures) ? pictures : QDir::homePath();
}

QString SaveCopy::ProposedName(const char* extension) const {
    return QDir(Folder()).filePath(QString::fromStdString(session_.SuggestedName()) +
                                   QLatin1String(extension));
}

SaveCopy::SaveCopy(const Platform& platform, session::ViewerSession& session, QWidget* owner)
    : platform_(platform), session_(session), owner_(owner) {}

// Takes both values as they come: Folder() tests the folder and Save() clamps the index before
// either is used.
void SaveCopy::Keep(const QString& folder, int filterIndex) {
    folder_ = folder;
    filterIndex_ = filterIndex;
}

void SaveCopy::Save() {
    if (!session_.Loaded()) {
        return;
    }
    const auto formats = session::ViewerSession::SaveFormats();
    const int count = static_cast<int>(formats.size());
    // The index counts from 1 and may come from Keep, so it is brought into range before it picks
    // a format: with 4 formats, 0 becomes 1 and 9 becomes 4.
    filterIndex_ = std::clamp(filterIndex_, 1, count);
    const char* extension = formats[static_cast<size_t>(filterIndex_ - 1)].extension;
    const std::optional<SaveChoice> choice =
        platform_.dialogs->SaveFile(owner_, ProposedName(extension), Filters(), filterIndex_);
    if (!choice) {
        return;
    }
    const session::SaveTarget target = session::ViewerSession::SaveTargetFor(
        CoreFileName(choice->fileName),
        static_cast<size_t>(std::clamp(choice->filterIndex, 1, count) - 1));
    // The format SaveTargetFor returned counts, not the filter chosen in the dialog: format 2 is
    // kept as filter 3. It is kept even if the overwrite question is then declined.
    filterIndex_ = static_cast<int>(target.format) + 1;
    const auto path = ConfirmTarget(QtFileName(target.fileName));
    if (path) {
        session_.Save(*path, formats[target.format]);
    }
}

void SaveCopy::SaveAnimation() {
    if (!session_.Loaded()) {
        return;
    }
    const std::optional<SaveChoice> choice = platform_.dialogs->SaveFile(
        owner_, ProposedName(session::kAnimationExtension), {Texts::AnimationFilter()}, 1);
    if (!choice) {
        return;
    }
    // The extension is forced before ConfirmTarget, so the overwrite question is about the name
    // that will really be written.
    const auto path = ConfirmTarget(QtFileName(session::ViewerSession::ForcedName(
        CoreFileName(choice->fileName), session::kAnimationExtension)));
    if (path) {
        session_.SaveAnimation(*path, session_.MotionKind());
    }
}

void SaveCopy::SaveExpressionSheet(int slot) {
    if (!session_.Loaded() || slot >= session_.LoadedSlots()) {
        return;
    }
    // Slots count from 0, the proposed names from 1: slot 0 proposes a name ending in
    // "_sheet1.png".
    const QString proposed =
        QDir(Folder()).filePath(QStringLiteral("%1_sheet%2.png")
                                    .arg(QString::fromStdString(session_.SuggestedName()))
                                    .arg(slot + 1));
    const std::optional<SaveChoice> choice =
        platform_.dialogs->SaveFile(owner_, proposed, {Texts::SheetFilter()}, 1);
    if (!choice) {
        return;
    }
    const auto path = ConfirmTarget(
        QtFileName(session::ViewerSession::ForcedName(CoreFileName(choice->fileName), ".png")));
    if (path) {
        session_.SaveExpressionSheet(*path, slot);
    }
}

std::optional<std::string> SaveCopy::ConfirmTarget(const QString& fileName) {
    // The next save dialog opens where this one went, whatever comes next.
    const QFileInfo target(fileName);
    folder_ = target.absolutePath();
    if (target.exists()) {
        platform_.messages->Beep();
        QString question = Texts::Exists(target.fileName()) + QLatin1Char('\n');
        // Whoever may write it anyway, a file without write permission is read-only.
        const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        // Both tests are needed: a file with mode 0444 has none of the three write bits, yet
        // isWritable() is true for a superuser.
        if (!target.isWritable() || (target.permissions() & writeBits) == 0) {
            question += Texts::ReadOnly() + QLatin1Char('\n');
        }
        question += Texts::Overwrite();
        if (!platform_.messages->Confirm(owner_, Texts::Warning(), question)) {
            return std::nullopt;
        }
    }
    // Absolute, so the path handed on no longer depends on the current directory.
    return CoreFileName(target.absoluteFilePath());
}

void SaveCopy::Copy() {
    const std::optional<session::ClipboardPicture> clip = session_.Copy();
    if (!clip) {
        return;
    }
    auto mime = std::make_unique<QMimeData>();
    mime->setData(kDibMimeType, Bytes(clip->dib));
    mime->setData(kBmpMimeType, Bytes(clip->bmp));
    const DeviceBitmap& picture = clip->picture;
    // This QImage only wraps the pixels of clip, with rows of width × 4 bytes (100 pixels make
    // 400). The clipboard data outlives clip, so copy() below must give it pixels of its own.
    const QImage view(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                      picture.height, picture.width * static_cast<int>(sizeof(uint32_t)),
                      QImage::Format_RGB32);
    mime->setImageData(view.copy());
    platform_.clipboard->SetMimeData(std::move(mime));
}

}  // namespace pelmora::ui
