#include "ui/platform/CurrentFolder.h"

#include <QDir>
#include <QFile>

#include "base/Utf8Path.h"
#include "ui/platform/FileNames.h"

namespace pelmora::ui {

QString CurrentFolder() {
    return QDir::currentPath();
}

std::filesystem::path CurrentFolderPath() {
    std::error_code error;
    auto folder = std::filesystem::current_path(error);
    return error ? PathFromUtf8(CoreFileName(CurrentFolder())) : folder;
}

bool SetCurrentFolder(const QString& folder) {
    return QDir::setCurrent(folder);
}

}  // namespace pelmora::ui
