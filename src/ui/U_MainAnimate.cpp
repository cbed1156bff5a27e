// Saving the blink of the current pose as a looping animated GIF.
#include <QFile>
#include <QFileInfo>

#include "encode/BlinkLoop.h"
#include "encode/SaveFormats.h"
#include "ui/Texts.h"
#include "ui/U_Main.h"
#include "ui/platform/CurrentFolder.h"
#include "ui/platform/FileNames.h"
#include "ui/platform/WaitCursor.h"

namespace pelmora::ui {

namespace {

const QString kAnimateFilter = QStringLiteral("ｱﾆﾒｰｼｮﾝGIF(*.gif) (*.gif)");
const char kAnimateExtension[] = ".gif";

}  // namespace

QAction* TMainForm::AddAnimateItem() {
    QAction* item =
        AddItem(MnFile, QStringLiteral("ｱﾆﾒｰｼｮﾝGIFで保存(&A)..."), [this] { MnAnimateClick(); });
    // The item goes with the save item: whatever enables or disables one does the other.
    item->setEnabled(MnSave->isEnabled());
    connect(MnSave, &QAction::enabledChanged, item, &QAction::setEnabled);
    return item;
}

void TMainForm::MnAnimateClick() {
    if (!state_.Loaded()) {
        return;
    }
    const std::optional<SaveChoice> choice =
        platform_.dialogs->SaveFile(this, AnimateFileName, {kAnimateFilter}, 1);
    if (!choice) {
        return;
    }
    const std::string forced = ForceExtension(CoreFileName(choice->fileName), kAnimateExtension);
    AnimateFileName = QtFileName(forced);

    // As with the save item, the chosen file's folder becomes the current folder.
    const QFileInfo target(AnimateFileName);
    const std::string path = CoreFileName(target.absoluteFilePath());
    SetCurrentFolder(target.absolutePath());

    if (target.exists()) {
        platform_.messages->Beep();
        const QString question =
            target.fileName() + text::kExists + QLatin1Char('\n') + text::kOverwrite;
        if (!platform_.messages->Confirm(this, text::kWarning, question)) {
            return;
        }
    }

    WaitCursor wait(platform_.cursor);
    SaveBlinkLoop(path, state_, CurrentChoice());
}

}  // namespace pelmora::ui
