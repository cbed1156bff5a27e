// Loading an entry, composing the picture, the Open command and the command line.
#include <algorithm>
#include <filesystem>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSlider>

#include "base/Errors.h"
#include "ui/MainImage.h"
#include "ui/Texts.h"
#include "ui/U_Cntl.h"
#include "ui/U_Main.h"
#include "ui/platform/CurrentFolder.h"
#include "ui/platform/WaitCursor.h"

namespace pelmora::ui {

namespace {

// Whether a command-line argument names a folder besides the file.
bool HasFolderPart(const QString& argument) {
#ifdef _WIN32
    if (argument.contains(QLatin1Char(':'))) {
        return true;
    }
#endif
    return QDir::fromNativeSeparators(argument).contains(QLatin1Char('/'));
}

// A slider maximum for a count of frames: the last frame, 0 when there is none.
int LastIndex(int count) {
    return count > 0 ? count - 1 : 0;
}

}  // namespace

void TMainForm::MnOpenClick() {
    if (!catalog_) {
        // Without the catalog no entry can be loaded: say why again.
        throw Error(catalogError_.toStdString());
    }
    const std::optional<QString> chosen =
        platform_.dialogs->OpenFile(this, OpenFileName, text::kOpenFilter);
    if (chosen) {
        OpenChosenFile(*chosen);
    }
}

void TMainForm::OpenCommandLine() {
    const QString argument = arguments_.first();
    if (HasFolderPart(argument)) {
        // Made absolute before the folder changes, so that a relative argument
        // still names the same file afterwards.
        const QFileInfo info(argument);
        OpenFileName = info.absoluteFilePath();
        if (!SetCurrentFolder(info.absolutePath())) {
            throw Error(
                text::kNoFolder.arg(QDir::toNativeSeparators(info.absolutePath())).toStdString());
        }
    } else {
        // A bare file name: it lies in the current folder, which stays.
        OpenFileName = argument;
    }
    cntl_->PlaceBeside();
    LoadCharData();
}

void TMainForm::LoadCharData() {
    if (!QFileInfo(OpenFileName).isFile()) {
        platform_.messages->WarningBeep();
        platform_.messages->Warning(this, text::kWarning, text::kNoFile);
        return;
    }
    if (!catalog_) {
        throw Error(catalogError_.toStdString());
    }
    WaitCursor wait(platform_.cursor);
    cntl_->ShowPanel();
    SetPictureCommands(true);
    // The sliders stay inert until the entry is in whole.
    cntl_->SetSlidersEnabled(false);
    bool layoutRead = false;
    try {
        // The rows and the sliders' maxima follow the new layout as soon as it has
        // been read, whatever becomes of the character file.
        state_.LoadEntry(*catalog_, cntl_->CBImage->currentIndex(), CurrentFolderPath(),
                         [this, &layoutRead](const Layout& layout) {
                             layoutRead = true;
                             PrepareControlPanel(layout);
                         });
        ComposeImage();
        AdjustMainWindow();
        cntl_->SetSlidersEnabled(true);
        cntl_->CBAnimateClick();
    } catch (...) {
        // Nothing of a half-read entry stays: no picture, no commands that need one,
        // no blinking, until the next complete load; and no rows at all when even
        // the layout could not be read.
        ClearPicture();
        if (!layoutRead) {
            PrepareControlPanel(Layout{});
        }
        throw;
    }
}

void TMainForm::PrepareControlPanel(const Layout& layout) {
    const int slotCount = layout.Slots();
    for (int s = 0; s < kMaxSlots; ++s) {
        if (s >= slotCount) {
            RowPanels[s]->hide();
            continue;
        }
        RowPanels[s]->show();
        const FaceTable& table = layout.FaceTables[static_cast<size_t>(s)];
        const FaceRecord* first = table.Count() > 0 ? &table.Faces[0] : nullptr;
        QSlider* face = FaceBar(s);
        QSlider* eye = EyeBar(s);
        QSlider* mouth = MouthBar(s);
        TCntlForm::SetPosition(face, 0);
        TCntlForm::SetPosition(eye, 0);
        TCntlForm::SetPosition(mouth, 0);
        TCntlForm::SetMaximum(face, LastIndex(table.Count()));
        TCntlForm::SetMaximum(eye, LastIndex(first != nullptr ? first->Eyes() : 0));
        TCntlForm::SetMaximum(mouth, LastIndex(first != nullptr ? first->MouthFrames() : 0));
    }
    cntl_->FitClientHeight();
}

void TMainForm::SetPictureCommands(bool enabled) {
    MnSave->setEnabled(enabled);
    MnCopy->setEnabled(enabled);
    MnDisplay->setEnabled(enabled);
}

void TMainForm::ClearPicture() {
    state_.Clear();
    MainImg->Clear();
    SetPictureCommands(false);
    for (auto& timer : BlinkTimers) {
        if (timer) {
            timer->SetEnabled(false);
        }
    }
}

Choice TMainForm::CurrentChoice() const {
    Choice choice;
    for (int s = 0; s < kMaxSlots; ++s) {
        if (FaceBar(s) != nullptr) {
            choice[s] = {FaceBar(s)->value(), EyeBar(s)->value(), MouthBar(s)->value()};
        }
    }
    return choice;
}

void TMainForm::ComposeImage() {
    if (!state_.Loaded()) {
        return;
    }
    state_.ComposeImage(CurrentChoice());
    ToScreenBitmap(state_.Picture(), bitmap_);
    MainImg->SetPicture(bitmap_, Scale);
    Q_EMIT Composed();
}

void TMainForm::ComposeEyes(int slot, int frame) {
    if (!state_.Loaded() || slot < 0 || slot >= kMaxSlots || FaceBar(slot) == nullptr) {
        return;
    }
    const int face = FaceBar(slot)->value();
    state_.ComposeEyes(slot, face, frame);
    ToScreenBitmap(state_.Picture(), bitmap_);
    // A face without eye frames may hold any rectangle: DrawRect clips it.
    const FaceRecord* record = state_.Face(slot, face);
    MainImg->DrawRect(bitmap_, record != nullptr ? EyeRect(*record) : PixelRect{}, Scale);
    Q_EMIT EyesComposed(slot, frame);
}

}  // namespace pelmora::ui
