// The texts the viewer shows.
#pragma once

#include <QString>

namespace pelmora::ui::text {

inline const QString kAppTitle = QStringLiteral("Pelmora (Type C)");
inline const QString kHelpFileName = QStringLiteral("Pelmora_C.hlp");
inline const QString kAboutArtwork = QStringLiteral("pelmora_about.bmp");

inline const QString kWarning = QStringLiteral("警告");
inline const QString kNoFile = QStringLiteral("ファイルがありません");
inline const QString kExists = QStringLiteral("は存在します");
inline const QString kOverwrite = QStringLiteral("上書きしますか？");
inline const QString kNoHelp = QStringLiteral("ﾍﾙﾌﾟﾌｧｲﾙ %1 が見つかりません");
inline const QString kNoMemory = QStringLiteral("ﾒﾓﾘが足りません");
inline const QString kNoEntry = QStringLiteral("ﾌｧｲﾙ %1 を使う項目はｶﾀﾛｸﾞにありません");
inline const QString kReadOnly = QStringLiteral("読み取り専用ﾌｧｲﾙです");

// The description is what the dialog shows; the mask in brackets matches the
// character files whatever the case of their names.
inline const QString kOpenFilter = QStringLiteral("ｷｬﾗｸﾀﾃﾞｰﾀ(Nc*.bin) ([Nn][Cc]*.[Bb][Ii][Nn])");

}  // namespace pelmora::ui::text
