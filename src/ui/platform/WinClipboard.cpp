#include "ui/platform/WinClipboard.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstring>

#include "base/WinApi.h"
#include "session/ViewerSession.h"

namespace pelmora::ui {

namespace {

// The MIME type the copy command gives the packed DIB (Qt's name for a
// Windows clipboard format).
const QString kDibMimeType = QString::fromUtf8(
    session::kDibMimeType.data(), static_cast<qsizetype>(session::kDibMimeType.size()));

// A window of this thread to own the clipboard: EmptyClipboard with no owner
// would make SetClipboardData fail.
HWND Owner() {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->handle() != nullptr) {
            return reinterpret_cast<HWND>(window->winId());
        }
    }
    return nullptr;
}

}  // namespace

bool SetClipboardDib(const QMimeData& data) {
    if (!data.hasFormat(kDibMimeType)) {
        return false;
    }
    const QByteArray dib = data.data(kDibMimeType);
    HWND owner = Owner();
    if (dib.isEmpty() || owner == nullptr || !OpenClipboard(owner)) {
        return false;
    }
    bool done = false;
    if (EmptyClipboard()) {
        // A movable block, which the clipboard owns once it has it.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(dib.size()));
        if (void* p = block != nullptr ? GlobalLock(block) : nullptr) {
            std::memcpy(p, dib.constData(), static_cast<size_t>(dib.size()));
            GlobalUnlock(block);
            done = SetClipboardData(CF_DIB, block) != nullptr;
        }
        if (!done && block != nullptr) {
            GlobalFree(block);
        }
    }
    CloseClipboard();
    return done;
}

}  // namespace pelmora::ui
