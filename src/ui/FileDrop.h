// Character files dragged onto the viewer's windows.
#pragma once

#include <optional>

#include <QString>

class QMimeData;

namespace pelmora::ui {

// The character file a drag carries: its first local file whose name fits the open
// dialog's mask (nc*.bin, in any case); nothing when it carries none.
std::optional<QString> DroppedCharFile(const QMimeData* mime);

}  // namespace pelmora::ui
