/*
 * Carries out the windows' platform services with Qt, but on Windows tries the system's own file
 * dialogs and clipboard first. Filters written in Qt's form pass through SystemFilterFor and
 * SystemFilters before SystemDialog shows them; QFileDialog takes them unchanged. Filter numbers
 * count from 1 on both paths, and a cancelled dialog gives nullopt. QtPlatform owns one object of
 * each service and hands out plain pointers to them, so it must outlive whatever uses those
 * pointers.
 */
#include "ui/platform/QtPlatform.h"

#include <chrono>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>

#include "base/DataFolders.h"
#include "base/ProgramFolder.h"
#include "ui/Texts.h"
#ifdef _WIN32
#include <algorithm>
#include <string>
#include <vector>

#include "base/WinApi.h"
#include "ui/platform/WinClipboard.h"

#include <commdlg.h>
#endif

namespace pelmora::ui {

void QtMessages::Beep() {
    QApplication::beep();
}

void QtMessages::WarningBeep() {
    QApplication::beep();
}

void QtMessages::Warning(QWidget* parent, const QString& caption, const QString& text) {
    // NoButton keeps Qt's standard buttons out, so that the only button carries the caption from
    // Texts.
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
    // Escape and closing the box both count as the cancel button, so they give false.
    return box.clickedButton() == ok;
}

// Splits at the last " (", so a description may hold parentheses of its own. "Images
// (*.[Bb][Mm][Pp] *.png)" gives "Images" and "*.bmp;*.png".
SystemFilter SystemFilterFor(const QString& nameFilter) {
    const qsizetype open = nameFilter.lastIndexOf(QStringLiteral(" ("));
    // Without a pattern part, or with nothing before it, the whole text serves as both description
    // and patterns; an empty description would end the system's filter list early.
    if (open <= 0 || !nameFilter.endsWith(QLatin1Char(')'))) {
        return {nameFilter, nameFilter};
    }
    QString patterns = nameFilter.mid(open + 2).chopped(1);
    // The system matches names whatever their case: a class of letters is its last one.
    static const QRegularExpression kLetterClass(QStringLiteral("\\[[^\\]]*(.)\\]"));
    patterns.replace(kLetterClass, QStringLiteral("\\1"));
    return {nameFilter.left(open), patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(';')};
}

namespace {

#ifdef _WIN32
// The filters as the system's dialogs take them: each description and its patterns,
// each ended by a null, and a null more at the end.
std::wstring SystemFilters(const QStringList& nameFilters) {
    // The nulls are part of the text, which std::wstring keeps; anything that reads the list as an
    // ordinary C string would see only the first description.
    std::wstring list;
    for (const QString& nameFilter : nameFilters) {
        const SystemFilter filter = SystemFilterFor(nameFilter);
        list += filter.description.toStdWString() + L'\0';
        list += filter.patterns.toStdWString() + L'\0';
    }
    return list + L'\0';
}

// The other windows of the program take no input while a system dialog is up, as
// they take none while one of Qt's is.
class OtherWindowsDisabled {
  public:
    explicit OtherWindowsDisabled(HWND owner) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Hidden windows need no blocking, and winId() on a window without a native handle
            // would create one, so both are passed over.
            if (!widget->isVisible() || widget->windowHandle() == nullptr ||
                widget->windowHandle()->handle() == nullptr) {
                continue;
            }
            const auto hwnd = reinterpret_cast<HWND>(widget->windowHandle()->winId());
            // The owner is left out because the system dialog disables and enables it itself.
            // Windows that are disabled already are not recorded, so the destructor does not
            // enable what something else had disabled.
            if (hwnd != owner && IsWindowEnabled(hwnd)) {
                EnableWindow(hwnd, FALSE);
                disabled_.push_back(hwnd);
            }
        }
    }
    ~OtherWindowsDisabled() {
        for (HWND hwnd : disabled_) {
            EnableWindow(hwnd, TRUE);
        }
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

  private:
    std::vector<HWND> disabled_;
};

// The system's open or save dialog, proposing `fileName` in its folder; the chosen
// name as the user typed it (the dialog adds no extension and asks nothing about
// existing files: the viewer does both) and the chosen filter, 1-based.
std::optional<SaveChoice> SystemDialog(QWidget* parent, const QString& fileName,
                                       const QStringList& nameFilters, int filterIndex, bool save) {
    const std::wstring filters = SystemFilters(nameFilters);
    const QFileInfo proposed(fileName);
    const std::wstring folder = QDir::toNativeSeparators(proposed.absolutePath()).toStdWString();
    // Holds the proposed name going in and the chosen full path coming out. At most size - 1
    // characters are copied in, which keeps the ending null.
    std::vector<wchar_t> name(32768, L'\0');
    const std::wstring initial = proposed.fileName().toStdWString();
    std::copy_n(initial.begin(), std::min(initial.size(), name.size() - 1), name.begin());
    HWND owner = nullptr;
    // A parent that has no native window yet leaves the dialog without an owner.
    if (parent != nullptr && parent->window()->windowHandle() != nullptr) {
        owner = reinterpret_cast<HWND>(parent->window()->windowHandle()->winId());
    }
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.c_str();
    // Brings the number into the range of the filters: with three of them, 0 becomes 1 and 7
    // becomes 3. There must be at least one filter, since std::clamp needs its lower bound not
    // above its upper.
    dialog.nFilterIndex =
        static_cast<DWORD>(std::clamp(filterIndex, 1, static_cast<int>(nameFilters.size())));
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrInitialDir = folder.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   (save ? 0 : OFN_FILEMUSTEXIST);
    // Lives until the function returns, so the other windows stay disabled for the whole call
    // below. The dialog structure holds bare pointers to filters, folder and name, which must last
    // as long.
    const OtherWindowsDisabled blocked(owner);
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    // The system returns zero for a failure as well as for a cancel; the caller sees nullopt for
    // both.
    if (!chosen) {
        return std::nullopt;
    }
    return SaveChoice{QDir::fromNativeSeparators(QString::fromWCharArray(name.data())),
                      static_cast<int>(dialog.nFilterIndex)};
}

// The system's dialogs, unless Qt is told to use none (QT_QPA_PLATFORM
// "windows:dialogs=none", as the smoke test does to drive Qt's by keys).
bool UseSystemDialogs() {
    return !QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs) &&
           !qEnvironmentVariable("QT_QPA_PLATFORM").contains(QStringLiteral("dialogs=none"));
}
#endif

}  // namespace

std::optional<QString> QtFileDialogs::OpenFile(QWidget* parent, const QString& fileName,
                                               const QString& nameFilter) {
#ifdef _WIN32
    if (UseSystemDialogs()) {
        const auto choice = SystemDialog(parent, fileName, {nameFilter}, 1, false);
        return choice ? std::optional<QString>(choice->fileName) : std::nullopt;
    }
#endif
    QFileDialog dialog(parent);
    // Keeps to Qt's own dialog even where the desktop offers a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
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
#ifdef _WIN32
    if (UseSystemDialogs()) {
        return SystemDialog(parent, fileName, nameFilters, filterIndex, true);
    }
#endif
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters);
    // A number outside the list is ignored, and the dialog keeps its own initial filter.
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
    // Stays 1 when the dialog's answer matches none of the filters.
    int chosen = 1;
    for (int i = 0; i < nameFilters.size(); ++i) {
        const QString& filter = nameFilters[i];
        // "Images (*.png)" is found by its full text or by "Images" alone. For a filter without "
        // (", lastIndexOf gives -1 and left(-1) returns the whole text. Of two filters with the
        // same description, a bare description finds the first.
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
        // The data object is freed on return, as the system has its own copy of the picture by
        // now. When the call gives false, the data goes to Qt's clipboard instead.
        return;
    }
#endif
    // Qt's clipboard takes ownership, hence release().
    QApplication::clipboard()->setMimeData(data.release());
}

// The clock's starting point is arbitrary, so only differences between two values mean anything.
int64_t SteadyClock::Now() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void QtCursor::BeginWait() {
    // Qt keeps override cursors on a stack, which is what lets calls nest; each BeginWait needs
    // its own EndWait, or the hourglass stays.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtCursor::EndWait() {
    QApplication::restoreOverrideCursor();
}

// help_ keeps a pointer to messages_, which is declared before it and so is built earlier and
// destroyed later. settingsFile stays empty, which means the user's settings.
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
