// Every place the session hands the loaded portrait's picture to the core:
// loading, the screen conversion, saving, the clipboard blocks and the blink loop.
#include "dib/DeviceBitmap.h"
#include "encode/BlinkLoop.h"
#include "encode/BmpWriter.h"
#include "encode/ClipboardBlock.h"
#include "session/ViewerSession.h"

namespace pelmora::session {

void ViewerSession::LoadPortrait(const std::filesystem::path& folder,
                                 const Portrait::LayoutRead& read) {
    picture_.LoadEntry(*catalog_, entry_, folder, read);
}

void ViewerSession::ConvertForScreen(DeviceBitmap& bitmap) {
    ToDeviceBitmap(picture_.Picture(), bitmap);
}

void ViewerSession::WritePicture(const std::string& fileName, const SaveFormat& format) {
    SavePicture(fileName, format, picture_.Picture());
}

void ViewerSession::WriteBlinkLoop(const std::string& fileName) {
    pelmora::SaveBlinkLoop(fileName, picture_, pose_);
}

ClipboardPicture ViewerSession::ClipboardBlocks() {
    ClipboardPicture clip;
    clip.dib = MakeClipboardBlock(picture_.Picture());
    clip.bmp = EncodeBmp(picture_.Picture());
    ConvertForScreen(clip.picture);
    return clip;
}

}  // namespace pelmora::session
