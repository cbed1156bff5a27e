// File names between Qt and the core. The core takes names as bytes in a
// std::string: on Linux the bytes of the local 8-bit encoding (which keep any
// name whole), on Windows UTF-8 (the core opens files through the wide API).
#pragma once

#include <QString>
#include <filesystem>
#include <string>

namespace pelmora::ui {

std::string CoreFileName(const QString& name);
QString QtFileName(const std::string& name);
QString QtFileName(const std::filesystem::path& path);
// A name from Qt as a path for the core.
std::filesystem::path CorePath(const QString& name);

}  // namespace pelmora::ui
