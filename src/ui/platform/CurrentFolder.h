// The process's current folder, where the entries' character files are read from
// (the session moves it) and where the file dialogs open.
#pragma once

#include <QString>

namespace pelmora::ui {

QString CurrentFolder();

}  // namespace pelmora::ui
