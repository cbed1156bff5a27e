// Every place the session hands the loaded portrait's picture blocks to the core:
// loading, the screen conversion, saving, the clipboard blocks and the blink loop.
#include "encode/BlinkLoop.h"
#include "encode/U_Encode.h"
#include "session/ViewerSession.h"

namespace pelmora::session {

void ViewerSession::LoadPortrait(const std::filesystem::path& folder,
                                 const PictureState::LayoutRead& read) {
    picture_.LoadEntry(*catalog_, entry_, folder, read);
}

void ViewerSession::ConvertForScreen(DeviceBitmap& bitmap) {
    DibToBitmap(picture_.BmpInfo(), picture_.WorkBits(), bitmap, palette_);
}

void ViewerSession::WritePicture(const std::string& fileName, const SaveFormat& format) {
    SavePicture(fileName, format, picture_.BmpInfo(), picture_.WorkBits());
}

void ViewerSession::WriteBlinkLoop(const std::string& fileName) {
    pelmora::SaveBlinkLoop(fileName, picture_, pose_);
}

ClipboardPicture ViewerSession::ClipboardBlocks() {
    ClipboardPicture clip;
    clip.dib = MakeClipboardBlock(picture_.BmpInfo(), picture_.WorkBits());
    clip.bmp = EncodeBmp(picture_.BmpInfo(), picture_.WorkBits());
    ConvertForScreen(clip.picture);
    return clip;
}

}  // namespace pelmora::session
