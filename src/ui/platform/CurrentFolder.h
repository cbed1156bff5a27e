// The process's current folder, where the entries' character files are read from.
#pragma once

#include <filesystem>

#include <QString>

namespace pelmora::ui {

QString CurrentFolder();
std::filesystem::path CurrentFolderPath();
// False when the folder cannot be made current; the current folder then stays.
bool SetCurrentFolder(const QString& folder);

}  // namespace pelmora::ui
