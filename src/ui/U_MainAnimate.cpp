// Saving the blink of the current pose as a looping animated GIF.

#include "encode/BlinkLoop.h"
#include "ui/U_Main.h"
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
    const auto path = SaveTarget(choice->fileName, kAnimateExtension, AnimateFileName);
    if (!path) {
        return;
    }
    WaitCursor wait(platform_.cursor);
    SaveBlinkLoop(*path, state_, CurrentChoice());
}

}  // namespace pelmora::ui
