// The texts the viewer shows in more than one place, in the interface's
// language. The Japanese texts are the source; translations come from
// translations/pelmora_<language>.ts.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace pelmora::ui {

namespace text {

inline const QString kAppTitle = QStringLiteral("Pelmora (Type C)");
// The help document in the source language; its translations lie beside it.
inline const QString kHelpDocument = QStringLiteral("Pelmora_C.html");
inline const QString kAboutArtwork = QStringLiteral("pelmora_about.bmp");

}  // namespace text

class Texts {
    Q_DECLARE_TR_FUNCTIONS(pelmora::ui::Texts)

  public:
    static QString Warning() { return tr("警告"); }
    static QString NoFile() { return tr("ファイルがありません"); }
    // %1: the name of the file about to be overwritten.
    static QString Exists(const QString& name) { return tr("%1は存在します").arg(name); }
    static QString Overwrite() { return tr("上書きしますか？"); }
    // %1: the help document's full name.
    static QString NoHelp() { return tr("ﾍﾙﾌﾟﾌｧｲﾙ %1 が見つかりません"); }
    static QString NoMemory() { return tr("ﾒﾓﾘが足りません"); }
    // %1: the character file's name.
    static QString NoEntry() { return tr("ﾌｧｲﾙ %1 を使うｴﾝﾄﾘはｶﾀﾛｸﾞにありません"); }
    static QString ReadOnly() { return tr("読み取り専用ﾌｧｲﾙです"); }
    static QString Ok() { return tr("OK"); }
    static QString Cancel() { return tr("ｷｬﾝｾﾙ"); }
    // The description the open dialog shows; the mask in brackets (added by
    // OpenFilter) matches the character files whatever the case of their names.
    static QString OpenFilter() {
        return tr("ｷｬﾗｸﾀﾃﾞｰﾀ(Nc*.bin)") + QStringLiteral(" ([Nn][Cc]*.[Bb][Ii][Nn])");
    }
    static QString SheetFilter() { return tr("PNG(*.png)") + QStringLiteral(" (*.png)"); }
    static QString AnimationFilter() {
        return tr("アニメーションGIF(*.gif)") + QStringLiteral(" (*.gif)");
    }
    // The context of these texts, and the language's own name, as the language
    // menu shows it (each translation gives the name of its language).
    static constexpr const char* kContext = "pelmora::ui::Texts";
    static constexpr const char* kLanguageName = QT_TRANSLATE_NOOP("pelmora::ui::Texts", "日本語");
};

}  // namespace pelmora::ui
