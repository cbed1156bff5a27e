// Saving the picture and its blink loop to files, and copying the picture to the
// clipboard.
#include <algorithm>
#include <vector>

#include <QFileInfo>
#include <QImage>
#include <QMimeData>

#include "ui/MainWindow.h"
#include "ui/Texts.h"
#include "ui/platform/FileNames.h"

namespace pelmora::ui {

namespace {

// The clipboard format that carries a packed DIB.
const QString kDibMimeType =
    QStringLiteral("application/x-qt-windows-mime;value=\"DeviceIndependentBitmap\"");
// The same picture as a BMP file. Copy offers it beside the DIB and a Qt image, and the program
// that pastes takes the form it knows.
const QString kBmpMimeType = QStringLiteral("image/bmp");

const QString kAnimationFilter = QStringLiteral("ｱﾆﾒｰｼｮﾝGIF(*.gif) (*.gif)");

// The byte array copies the block, so it stays valid after the vector is gone.
QByteArray Bytes(const std::vector<uint8_t>& block) {
    return QByteArray(reinterpret_cast<const char*>(block.data()),
                      static_cast<qsizetype>(block.size()));
}

}  // namespace

// An extension brings its own dot: ".bmp" ends the filter with (*.bmp). The order is that of
// SaveFormats, and Save relies on it to turn the chosen filter back into a format.
QStringList MainWindow::SaveFilters() {
    QStringList filters;
    for (const SaveFormat& format : session::ViewerSession::SaveFormats()) {
        filters << QStringLiteral("%1 (*%2)")
                       .arg(QString::fromUtf8(format.description),
                            QString::fromUtf8(format.extension));
    }
    return filters;
}

void MainWindow::Save() {
    if (!session_.Loaded()) {
        return;
    }
    const std::optional<SaveChoice> choice =
        platform_.dialogs->SaveFile(this, saveFileName_, SaveFilters(), saveFilterIndex_);
    if (!choice) {
        return;
    }
    const auto formats = session::ViewerSession::SaveFormats();
    // Filter indexes count from 1. One outside the list goes to the nearest end: with three
    // formats, 0 becomes 1 and 5 becomes 3. The choice is kept for the next dialog even if the
    // user then declines to overwrite.
    saveFilterIndex_ = std::clamp(choice->filterIndex, 1, static_cast<int>(formats.size()));
    const SaveFormat& format = formats[static_cast<size_t>(saveFilterIndex_ - 1)];
    const auto path = SaveTarget(choice->fileName, format.extension, saveFileName_);
    if (path) {
        session_.Save(*path, format);
    }
}

// Works as Save does, but with a remembered name of its own. There is a single filter, so the
// returned index is not read.
void MainWindow::SaveAnimation() {
    if (!session_.Loaded()) {
        return;
    }
    const std::optional<SaveChoice> choice =
        platform_.dialogs->SaveFile(this, animationFileName_, {kAnimationFilter}, 1);
    if (!choice) {
        return;
    }
    const auto path =
        SaveTarget(choice->fileName, session::kAnimationExtension, animationFileName_);
    if (path) {
        session_.SaveBlinkLoop(*path);
    }
}

// Gives the full path to write to, or nothing when the user declines to overwrite. The caller's
// remembered name changes in both cases, so the next dialog proposes it.
std::optional<std::string> MainWindow::SaveTarget(const QString& chosen, const char* extension,
                                                  QString& remembered) {
    // The extension is settled before the check for an existing file, so the question is about the
    // file that would be written.
    remembered = QtFileName(session::ViewerSession::ForcedName(CoreFileName(chosen), extension));

    // The chosen file's folder becomes the current folder, whatever comes next.
    const QFileInfo target(remembered);
    session::ViewerSession::OpenFolderOf(CorePath(target.absoluteFilePath()));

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

// Without a picture from the session the clipboard keeps what it had.
void MainWindow::Copy() {
    const std::optional<session::ClipboardPicture> clip = session_.Copy();
    if (!clip) {
        return;
    }
    auto mime = std::make_unique<QMimeData>();
    mime->setData(kDibMimeType, Bytes(clip->dib));
    mime->setData(kBmpMimeType, Bytes(clip->bmp));
    const DeviceBitmap& picture = clip->picture;
    // This image only borrows the pixels, at four bytes each: a row 100 pixels wide takes 400
    // bytes. The clip goes when this method ends, so the clipboard is given a deep copy.
    const QImage view(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                      picture.height, picture.width * static_cast<int>(sizeof(uint32_t)),
                      QImage::Format_RGB32);
    mime->setImageData(view.copy());
    // Ownership passes on here; mime is null afterwards.
    platform_.clipboard->SetMimeData(std::move(mime));
}

}  // namespace pelmora::ui
