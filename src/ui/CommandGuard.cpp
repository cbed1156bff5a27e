/*
 * Runs a command and reports a std::exception it throws through messages_, so that it does not
 * reach the caller; exceptions of other types pass through.
 */
#include "ui/CommandGuard.h"

#include <new>

#include "base/I18n.h"
#include "ui/Texts.h"
#include "ui/platform/Platform.h"

namespace pelmora::ui {

void CommandGuard::Run(const std::function<void()>& command) const {
    try {
        command();
    } catch (const std::exception& error) {
        ShowError(error);
    }
}

void CommandGuard::ShowError(const std::exception& error) const {
    QString message = QString::fromStdString(i18n::ErrorText(error));
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        message = Texts::NoMemory();
    }
    // Without messages_, the error is dropped silently.
    if (messages_ != nullptr) {
        messages_->Error(parent_, text::kAppTitle, message);
    }
}

}  // namespace pelmora::ui
