#include "ui/platform/CurrentFolder.h"

#include <QDir>
#include <QFile>

namespace pelmora::ui {

QString CurrentFolder() {
    return QDir::currentPath();
}

std::filesystem::path CurrentFolderPath() {
    std::error_code error;
    auto folder = std::filesystem::current_path(error);
    return error ? std::filesystem::path(QFile::encodeName(CurrentFolder()).toStdString()) : folder;
}

bool SetCurrentFolder(const QString& folder) {
    return QDir::setCurrent(folder);
}

}  // namespace pelmora::ui
