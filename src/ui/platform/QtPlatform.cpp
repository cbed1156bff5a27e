#include "ui/platform/QtPlatform.h"

#include <chrono>
#include <thread>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>

#include "base/DataFolders.h"
#include "base/ProgramFolder.h"
#include "ui/Texts.h"
#ifdef _WIN32
#include "ui/platform/WinClipboard.h"
#endif

namespace pelmora::ui {

void QtMessages::Beep() {
    QApplication::beep();
}

void QtMessages::WarningBeep() {
    QApplication::beep();
}

void QtMessages::Warning(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
    box.addButton(Texts::Ok(), QMessageBox::AcceptRole);
    box.exec();
}

void QtMessages::Error(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::NoButton, parent);
    box.addButton(Texts::Ok(), QMessageBox::AcceptRole);
    box.exec();
}

bool QtMessages::Confirm(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
    QPushButton* ok = box.addButton(Texts::Ok(), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(Texts::Cancel(), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == ok;
}

namespace {

// The system's own file dialogs on Windows, where users know them and where they
// reach the shell's places; Qt's elsewhere (the tests drive those). Either way the
// viewer asks its own question about an existing file and puts the extension right.
#ifdef _WIN32
constexpr bool kSystemDialogs = true;
#else
constexpr bool kSystemDialogs = false;
#endif

}  // namespace

std::optional<QString> QtFileDialogs::OpenFile(QWidget* parent, const QString& fileName,
                                               const QString& nameFilter) {
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog, !kSystemDialogs);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(nameFilter);
    dialog.setDirectory(QFileInfo(fileName).absolutePath());
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first();
}

std::optional<SaveChoice> QtFileDialogs::SaveFile(QWidget* parent, const QString& fileName,
                                                  const QStringList& nameFilters, int filterIndex) {
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog, !kSystemDialogs);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters);
    if (filterIndex >= 1 && filterIndex <= nameFilters.size()) {
        dialog.selectNameFilter(nameFilters[filterIndex - 1]);
    }
    dialog.setDirectory(QFileInfo(fileName).absolutePath());
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // With the details hidden the dialog may tell the description alone.
    const QString selected = dialog.selectedNameFilter();
    int chosen = 1;
    for (int i = 0; i < nameFilters.size(); ++i) {
        const QString& filter = nameFilters[i];
        if (selected == filter ||
            selected == filter.left(filter.lastIndexOf(QStringLiteral(" (")))) {
            chosen = i + 1;
            break;
        }
    }
    return SaveChoice{dialog.selectedFiles().first(), chosen};
}

void QtClipboard::SetMimeData(std::unique_ptr<QMimeData> data) {
#ifdef _WIN32
    // The picture as the system's own CF_DIB, which Qt cannot put there.
    if (SetClipboardDib(*data)) {
        return;
    }
#endif
    QApplication::clipboard()->setMimeData(data.release());
}

uint32_t SteadyClock::Milliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SteadyClock::Sleep(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void QtCursor::BeginWait() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtCursor::EndWait() {
    QApplication::restoreOverrideCursor();
}

QtPlatform::QtPlatform() : help_(&messages_) {
    platform_.messages = &messages_;
    platform_.dialogs = &dialogs_;
    platform_.clipboard = &clipboard_;
    platform_.clock = &clock_;
    platform_.cursor = &cursor_;
    platform_.help = &help_;
    platform_.programFolder = ProgramFolder();
    platform_.otherDataFolders = XdgDataFolders();
}

}  // namespace pelmora::ui
