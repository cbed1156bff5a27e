#include "ui/platform/CurrentFolder.h"

#include <QDir>

namespace pelmora::ui {

// Asks Qt anew on each call, so a move shows.
QString CurrentFolder() {
    return QDir::currentPath();
}

}  // namespace pelmora::ui
