// The viewer's widget style: Fusion, with the menu bar's overflow button's
// icon read from its image only when the button is first drawn. A menu bar
// asks for that icon as it is made, and reading it loads every image format
// plugin Qt has (JPEG, GIF, ICO) before the first picture can be shown,
// although the button shows only in a window too narrow for its menus.
#pragma once

class QStyle;

namespace pelmora::ui {

// A new style for QApplication::setStyle, which takes it.
QStyle* NewViewerStyle();

}  // namespace pelmora::ui
