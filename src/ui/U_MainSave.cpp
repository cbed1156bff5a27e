// Saving the picture to a file and copying it to the clipboard.
#include <algorithm>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>

#include "encode/SaveFormats.h"
#include "base/ByteIo.h"
#include "encode/U_Encode.h"
#include "ui/Texts.h"
#include "ui/U_Main.h"
#include "ui/platform/CurrentFolder.h"
#include "ui/platform/WaitCursor.h"

namespace pelmora::ui {

namespace {

// The clipboard format that carries a packed DIB.
const QString kDibMimeType =
    QStringLiteral("application/x-qt-windows-mime;value=\"DeviceIndependentBitmap\"");
const QString kBmpMimeType = QStringLiteral("image/bmp");

void Put32(QByteArray& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.append(static_cast<char>(v >> (8 * i)));
    }
}

// A BMP file of a packed DIB: the 14-byte file header in front of the block.
QByteArray BmpFile(const std::vector<uint8_t>& block) {
    const uint32_t headerSize = byteio::GetU32(block.data());
    const int bits = block[14] | block[15] << 8;
    const uint32_t colours = bits < 24 ? 4u << bits : 0u;
    QByteArray file("BM");
    Put32(file, static_cast<uint32_t>(14 + block.size()));
    Put32(file, 0);
    Put32(file, 14 + headerSize + colours);
    file.append(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size()));
    return file;
}

}  // namespace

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
    SaveFilterIndex = std::clamp(choice->filterIndex, 1, static_cast<int>(kSaveFormats.size()));
    const SaveFormat& format = kSaveFormats[static_cast<size_t>(SaveFilterIndex - 1)];
    const std::string forced =
        ForceExtension(QFile::encodeName(choice->fileName).toStdString(), format.extension);
    SaveFileName = QFile::decodeName(QByteArray::fromStdString(forced));

    // The chosen file's folder becomes the current folder, whatever comes next.
    const QFileInfo target(SaveFileName);
    const std::string path = QFile::encodeName(target.absoluteFilePath()).toStdString();
    SetCurrentFolder(target.absolutePath());

    if (target.exists()) {
        platform_.messages->Beep();
        const QString question =
            target.fileName() + text::kExists + QLatin1Char('\n') + text::kOverwrite;
        if (!platform_.messages->Confirm(this, text::kWarning, question)) {
            return;
        }
    }

    WaitCursor wait(platform_.cursor);
    const auto& header = state_.BmpInfo();
    const auto& bits = state_.WorkBits();
    if (format.gif) {
        SaveGif(path, format.interlace != 0, static_cast<int16_t>(format.transparent), header,
                bits);
        return;
    }
    std::vector<uint8_t> rleHeader;
    std::vector<uint8_t> rleBits;
    if (format.rle && Rle8Encode(header, bits, rleHeader, rleBits) == 0) {
        SaveBmp(path, rleHeader, rleBits);
    } else {
        SaveBmp(path, header, bits);
    }
}

void TMainForm::MnCopyClick() {
    if (!state_.Loaded()) {
        return;
    }
    WaitCursor wait(platform_.cursor);
    const std::vector<uint8_t> block = MakeClipboardBlock(state_.BmpInfo(), state_.WorkBits());

    auto mime = std::make_unique<QMimeData>();
    mime->setData(kDibMimeType, QByteArray(reinterpret_cast<const char*>(block.data()),
                                           static_cast<qsizetype>(block.size())));
    mime->setData(kBmpMimeType, BmpFile(block));

    DeviceBitmap picture;
    std::optional<LogPalette> palette;
    DibToBitmap(state_.BmpInfo(), state_.WorkBits(), picture, palette);
    const QImage view(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                      picture.height, picture.width * 4, QImage::Format_RGB32);
    mime->setImageData(view.copy());

    platform_.clipboard->SetMimeData(std::move(mime));
}

}  // namespace pelmora::ui
