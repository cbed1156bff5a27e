// Saving the picture to a file and copying it to the clipboard.
#include <algorithm>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>

#include "encode/BmpWriter.h"
#include "encode/ClipboardBlock.h"
#include "encode/SaveFormats.h"
#include "ui/Texts.h"
#include "ui/U_Main.h"
#include "ui/platform/CurrentFolder.h"
#include "ui/platform/FileNames.h"
#include "ui/platform/WaitCursor.h"

namespace pelmora::ui {

namespace {

const QString kBmpMimeType = QStringLiteral("image/bmp");

}  // namespace

// Entries follow the order of kSaveFormats, so the filter with 1-based index n stands for
// kSaveFormats[n - 1]. MnSaveClick relies on this to find the format.
QStringList TMainForm::SaveFilters() {
    QStringList filters;
    for (const SaveFormat& format : kSaveFormats) {
        filters << QStringLiteral("%1 (*%2)")
                       .arg(QString::fromUtf8(format.description),
                            QString::fromUtf8(format.extension));
    }
    return filters;
}

void TMainForm::MnSaveClick() {
    if (!state_.Loaded()) {
        return;
    }
    const std::optional<SaveChoice> choice =
        platform_.dialogs->SaveFile(this, SaveFileName, SaveFilters(), SaveFilterIndex);
    if (!choice) {
        return;
    }
    // The dialog counts filters from 1 and the table from 0. Clamping first keeps the lookup
    // inside the table: an index of 0 becomes 1 and picks element 0. The choice is kept for the
    // next dialog even if the overwrite is then declined.
    SaveFilterIndex = std::clamp(choice->filterIndex, 1, static_cast<int>(kSaveFormats.size()));
    const SaveFormat& format = kSaveFormats[static_cast<size_t>(SaveFilterIndex - 1)];
    const auto path = SaveTarget(choice->fileName, format.extension, SaveFileName);
    if (!path) {
        return;
    }
    WaitCursor wait(platform_.cursor);
    // Scale is not passed on, so the zoom on the screen does not change the saved file.
    SavePicture(*path, format, state_.Picture());
}

// Shared by MnSaveClick and MnAnimateClick, each passing its own remembered name. That name is
// updated before the question, so it stays changed when the user declines.
std::optional<std::string> TMainForm::SaveTarget(const QString& chosen, const char* extension,
                                                 QString& remembered) {
    // The extension is settled before the existence check, so the question concerns the name that
    // will really be written.
    remembered = QtFileName(ForceExtension(CoreFileName(chosen), extension));

    // The chosen file's folder becomes the current folder, whatever comes next.
    const QFileInfo target(remembered);
    SetCurrentFolder(target.absolutePath());

    if (target.exists()) {
        platform_.messages->Beep();
        const QString question =
            target.fileName() + text::kExists + QLatin1Char('\n') + text::kOverwrite;
        if (!platform_.messages->Confirm(this, text::kWarning, question)) {
            return std::nullopt;
        }
    }
    return CoreFileName(target.absoluteFilePath());
}

void TMainForm::MnCopyClick() {
    if (!state_.Loaded()) {
        return;
    }
    WaitCursor wait(platform_.cursor);
    const std::vector<uint8_t> block = MakeClipboardBlock(state_.Picture());

    auto mime = std::make_unique<QMimeData>();
    // QByteArray copies the bytes here, so the clipboard data does not depend on the local vector.
    mime->setData(
        QString::fromUtf8(kDibMimeType.data(), static_cast<qsizetype>(kDibMimeType.size())),
        QByteArray(reinterpret_cast<const char*>(block.data()),
                   static_cast<qsizetype>(block.size())));
    const std::vector<uint8_t> file = EncodeBmp(state_.Picture());
    mime->setData(kBmpMimeType, QByteArray(reinterpret_cast<const char*>(file.data()),
                                           static_cast<qsizetype>(file.size())));

    DeviceBitmap picture;
    ToScreenBitmap(state_.Picture(), picture);
    const QImage view(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                      picture.height, picture.width * 4, QImage::Format_RGB32);
    // The QImage only borrows the pixels of the local bitmap, which end with this function. The
    // deep copy lets the clipboard keep the image afterwards.
    mime->setImageData(view.copy());

    platform_.clipboard->SetMimeData(std::move(mime));
}

}  // namespace pelmora::ui
