/*
 * Converts names between QString and the core's byte strings and paths, with the encoding chosen
 * at compile time; the two std::string conversions must stay a matching pair, or names would not
 * survive the round trip.
 */
#include "ui/platform/FileNames.h"

#include <QFile>

#include "base/Utf8Path.h"

namespace pelmora::ui {

std::string CoreFileName(const QString& name) {
#ifdef _WIN32
    return name.toStdString();
#else
    return QFile::encodeName(name).toStdString();
#endif
}

QString QtFileName(const std::string& name) {
#ifdef _WIN32
    return QString::fromStdString(name);
#else
    return QFile::decodeName(QByteArray::fromStdString(name));
#endif
}

QString QtFileName(const std::filesystem::path& path) {
#ifdef _WIN32
    // The native path is already wide here, so no 8-bit encoding comes between.
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

std::filesystem::path CorePath(const QString& name) {
    return PathFromUtf8(CoreFileName(name));
}

}  // namespace pelmora::ui
