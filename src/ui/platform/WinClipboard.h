// The copied picture on the Windows clipboard as the system's own CF_DIB.
// Qt would put the packed DIB there under a registered format name and its
// own 24-bit conversion of the image as CF_DIB; other programs look for CF_DIB.
#pragma once

#include <QMimeData>

namespace pelmora::ui {

// When `data` holds a packed DIB, empties the clipboard and puts the DIB on it
// as CF_DIB (Windows makes CF_BITMAP and CF_DIBV5 from it on request) and
// returns true; false when there is no DIB in `data` or the clipboard cannot
// be had.
bool SetClipboardDib(const QMimeData& data);

}  // namespace pelmora::ui
