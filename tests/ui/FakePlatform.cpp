/*
 * Answers the file dialogs from queues that a test fills beforehand, and tells whether a window
 * has really reached the screen. Each dialog call is recorded before an answer is looked for, so
 * cancelled calls can be inspected too.
 */
#include "FakePlatform.h"

#include <QWidget>
#include <QWindow>

namespace uitest {

bool OnScreen(const QWidget* window) {
    // The native handle may not exist yet, so it is tested before isExposed is asked of it.
    return window != nullptr && window->isVisible() && window->windowHandle() != nullptr &&
           window->windowHandle()->isExposed();
}

std::optional<QString> FakeDialogs::OpenFile(QWidget*, const QString& fileName,
                                             const QString& nameFilter) {
    openProposed.push_back(fileName);
    openFilters.push_back(nameFilter);
    if (openAnswers.empty()) {
        return std::nullopt;
    }
    const QString answer = openAnswers.front();
    openAnswers.pop_front();
    // An empty name is taken off the queue as well, so a test can place a cancel between two real
    // answers.
    if (answer.isEmpty()) {
        return std::nullopt;
    }
    return std::make_optional(answer);
}

std::optional<SaveChoice> FakeDialogs::SaveFile(QWidget*, const QString& fileName,
                                                const QStringList& nameFilters, int filterIndex) {
    saveCalls.push_back({fileName, nameFilters, filterIndex});
    if (saveAnswers.empty()) {
        return std::nullopt;
    }
    const SaveChoice answer = saveAnswers.front();
    saveAnswers.pop_front();
    if (answer.fileName.isEmpty()) {
        return std::nullopt;
    }
    return std::make_optional(answer);
}

}  // namespace uitest
